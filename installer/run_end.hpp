#pragma once
// The end of velko's run: the texts of the end-of-run prompt and of the
// run-time error report, and the report itself.
#include <cstdint>
#include <string>

#include "config/io_error.hpp"
#include "installer/dialog_services.hpp"

namespace korvan::installer {

// "Program Terminated with exit code " and the code, a line feed, "Exit Window?".
std::string end_of_run_text(std::int32_t exit_code);

// "F" and the number, the operation's label, ")" and " - " with the message
// when there is one. The file name is not shown.
std::string run_time_error_text(const io_failure& failure);

// The box, then stop_program with exit code 1.
[[noreturn]] void report_run_time_error(dialog_services& services, const io_failure& failure);

// Makes report_run_time_error with these services the report of every
// failed file operation.
void install_velko_failure_report(dialog_services& services);

}  // namespace korvan::installer
