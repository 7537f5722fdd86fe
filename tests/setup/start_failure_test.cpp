/*
 * Checks that the start-failure text names the program and the failure, and that a run-time error
 * report for a number without text of its own ends with an empty line.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "setup/program.hpp"

namespace korvan::setup {
namespace {

TEST(start_failure, names_the_program_and_the_failure) {
    char text[200];
    const std::size_t n = compose_start_failure(text, R"(C:\tools\quorvel.exe)", "no memory");
    EXPECT_EQ(std::string(text, n), "Program: C:\\tools\\quorvel.exe\r\n\r\nThe run cannot be prepared: no memory.");
    EXPECT_EQ(std::strlen(text), n);

    // Twelve bytes hold eleven characters and the zero byte, so the text is cut to "Program: C:"
    // and the count returned is 11.
    char small[12];
    const std::size_t cut = compose_start_failure(small, R"(C:\tools\quorvel.exe)", "no memory");
    EXPECT_EQ(cut, 11u);
    EXPECT_STREQ(small, "Program: C:");
}

TEST(run_time_error, report_without_message_ends_with_an_empty_line) {
    // 9999 has no text of its own.
    EXPECT_EQ(run_time_error_text({9999, io_operation::reading, "x.cfg"}, io_operation::reading),
              "\r\nrun-time error F9999: READ(x.cfg)\r\n\r\n");
}

}  // namespace
}  // namespace korvan::setup
