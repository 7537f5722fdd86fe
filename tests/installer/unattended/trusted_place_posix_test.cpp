// The trust of a place on POSIX, staged for real with owners, mode bits and
// links in a folder of the build tree, whose own folders up to / must be
// trusted (owned by root or the user running the tests, no write for group
// or others). Staging another user's file needs root, as in CI.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "installer/unattended/trusted_place.hpp"

namespace korvan::installer {
namespace {

namespace fs = std::filesystem;

constexpr uid_t other_user = 65534;

class trusted_place_posix : public ::testing::Test {
public:
    void SetUp() override {
        std::string pattern = std::string(KORVAN_TRUSTED_BASE) + "/trust-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        fs::create_directories(base / "SAS");
        fs::create_directories(base / "korvan");
        std::ofstream(base / "SAS" / "sas.exe") << "";
        std::ofstream(base / "SAS" / "SASV9.CFG") << "/* SAS */\n";
        for (const char* part : {"SAS", "korvan"}) chmod_or_fail(base / part, 0755);
        chmod_or_fail(base / "SAS" / "sas.exe", 0755);
        chmod_or_fail(base / "SAS" / "SASV9.CFG", 0644);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    static void chmod_or_fail(const fs::path& part, mode_t mode) { ASSERT_EQ(::chmod(part.c_str(), mode), 0) << part; }
    static void give_to_other_user(const fs::path& part) {
        ASSERT_EQ(::lchown(part.c_str(), other_user, other_user), 0)
            << "staging another user's file needs root: " << part;
    }
    std::string in_base(const char* name) const { return (base / name).string(); }

    fs::path base;
};

std::string other_user_name() {
    const passwd* user = getpwuid(other_user);
    return user != nullptr ? user->pw_name : "user 65534";
}

TEST_F(trusted_place_posix, trusts_only_what_root_or_the_user_alone_can_change) {
    const struct {
        const char* what;
        std::function<void(trusted_place_posix&)> stage;
        const char* part;  // the part named; nullptr when the place is trusted
        std::string why;
    } cases[] = {
        {"as an administrator installs it", [](auto&) {}, nullptr, ""},
        {"sas.exe writable by others", [](auto& t) { chmod_or_fail(t.base / "SAS" / "sas.exe", 0757); }, "SAS/sas.exe",
         " may be changed by every user"},
        {"SASV9.CFG writable by its group", [](auto& t) { chmod_or_fail(t.base / "SAS" / "SASV9.CFG", 0664); },
         "SAS/SASV9.CFG", " may be changed by the group " + std::string(getgrgid(getegid())->gr_name)},
        {"SASV9.CFG missing", [](auto& t) { fs::remove(t.base / "SAS" / "SASV9.CFG"); }, nullptr, ""},
        {"its folder open to all", [](auto& t) { chmod_or_fail(t.base / "SAS", 0777); }, "SAS",
         " may be changed by every user"},
        // Others may add, though not remove what is not theirs: still refused.
        {"a folder up the way open to all, sticky", [](auto& t) { chmod_or_fail(t.base, 01777); }, "",
         " may be changed by every user"},
        {"sas.exe owned by another user", [](auto& t) { give_to_other_user(t.base / "SAS" / "sas.exe"); },
         "SAS/sas.exe", " is owned by " + other_user_name()},
        {"its folder owned by another user", [](auto& t) { give_to_other_user(t.base / "SAS"); }, "SAS",
         " is owned by " + other_user_name()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.stage(*this);
        const std::string named = c.part == nullptr ? "" : (*c.part ? in_base(c.part) : base.string()) + c.why;
        EXPECT_EQ(sas_distrust(in_base("SAS/sas.exe"), system_part_reader()), named);
    }
}

// A link is followed to the place it leads to, which alone is judged.
TEST_F(trusted_place_posix, judges_the_place_a_link_leads_to) {
    fs::create_directories(base / "open");
    chmod_or_fail(base / "open", 0777);
    fs::create_directory_symlink(base / "SAS", base / "open" / "SAS");
    EXPECT_EQ(sas_distrust(in_base("open/SAS/sas.exe"), system_part_reader()), "");

    fs::create_directories(base / "open" / "planted");
    std::ofstream(base / "open" / "planted" / "sas.exe") << "";
    chmod_or_fail(base / "open" / "planted" / "sas.exe", 0755);
    chmod_or_fail(base / "open" / "planted", 0755);
    fs::create_directory_symlink(base / "open" / "planted", base / "linked");
    EXPECT_EQ(sas_distrust(in_base("linked/sas.exe"), system_part_reader()),
              in_base("open") + " may be changed by every user");
}

TEST_F(trusted_place_posix, warns_of_a_folder_others_may_change) {
    EXPECT_EQ(folder_distrust(in_base("korvan"), system_part_reader()), "");
    chmod_or_fail(base / "korvan", 0777);
    EXPECT_EQ(folder_distrust(in_base("korvan"), system_part_reader()),
              in_base("korvan") + " may be changed by every user");
}

}  // namespace
}  // namespace korvan::installer
