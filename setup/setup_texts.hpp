/*
 * Holds quorvel's fixed texts and exit statuses: the stop line, the pieces that ending.cpp joins
 * into a run-time error report, and the texts that compose_start_failure and fail_start put
 * together when the run cannot be prepared.
 */
#pragma once
// Every fixed text and exit status of quorvel.
#include <string_view>

#include "config/units.hpp"

namespace korvan::setup {

inline constexpr std::string_view stop_line = "Stop - Program terminated.\r\n";

inline constexpr std::string_view report_heading = "run-time error ";
inline constexpr std::string_view report_close = ")";
inline constexpr std::string_view message_lead = "- ";

inline constexpr int status_stopped = 0;
inline constexpr int status_failed = 1;
// Used only by fail_start, so a run that never started is told apart from the statuses of one that
// did.
inline constexpr int status_not_started = 255;

inline constexpr std::string_view start_failure_caption = "quorvel";
inline constexpr std::string_view start_failure_lead = "Program: ";
inline constexpr std::string_view start_failure_heading = "The run cannot be prepared: ";
inline constexpr std::string_view no_memory_for_arguments = "not enough memory for the command line";

}  // namespace korvan::setup
