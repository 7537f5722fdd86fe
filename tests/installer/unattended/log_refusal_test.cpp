// The log against the files the run reads or writes: refused however it is
// spelt, with a line naming the file, before anything is written.
#include "installer/unattended/log_refusal.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "module_fixture.hpp"

namespace korvan::installer {
namespace {

namespace fs = std::filesystem;

class log_refusal_test : public testing::module_test {};

TEST_F(log_refusal_test, names_the_sas_exe_or_sasv9_cfg_it_would_overwrite) {
    fs::create_directories(folder / "SAS 9.1");
    const std::string sas_exe = (folder / "SAS 9.1" / "sas.exe").string();
    const std::string sas_config = (folder / "SAS 9.1" / "SASV9.CFG").string();
    write_file(sas_exe, "");  // empty, as a log may be
    write_file(sas_config, "/* SAS */\r\n");
    fs::create_hard_link(sas_config, path("second-name.cfg"));
    const std::string sas_file = ", a file of the SAS this run uses";
    const struct {
        const char* what;
        std::string log_name;
        std::string why;  // empty: taken
    } cases[] = {
        {"sas.exe", sas_exe, "the log cannot be " + sas_exe + sas_file},
        {"SASV9.CFG", sas_config, "the log cannot be " + sas_config + sas_file},
        {"SASV9.CFG another way there", (folder / "SAS 9.1" / ".." / "SAS 9.1" / "SASV9.CFG").string(),
         "the log cannot be " + sas_config + sas_file},
        {"a second link to SASV9.CFG", path("second-name.cfg"), "the log cannot be " + sas_config + sas_file},
        {"another file", path("velko.log"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refused = log_over_sas_file(c.log_name, sas_exe);
        if (c.why.empty()) {
            EXPECT_FALSE(refused);
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->failure.number, error_number::invalid_request);
        EXPECT_EQ(refused->failure.operation, io_operation::opening);
        EXPECT_EQ(refused->failure.name, c.log_name);
        EXPECT_EQ(refused->why, c.why);
    }
    // A SASV9.CFG not there yet, spelt in other letter case.
    fs::remove(sas_config);
    const auto refused = log_over_sas_file((folder / "SAS 9.1" / "sasv9.cfg").string(), sas_exe);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->why, "the log cannot be " + sas_config + sas_file);
}

// velko's own files, here plain names in the current folder.
TEST_F(log_refusal_test, names_velko_s_own_file) {
    const auto refused = log_over_velko_file("C:\\KORVAN\\CARICA.BAT");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->why, "the log cannot be c:\\korvan\\carica.bat, one of velko's own files");
    EXPECT_FALSE(log_over_velko_file("c:\\korvan\\velko.log"));
}

}  // namespace
}  // namespace korvan::installer
