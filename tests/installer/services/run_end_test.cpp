/*
 * Tests the texts and reports for the end of a run and for run-time I/O failures.
 * run_time_error_text builds "F<number>: <OPERATION>() - <message>" and leaves out the file name.
 * Once install_velko_failure_report is in place, fatal_io_error shows that text in a box through
 * the dialogs and stops with exit code 1. report_lines gives the lines for the log and standard
 * error, with the file name inside the operation's brackets, then a line naming any link and then
 * any reason. report_box_text puts each of these after an empty line, using CR as the line break.
 */
#include "installer/services/run_end.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "expected_texts.hpp"
#include "log_events.hpp"
#include "module_fixture.hpp"
#include "scripted_dialogs.hpp"

namespace korvan::installer {
namespace {

using testing::scripted_dialogs;
using testing::shown_box;
using testing::stopped;
namespace expected = testing::expected;

TEST(end_of_run_text, names_the_exit_code_then_asks) {
    EXPECT_EQ(end_of_run_text(0), expected::end_of_run(0));
    EXPECT_EQ(end_of_run_text(1), expected::end_of_run(1));
}

TEST(run_time_error_text, code_label_and_message_but_no_file_name) {
    const struct {
        io_failure failure;
        std::string text;
    } rows[] = {
        {{6416, io_operation::opening, "c:\\korvan\\korvan.cfg"},
         "F6416: OPEN() - the file, its folder or its drive was not found"},
        {{6500, io_operation::reading, "x"}, "F6500: READ() - the file could not be read"},
        {{6422, io_operation::writing, "x"}, "F6422: WRITE() - the disk is full"},
        {{6421, io_operation::closing, "x"}, "F6421: CLOSE() - writing to the file was refused"},
        // A number without a message text shows no " - ".
        {{9999, io_operation::closing, "x"}, "F9999: CLOSE()"},
    };
    // The file name given in each io_failure never appears in the text.
    for (const auto& row : rows) EXPECT_EQ(run_time_error_text(row.failure), row.text);
}

TEST(report_run_time_error, shows_the_box_then_stops_with_one) {
    scripted_dialogs services;
    services.answers = {answer_ok};
    // After this call, fatal failures show a box through services and then throw stopped.
    install_velko_failure_report(services);
    try {
        fatal_io_error(6414, io_operation::opening, "c:\\korvan\\carica.bat");
        FAIL() << "the failure returned";
    } catch (const stopped& stop) {
        EXPECT_EQ(stop.exit_code, 1);
    }
    // The hook is removed once the failure has been caught, before services goes out of scope.
    install_failure_report(nullptr);
    EXPECT_EQ(services.boxes, (std::vector<shown_box>{{"F6414: OPEN() - access to the file was refused",
                                                       std::string(expected::run_time_error_caption),
                                                       expected::run_time_error_style}}));
}

// A refusal through a link names the link on a line of its own: in the
// log, on standard error and, after an empty line, in the box; a reason
// given goes last the same way.
class failure_report_test : public testing::module_test {};

TEST_F(failure_report_test, names_the_link_on_a_line_of_its_own) {
    // The fifth field names the link the refusal went through.
    const io_failure through_link{6412, io_operation::writing, "c:\\korvan\\korvan.cfg", 0, "C:\\korvan"};
    const std::string failure =
        "run-time error F6412: WRITE(c:\\korvan\\korvan.cfg) - the name or the request is not valid";
    const std::string link = std::string(expected::link_refusal_lead) + "C:\\korvan";
    // The log lines keep the file name inside WRITE(...), and the link line follows on its own.
    EXPECT_EQ(report_lines(through_link), (std::vector<std::string>{failure, link}));
    EXPECT_EQ(report_lines(through_link, "why"), (std::vector<std::string>{failure, link, "why"}));
    // The box text drops the file name and puts the reason after an empty line made of two CRs.
    EXPECT_EQ(report_box_text({6412, io_operation::opening, "x"}, "why"),
              "F6412: OPEN() - the name or the request is not valid\r\rwhy");

    const std::string log_name = path("velko.log");
    for (const bool unattended : {false, true}) {
        SCOPED_TRACE(unattended ? "unattended" : "interactive");
        // The log's failure handler throws logic_error, so a failing log write would escape as
        // something other than stopped and fail EXPECT_THROW.
        run_log log{[](const io_failure&) { throw std::logic_error("the log failed"); }};
        std::filesystem::remove(log_name);  // what it holds is no velko log
        ASSERT_FALSE(log.open(log_name));
        scripted_dialogs services;
        services.answers = {answer_ok};
        // An unattended run reports on standard error instead of in a box.
        install_velko_failure_report(services, &log, unattended);
        EXPECT_THROW(fatal_io_failure(through_link), stopped);
        install_failure_report(nullptr);
        log.close();
        // The log holds the same failure and link lines in both modes.
        EXPECT_EQ(testing::log_events(read_file(log_name)), (std::vector<std::string>{failure, link}));
        if (unattended) {
            EXPECT_TRUE(services.boxes.empty());  // standard error: the scenario rows
        } else {
            ASSERT_EQ(services.boxes.size(), 1u);
            // In the box, only the link line follows the CR CR, with no file name in WRITE().
            EXPECT_EQ(services.boxes[0].text, "F6412: WRITE() - the name or the request is not valid\r\r" + link);
        }
    }
}

}  // namespace
}  // namespace korvan::installer
