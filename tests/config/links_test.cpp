// Outputs and links: with administrator rights nothing is written or
// removed through a link. The links suite runs beside the links that
// tests/with-links.sh makes (Wine makes none itself), with those rights.
#include <filesystem>
#include <set>
#include <string>

#include "config/io_error.hpp"
#include "config/links.hpp"
#include "config/platform.hpp"
#include "config/replacement.hpp"
#include "config/units.hpp"
#include "folder_names.hpp"
#include "module_fixture.hpp"
#include "staged_links.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvan {
namespace {

using testing::bytes_of;
using testing::module_test;
using testing::names_in;
namespace fs = std::filesystem;

constexpr std::int32_t unit = 11;
constexpr std::string_view target_bytes = "target\r\n";
constexpr std::string_view other_bytes = "other\r\n";

class links : public module_test {
protected:
    void SetUp() override {
        module_test::SetUp();
        staged = testing::links_made_for_the_test();
        ASSERT_FALSE(staged.folder.empty()) << "KORVAN_LINKS is not set: run through tests/with-links.sh";
        ASSERT_TRUE(platform::has_administrator_rights());
        // real/ as the wrapper made it, and a file with a second hard link.
        for (const auto& entry : fs::directory_iterator(staged.real()))
            if (entry.path().filename() != "target.cfg") fs::remove_all(entry.path());
        write_file(staged.target().string(), target_bytes);
        write_file(other().string(), other_bytes);
        fs::create_hard_link(other(), second());
    }

    fs::path other() const { return staged.real() / "other.cfg"; }
    fs::path second() const { return staged.real() / "second.cfg"; }  // a second name of other.cfg

    // Nothing changed: the links lead where they led, every file as it was.
    void expect_all_as_made() const {
        EXPECT_EQ(names_in(staged.folder), (std::set<std::string>{"linked-file.cfg", "linked-folder", "real"}));
        EXPECT_EQ(names_in(staged.real()), (std::set<std::string>{"other.cfg", "second.cfg", "target.cfg"}));
        EXPECT_EQ(bytes_of(staged.target()), target_bytes);
        EXPECT_EQ(bytes_of(staged.linked_file()), target_bytes);
        EXPECT_EQ(bytes_of(staged.linked_folder() / "target.cfg"), target_bytes);
        EXPECT_EQ(bytes_of(other()), other_bytes);
        EXPECT_EQ(bytes_of(second()), other_bytes);
    }

