// Whether the log's name reaches one of the run's files: by identity where
// both exist, by full path, letter case apart, where one does not.
#include <gtest/gtest.h>

#include <filesystem>

#include "installer/unattended/same_file.hpp"
#include "module_fixture.hpp"

namespace korvan::installer {
namespace {

// module_test provides folder, path and write_file, which the cases below build their files with.
class same_file_test : public testing::module_test {};

// The names new.log and NEW.LOG match because neither file exists and their full paths are
// compared letter case apart. One missing name and one existing name never match.
TEST_F(same_file_test, by_identity_where_both_exist_else_by_full_path) {
    write_file(path("korvan.cfg"), "old");
    write_file(path("other.cfg"), "other");
    // A hard link gives a second name for the same file identity.
    std::filesystem::create_hard_link(path("korvan.cfg"), path("linked.cfg"));
    std::filesystem::create_directory(path("sub"));
    // This spelling reaches korvan.cfg only once the ".." is resolved.
    const std::string dotted = (folder / "sub" / ".." / "korvan.cfg").string();
    const struct {
        const char* what;
        std::string a, b;
        bool same;
    } cases[] = {
        {"one name", path("korvan.cfg"), path("korvan.cfg"), true},
        {"another way there", dotted, path("korvan.cfg"), true},
        {"a second link to it", path("linked.cfg"), path("korvan.cfg"), true},
        {"another file", path("other.cfg"), path("korvan.cfg"), false},
        {"a missing file, letter case apart", path("new.log"), path("NEW.LOG"), true},
        {"a missing file and another", path("new.log"), path("newer.log"), false},
        {"a missing file and an existing one", path("new.log"), path("korvan.cfg"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(same_file(c.a, c.b), c.same);
    }
}

// Spellings of one Windows path that GetFullPathNameA alone would keep apart.
TEST(plain_windows_name, drops_the_prefixes_before_a_drive_and_turns_slashes) {
    // Each row gives a spelling and the plain form expected for it.
    const struct {
        const char* what;
        const char* name;
        const char* plain;
    } cases[] = {
        {"\\\\?\\ before a drive", "\\\\?\\c:\\korvan\\korvan.cfg", "c:\\korvan\\korvan.cfg"},
        {"\\\\.\\ before a drive", "\\\\.\\C:\\korvan\\korvan.cfg", "C:\\korvan\\korvan.cfg"},
        {"forward slashes", "c:/korvan/korvan.cfg", "c:\\korvan\\korvan.cfg"},
        {"both", "//?/c:/korvan/korvan.cfg", "c:\\korvan\\korvan.cfg"},
        {"a share", "\\\\?\\unc\\server\\share\\x.log", "\\\\server\\share\\x.log"},
        {"a device stays", "\\\\.\\COM1", "\\\\.\\COM1"},
        {"a pipe stays", "\\\\.\\pipe\\log", "\\\\.\\pipe\\log"},
        {"a plain path stays", "c:\\korvan\\korvan.cfg", "c:\\korvan\\korvan.cfg"},
        {"a relative one too", "velko.log", "velko.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plain_windows_name(c.name), c.plain);
    }
}

}  // namespace
}  // namespace korvan::installer
