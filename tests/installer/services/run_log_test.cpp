#include "installer/services/run_log.hpp"

#include <gtest/gtest.h>

#include "log_events.hpp"
#include "module_fixture.hpp"

namespace korvan::installer {
namespace {

using testing::raised;

int failures_reported = 0;
[[noreturn]] void throw_log_failure(const io_failure& failure) {
    ++failures_reported;
    throw raised{failure};
}

class run_log_test : public testing::module_test {
protected:
    run_log log{&throw_log_failure};
};

// Each line is the local time to the second, a blank, the event and CR LF.
TEST_F(run_log_test, replaces_an_earlier_log_and_writes_timed_lines) {
    const std::string name = path("velko.log");
    write_file(name, std::string(3000, 'x'));
    ASSERT_FALSE(log.open(name));
    log.write("first");
    log.write("box \"Il path completo del SAS \xE8\"");
    log.close();
    log.write("after the end");  // goes nowhere

    EXPECT_EQ(testing::log_events(read_file(name)),
              (std::vector<std::string>{"first", "box \"Il path completo del SAS \xE8\""}));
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
        const auto failure = log.open(c.name);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->number, error_number::not_found);
        EXPECT_EQ(failure->operation, io_operation::opening);
        EXPECT_EQ(failure->name, c.name);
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
    const io_failure failure = KORVAN_EXPECT_FAILURE(log.write("start"));
    EXPECT_EQ(failure.number, error_number::disk_full);
    EXPECT_EQ(failure.operation, io_operation::writing);
    EXPECT_EQ(failure.name, "/dev/full");
    log.write("the report");
    EXPECT_EQ(failures_reported, 1);
}
#endif

}  // namespace
}  // namespace korvan::installer