    testing::staged_links staged;
};

TEST_F(links, each_link_in_the_way_is_named) {
    struct row {
        const char* what;
        fs::path name;
        fs::path link;  // empty: none
    };
    const row rows[] = {
        {"a plain file", staged.target(), {}},
        {"a new file in a plain folder", staged.real() / "new.cfg", {}},
        {"a file in a linked folder", staged.linked_folder() / "target.cfg", staged.linked_folder()},
        {"a new file in a linked folder", staged.linked_folder() / "new.cfg", staged.linked_folder()},
        {"a symbolic link to a file", staged.linked_file(), staged.linked_file()},
        {"a file with another hard link", second(), second()},
        {"the other name of that file", other(), other()},
#ifdef _WIN32
        // Wine shows the root of Z: as a reparse point.
        {"a new file at a drive's root", "Z:\\korvan-no-such-file.cfg", {}},
#else
        {"a new file at the root", "/korvan-no-such-file.cfg", {}},
#endif
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(output_link_in_the_way(r.name.string()), r.link.string());
    }
}

TEST_F(links, nothing_is_written_through_a_link) {
    struct row {
        const char* what;
        fs::path name;
        fs::path link;
        io_operation refused;  // opening: the open would create the file
    };
    const row rows[] = {
        {"a new file in a linked folder", staged.linked_folder() / "new.cfg", staged.linked_folder(),
         io_operation::opening},
        {"a file in a linked folder", staged.linked_folder() / "target.cfg", staged.linked_folder(),
         io_operation::writing},
        {"a symbolic link to a file", staged.linked_file(), staged.linked_file(), io_operation::writing},
        {"a file with another hard link", second(), second(), io_operation::writing},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string name = r.name.string();
        const io_failure failure = KORVAN_EXPECT_FAILURE({
            open_by_name(unit, name);
            write_exact_line(unit, std::string(3000, 'n'));
        });
        EXPECT_EQ(failure.number, 6412);
        EXPECT_EQ(failure.operation, r.refused);
        EXPECT_EQ(failure.name, name);
        EXPECT_EQ(failure.link, r.link.string());
        close_all_units();
        expect_all_as_made();
    }
    // A plain file is written as ever.
    open_by_name(unit, staged.target().string());
    write_exact_line(unit, "new");
    close_unit(unit);
    EXPECT_EQ(bytes_of(staged.target()), "new\r\n");
    EXPECT_EQ(names_in(staged.real()), (std::set<std::string>{"other.cfg", "second.cfg", "target.cfg"}));
}

TEST_F(links, a_removal_goes_through_no_link) {
    struct row {
        const char* what;
        fs::path name;
        fs::path link;
    };
    const row rows[] = {
        {"a symbolic link to a file", staged.linked_file(), staged.linked_file()},
        {"a file in a linked folder", staged.linked_folder() / "target.cfg", staged.linked_folder()},
        {"a file with another hard link", second(), second()},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const io_failure failure = KORVAN_EXPECT_FAILURE(remove_output(r.name.string()));
        EXPECT_EQ(failure.number, 6412);
        EXPECT_EQ(failure.operation, io_operation::removing);
        EXPECT_EQ(failure.name, r.name.string());
        EXPECT_EQ(failure.link, r.link.string());
        expect_all_as_made();
    }
    // A plain file goes; one that is not there, or whose folder is not, is gone already.
    const fs::path plain = staged.real() / "plain.cfg";
    write_file(plain.string(), "plain\r\n");
    remove_output(plain.string());
    EXPECT_FALSE(fs::exists(plain));
    remove_output(plain.string());
    remove_output((staged.real() / "missing" / "plain.cfg").string());
    expect_all_as_made();
}

// Below the rule: a file written whole through a symbolic link replaces the
// link's target, and the link stays. Wine shows such a link as a plain file;
// renamed over, it once became one, and its target was deleted.
TEST_F(links, a_replacement_keeps_a_symbolic_link_and_its_target) {
    const std::string name = staged.linked_file().string();
    const platform::open_outcome opened = platform::open_file(name.c_str(), true, platform::access::read_write);
    ASSERT_EQ(opened.error, 0);
    replacement r;
    ASSERT_EQ(begin_replacement(name.c_str(), opened.file, r), 0);
    ASSERT_TRUE(r.active());
    EXPECT_EQ(platform::identity_of_name(r.target.c_str()),
              platform::identity_of_name(staged.target().string().c_str()));
    EXPECT_EQ(platform::write_block(r.file, "new\r\n", 5), 0);
    EXPECT_EQ(seal_replacement(r), 0);
    EXPECT_EQ(platform::close_file(opened.file), 0);
    EXPECT_EQ(commit_replacement(r, true), 0);

    EXPECT_EQ(bytes_of(staged.target()), "new\r\n");
    EXPECT_EQ(bytes_of(staged.linked_file()), "new\r\n");
    EXPECT_EQ(names_in(staged.real()), (std::set<std::string>{"other.cfg", "second.cfg", "target.cfg"}));
    EXPECT_EQ(names_in(staged.folder), (std::set<std::string>{"linked-file.cfg", "linked-folder", "real"}));
    // Still a link to the target.
    EXPECT_EQ(platform::link_in_the_way(name.c_str()), name);
}

#ifdef _WIN32
// With administrator rights (Wine's processes always have them) a unit
// holds its file's folder from the open to the close: it cannot be moved
// away and a link put in its place meanwhile.
using folder_hold = module_test;

TEST_F(folder_hold, a_unit_holds_its_folder_until_it_closes) {
    ASSERT_TRUE(platform::has_administrator_rights());
    const fs::path held = folder / "held", moved = folder / "moved";
    fs::create_directory(held);
    open_by_name(unit, (held / "out.cfg").string());
    write_exact_line(unit, "new");
    EXPECT_FALSE(MoveFileA(held.string().c_str(), moved.string().c_str()));
    EXPECT_FALSE(fs::exists(moved));
    close_unit(unit);
    EXPECT_TRUE(MoveFileA(held.string().c_str(), moved.string().c_str()));
    EXPECT_EQ(bytes_of(moved / "out.cfg"), "new\r\n");
}
#endif

}  // namespace
}  // namespace korvan
