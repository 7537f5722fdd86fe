#include "installer/services/run_log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "folder_names.hpp"
#include "log_events.hpp"
#include "module_fixture.hpp"
#include "staged_links.hpp"

namespace korvan::installer {
namespace {

using testing::raised;
namespace fs = std::filesystem;

int failures_reported = 0;
[[noreturn]] void throw_log_failure(const io_failure& failure) {
    ++failures_reported;
    throw raised{failure};
}

// The first line of an earlier run's log, and the whole of a short one.
const std::string earlier_start = "2026-05-31T14:05:09 velko 1.0.0, unattended run, command line: \"velko.exe\" /S\r\n";
const std::string earlier_log = earlier_start + "2026-05-31T14:05:10 exit status 0\r\n";

class run_log_test : public testing::module_test {
protected:
    run_log log{&throw_log_failure};
};

// Each line is the local time to the second, a blank, the event and CR LF.
TEST_F(run_log_test, replaces_an_earlier_log_and_writes_timed_lines) {
    const std::string name = path("velko.log");
    write_file(name, earlier_start + std::string(3000, 'x'));
    ASSERT_FALSE(log.open(name));
    log.write("first");
    log.write("box \"Il path completo del SAS \xE8\"");
    log.close();
    log.write("after the end");  // goes nowhere

    EXPECT_EQ(testing::log_events(read_file(name)),
              (std::vector<std::string>{"first", "box \"Il path completo del SAS \xE8\""}));
}

// The log goes to a new file, an empty one or an earlier velko log; any
// other file is refused before anything is written to it, and kept.
TEST_F(run_log_test, takes_only_a_new_or_empty_file_or_an_earlier_log) {
    const struct {
        const char* what;
        std::optional<std::string> before;  // nothing: no such file
        bool taken;
    } cases[] = {
        {"a new file", std::nullopt, true},
        {"an empty file", "", true},
        {"an earlier unattended log", earlier_log, true},
        {"an earlier interactive log, LF only",
         "0000-00-00T00:00:00 velko 1.1.0, interactive run, command line: velko.exe\n", true},
        {"SAS's configuration", "/* SAS */\r\n-SET sasroot \"c:\\SAS\"\r\n", false},
        {"a program", std::string("MZ\x90\0\3\0\0\0", 8), false},
        {"lines of a log without its start", "2026-05-31T14:05:10 exit status 0\r\n", false},
        {"the start without its time", "velko 1.0.0, unattended run, command line: velko.exe\r\n", false},
        {"another program's line", "2026-05-31T14:05:09 velkoz 1.0, a run, command line: x\r\n", false},
        {"a blank first line", " \r\n" + earlier_log, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = path("velko.log");
        fs::remove(name);
        if (c.before) write_file(name, *c.before);
        const auto refused = log.open(name);
        log.write("event");
        log.close();
        if (c.taken) {
            EXPECT_FALSE(refused);
            EXPECT_EQ(testing::log_events(read_file(name)), std::vector<std::string>{"event"});
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->failure.number, error_number::invalid_request);
        EXPECT_EQ(refused->failure.operation, io_operation::opening);
        EXPECT_EQ(refused->failure.name, name);
        EXPECT_EQ(refused->why, "the log cannot be " + name + ": it exists and holds no earlier velko log");
        EXPECT_EQ(read_file(name), *c.before);
    }
}

// Until the run's files are known the file stays as it was and the lines
// wait; settled, it holds them and takes each later line at once.
TEST_F(run_log_test, keeps_its_file_as_it_was_until_settled) {
    const std::string name = path("velko.log");
    write_file(name, earlier_log);
    ASSERT_FALSE(log.open(name));
    EXPECT_EQ(log.name(), name);
    log.write("start");
    log.write("looked for sas.exe");
    EXPECT_EQ(read_file(name), earlier_log);
    log.settle();
    EXPECT_EQ(testing::log_events(read_file(name)), (std::vector<std::string>{"start", "looked for sas.exe"}));
    log.write("written");
    EXPECT_EQ(testing::log_events(read_file(name)),
              (std::vector<std::string>{"start", "looked for sas.exe", "written"}));
    log.close();
    EXPECT_EQ(log.name(), "");
}

// A log that names one of the run's files is given up with nothing written:
// an existing file stays as it was, one its open created goes again.
TEST_F(run_log_test, abandoned_writes_nothing_and_removes_only_what_it_created) {
    const struct {
        const char* what;
        std::optional<std::string> before;
    } cases[] = {
        {"an empty file", ""},
        {"an earlier log", earlier_log},
        {"no file", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = path("sas.exe");
        fs::remove(name);
        if (c.before) write_file(name, *c.before);
        ASSERT_FALSE(log.open(name));
        log.write("start");
        log.abandon();
        log.write("exit status 1");
        log.close();
        EXPECT_EQ(log.name(), "");
        if (c.before)
            EXPECT_EQ(read_file(name), *c.before);
        else
            EXPECT_FALSE(fs::exists(name));
    }
}

TEST_F(run_log_test, that_cannot_be_opened_names_its_failure) {
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"missing folder", path("nope/velko.log")},
        {"no name", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refused = log.open(c.name);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->failure.number, error_number::not_found);
        EXPECT_EQ(refused->failure.operation, io_operation::opening);
        EXPECT_EQ(refused->failure.name, c.name);
        EXPECT_EQ(refused->why, "");
        log.write("nothing");  // a log that is not open takes nothing
    }
    EXPECT_FALSE(std::filesystem::exists(path("nope")));
}

// A log that cannot be written ends the run once; its own report is not
// written to it again. /dev/full gives the failure for real; it exists only
// natively, so the case is registered only there.
#ifndef _WIN32
TEST_F(run_log_test, that_fails_reports_once_and_takes_nothing_more) {
    ASSERT_FALSE(log.open("/dev/full"));
    failures_reported = 0;
    log.write("start");
    const io_failure failure = KORVAN_EXPECT_FAILURE(log.settle());
    EXPECT_EQ(failure.number, error_number::disk_full);
    EXPECT_EQ(failure.operation, io_operation::writing);
    EXPECT_EQ(failure.name, "/dev/full");
    log.write("the report");
    log.close();
    EXPECT_EQ(failures_reported, 1);
}
#endif

// With administrator rights the log is never written through a link: the
// folder or the file a link, refused with 6412 naming it, nothing written
// anywhere. Runs beside the links tests/with-links.sh makes.
class run_log_links : public run_log_test {};

TEST_F(run_log_links, refuses_a_link_naming_it) {
    const testing::staged_links staged = testing::links_made_for_the_test();
    ASSERT_FALSE(staged.folder.empty()) << "KORVAN_LINKS is not set: run through tests/with-links.sh";
    const std::string target_bytes = testing::bytes_of(staged.target());
    const struct {
        const char* what;
        fs::path name;
        fs::path link;
    } cases[] = {
        {"a new log in a linked folder", staged.linked_folder() / "velko.log", staged.linked_folder()},
        {"a log over a file in a linked folder", staged.linked_folder() / "target.cfg", staged.linked_folder()},
        {"a symbolic link to a file", staged.linked_file(), staged.linked_file()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refused = log.open(c.name.string());
        log.write("start");
        log.close();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->failure.number, error_number::invalid_request);
        EXPECT_EQ(refused->failure.name, c.name.string());
        EXPECT_EQ(refused->failure.link, c.link.string());
        EXPECT_EQ(testing::names_in(staged.real()), std::set<std::string>{"target.cfg"});
        EXPECT_EQ(testing::bytes_of(staged.target()), target_bytes);
    }
}

}  // namespace
}  // namespace korvan::installer
