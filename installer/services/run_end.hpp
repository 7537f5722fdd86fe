#pragma once
// The end of velko's run: the texts of the end-of-run prompt and of the
// run-time error report, and the report itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/io_error.hpp"
#include "installer/dialogue/dialog_services.hpp"
#include "installer/services/run_log.hpp"

namespace korvan::installer {

// "Program Terminated with exit code " and the code, a line feed, "Exit Window?".
std::string end_of_run_text(std::int32_t exit_code);

// "F" and the number, the operation's label, ")" and " - " with the message
// when there is one. The file name is not shown.
std::string run_time_error_text(const io_failure& failure);

// The failure in full on one line, the file's name included:
// "run-time error F6416: OPEN(c:\korvan\korvan.cfg) - " and the message.
std::string failure_line(const io_failure& failure);

// A failure in full for the log and standard error: its failure line, the
// link it was refused through on a line of its own, and why, when given.
std::vector<std::string> report_lines(const io_failure& failure, std::string_view why = {});

// The box's text: run_time_error_text, then the link and why, when there
// are, each after an empty line.
std::string report_box_text(const io_failure& failure, std::string_view why = {});

// The box, then stop_program with exit code 1.
[[noreturn]] void report_run_time_error(dialog_services& services, const io_failure& failure);

// Each of report_lines and CR LF on standard error, when the process has one.
void failure_to_standard_error(const io_failure& failure, std::string_view why = {});

// Unattended, nothing modal: failure_to_standard_error, then stop_program
// with exit code 1.
[[noreturn]] void report_unattended_failure(dialog_services& services, const io_failure& failure);

// Makes the report of every failed file operation: the failure line to the
// log when there is one, then report_run_time_error with these services, or
// report_unattended_failure for an unattended run.
void install_velko_failure_report(dialog_services& services, run_log* log = nullptr, bool unattended = false);

}  // namespace korvan::installer
