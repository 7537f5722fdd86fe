#pragma once
// quorvel: writes Brindole's SAS configuration from a SAS configuration file.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "config/io_error.hpp"

namespace korvan::setup {

// Names and opens unit 10, reads it, names and opens unit 11, writes, stops.
[[noreturn]] void run_quorvel();

// Writes the stop line and ends the run with status 0.
[[noreturn]] void stop_program();

// Reports a failed file operation on standard error and ends the run with
// status 1. A failure of the closes at the end is reported as a close.
[[noreturn]] void report_run_time_error(const io_failure& failure);

// The report's bytes for a failure, shown as a failure of operation.
std::string run_time_error_text(const io_failure& failure, io_operation operation);

// The run cannot be prepared: tells the user and ends with status 255.
[[noreturn]] void fail_start(std::string_view reason);

// The start-up failure's text, built into a caller's buffer (no memory is
// taken); returns its length.
std::size_t compose_start_failure(std::span<char> out, std::string_view program_path, std::string_view reason);

}  // namespace korvan::setup
