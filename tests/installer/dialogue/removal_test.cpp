// velko /U through scripted services, on a scratch folder: the names
// c:\korvan\... are plain file names in that folder here.
#include "installer/dialogue/removal.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "config/platform.hpp"
#include "folder_names.hpp"
#include "module_fixture.hpp"
#include "scripted_dialogs.hpp"

namespace korvan::installer {
namespace {

namespace fs = std::filesystem;
using testing::stopped;

const std::string korvan_cfg = "c:\\korvan\\korvan.cfg";
const std::string carica_bat = "c:\\korvan\\carica.bat";
const std::string importa_sas = "c:\\korvan\\importa.sas";

class removal_test : public testing::module_test {
protected:
    void SetUp() override {
        module_test::SetUp();
        home_ = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(home_);
        module_test::TearDown();
    }

private:
    fs::path home_;
};

// Both files go, one already gone counts as removed, importa.sas stays; a
// file that cannot be removed ends the run through the report, and the one
// after it stays. With administrator rights a link is not removed through.
TEST_F(removal_test, removes_korvan_cfg_and_carica_bat_and_nothing_else) {
    using enum run_event;
    struct row {
        const char* what;
        std::set<std::string> before;  // of korvan.cfg and carica.bat
        std::vector<run_event> told;
        std::optional<int> refused;  // the failure's number; none: stopped with 0
        std::set<std::string> after;
        bool korvan_cfg_a_link = false;
    };
    std::vector<row> rows = {
        {"both there", {korvan_cfg, carica_bat}, {file_removed, file_removed}, {}, {}},
        {"both gone already", {}, {file_not_there, file_not_there}, {}, {}},
        {"carica.bat alone", {carica_bat}, {file_not_there, file_removed}, {}, {}},
        {"korvan.cfg a folder", {carica_bat}, {}, error_number::access_refused, {korvan_cfg, carica_bat}},
    };
    if (platform::has_administrator_rights()) {
        rows.push_back(
            {"korvan.cfg a link", {carica_bat}, {}, error_number::invalid_request, {korvan_cfg, carica_bat}, true});
    } else {
        // The link itself goes; its target stays.
        rows.push_back({"korvan.cfg a link", {carica_bat}, {file_removed, file_removed}, {}, {}, true});
    }
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const auto& name : {korvan_cfg, carica_bat}) fs::remove_all(name);
        write_file(importa_sas, "/* Velko */\r\n");
        write_file("elsewhere.cfg", "elsewhere\r\n");
        for (const auto& name : r.before) write_file(name, "old\r\n");
        if (std::string(r.what) == "korvan.cfg a folder") fs::create_directory(korvan_cfg);
        if (r.korvan_cfg_a_link) fs::create_symlink(folder / "elsewhere.cfg", korvan_cfg);

        testing::scripted_dialogs services;
        std::optional<std::int32_t> stopped_with;
        std::optional<io_failure> failure;
        try {
            velko_removal(services);
        } catch (const stopped& stop) {
            stopped_with = stop.exit_code;
        } catch (const testing::raised& raised) {
            failure = raised;
        }
        std::vector<run_event> told;
        for (const auto& [event, name] : services.notes) told.push_back(event);
        EXPECT_EQ(told, r.told);
        if (r.refused) {
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->number, *r.refused);
            EXPECT_EQ(failure->operation, io_operation::removing);
            EXPECT_EQ(failure->name, korvan_cfg);
            EXPECT_EQ(failure->link, r.korvan_cfg_a_link ? (folder / korvan_cfg).string() : std::string());
        } else {
            EXPECT_EQ(stopped_with, std::optional<std::int32_t>(0));
        }
        std::set<std::string> after = testing::names_in(".");
        EXPECT_EQ(after.count(korvan_cfg) + after.count(carica_bat), r.after.size());
        for (const auto& name : r.after) EXPECT_TRUE(after.count(name)) << name;
        EXPECT_TRUE(after.count(importa_sas));
        EXPECT_EQ(read_file("elsewhere.cfg"), "elsewhere\r\n");
    }
}

}  // namespace
}  // namespace korvan::installer
