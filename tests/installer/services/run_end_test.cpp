#include "installer/services/run_end.hpp"

#include <gtest/gtest.h>

#include "expected_texts.hpp"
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
    for (const auto& row : rows) EXPECT_EQ(run_time_error_text(row.failure), row.text);
}

TEST(report_run_time_error, shows_the_box_then_stops_with_one) {
    scripted_dialogs services;
    services.answers = {answer_ok};
    install_velko_failure_report(services);
    try {
        fatal_io_error(6414, io_operation::opening, "c:\\korvan\\carica.bat");
        FAIL() << "the failure returned";
    } catch (const stopped& stop) {
        EXPECT_EQ(stop.exit_code, 1);
    }
    install_failure_report(nullptr);
    EXPECT_EQ(services.boxes, (std::vector<shown_box>{{"F6414: OPEN() - access to the file was refused",
                                                       std::string(expected::run_time_error_caption),
                                                       expected::run_time_error_style}}));
}

}  // namespace
}  // namespace korvan::installer
