// The two ways a run ends: the stop, and the report of a failed file operation.
#include <cstdlib>

#include "config/standard_streams.hpp"
#include "config/units.hpp"
#include "setup/program.hpp"
#include "setup/setup_texts.hpp"

namespace korvan::setup {

namespace {

bool closing_at_end = false;

[[noreturn]] void end_run(int status) {
    closing_at_end = true;
    close_all_units();
    std::exit(status);
}

}  // namespace

std::string run_time_error_text(const io_failure& failure, io_operation operation) {
    std::string text{line_end};
    text += report_heading;
    text += failure_heading(failure.number, operation);
    text += failure.name;
    text += report_close;
    text += line_end;
    const std::string_view message = error_message(failure.number);
    if (!message.empty()) {
        text += message_lead;
        text += message;
    }
    text += line_end;
    // A refusal through a link names the link on a line of its own.
    if (!failure.link.empty()) {
        text += message_lead;
        text += link_refusal_text(failure.link);
        text += line_end;
    }
    return text;
}

void stop_program() {
    current_streams().write_output(stop_line);
    end_run(status_stopped);
}

void report_run_time_error(const io_failure& failure) {
    if (closing_at_end) {
        // The closes still due are skipped. The output may be incomplete, so
        // the run does not end as a success.
        current_streams().write_error(run_time_error_text(failure, io_operation::closing));
        std::exit(status_failed);
    }
    current_streams().write_error(run_time_error_text(failure, failure.operation));
    end_run(status_failed);
}

}  // namespace korvan::setup
