// carica.bat byte for byte, written through the text-file module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

#include "config/io_error.hpp"
#include "config/units.hpp"
#include "expected_texts.hpp"
#include "installer/dialogue/batch_file.hpp"

namespace korvan::installer {
namespace {

namespace fs = std::filesystem;

namespace expected = testing::expected;

class batch_file : public ::testing::Test {
protected:
    void SetUp() override {
        install_failure_report([](const io_failure& failure) { throw failure; });
        name_ = (fs::temp_directory_path() /
                 ("carica_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".bat"))
                    .string();
        fs::remove(name_);
    }
    void TearDown() override {
        close_all_units();
        fs::remove(name_);
    }

    std::string written(const std::string& path) {
        write_batch_file(path, name_);
        std::ifstream in(name_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string name_;
};

TEST_F(batch_file, bytes_for_each_kind_of_path) {
    const std::string p55 = "c:\\" + std::string(45, 'f') + "\\sas.exe";  // 55 characters
    const std::string p56 = "c:\\" + std::string(46, 'f') + "\\sas.exe";
    const std::string p259 = "c:\\" + std::string(249, 'f') + "\\sas.exe";
    struct batch_case {
        std::string path;
        std::string first_line;  // without its CR LF
    };
    const batch_case cases[] = {
        {"c:\\Programmi\\SAS\\SAS 9.1\\sas.exe",
         " \"c:\\Programmi\\SAS\\SAS 9.1\\sas.exe\" c:\\korvan\\importa.sas" + std::string(23, ' ')},
        {"C:\\Program Files\\SAS\\SAS 9.1\\sas.exe",
         " \"C:\\Program Files\\SAS\\SAS 9.1\\sas.exe\" c:\\korvan\\importa.sas" + std::string(19, ' ')},
        // A path field's trailing blanks are not part of the path.
        {"c:\\SAS\\sas.exe" + std::string(180, ' '),
         " \"c:\\SAS\\sas.exe\" c:\\korvan\\importa.sas" + std::string(41, ' ')},
        {"c:\\sas.exe\\sas.exe", " \"c:\\sas.exe\\sas.exe\" c:\\korvan\\importa.sas" + std::string(37, ' ')},
        {p55, " \"" + p55 + "\" c:\\korvan\\importa.sas"},
        // Longer than the first line holds: still one command on one line.
        {p56, " \"" + p56 + "\" c:\\korvan\\importa.sas"},
        {p259, " \"" + p259 + "\" c:\\korvan\\importa.sas"},
        {"c:\\100%\\%SAS%\\sas.exe", " \"c:\\100%%\\%%SAS%%\\sas.exe\" c:\\korvan\\importa.sas" + std::string(31, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string bytes = written(c.path);
        EXPECT_EQ(bytes, c.first_line + "\r\n" + expected::batch_blank_lines);
        if (c.first_line.size() <= 80) {
            EXPECT_EQ(bytes.size(), expected::carica_bat_size);
        }
    }
}

// cmd reads the batch file in the OEM code page: an accented letter of the
// path is written as that code page spells it.
TEST(batch_command, accented_path_in_the_oem_code_page) {
    const std::string path = "c:\\Societ\xE0\\sas.exe";  // à in code page 1252
#ifdef _WIN32
    if (GetACP() != 1252 || (GetOEMCP() != 437 && GetOEMCP() != 850))
        GTEST_SKIP() << "code pages " << GetACP() << "/" << GetOEMCP();
    EXPECT_EQ(batch_command(path), "\"c:\\Societ\x85\\sas.exe\" c:\\korvan\\importa.sas");
#else
    EXPECT_EQ(batch_command(path), "\"" + path + "\" c:\\korvan\\importa.sas");
#endif
    EXPECT_EQ(batch_command("c:\\SAS 9.1\\sas.exe"), "\"c:\\SAS 9.1\\sas.exe\" c:\\korvan\\importa.sas");
}

}  // namespace
}  // namespace korvan::installer
