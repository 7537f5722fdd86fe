/*
 * Builds the texts of the end-of-run prompt and the run-time error box, and turns a failed file
 * operation into that box followed by a stop. install_velko_failure_report must run before any
 * failure is reported, since report_hook dereferences the services pointer it stores.
 */
#include "installer/run_end.hpp"

#include <cstdlib>

#include "installer/dialog_texts.hpp"

namespace korvan::installer {
namespace {
dialog_services* report_services = nullptr;

void report_hook(const io_failure& failure) { report_run_time_error(*report_services, failure); }
}  // namespace

std::string end_of_run_text(std::int32_t exit_code) {
    std::string text(end_of_run_prefix);
    text += std::to_string(exit_code);
    text += end_of_run_question;
    return text;
}

std::string run_time_error_text(const io_failure& failure) {
    std::string text = failure_heading(failure.number, failure.operation);
    text += ')';
    // An empty message adds nothing, so the text then ends at the closing parenthesis.
    const std::string_view message = error_message(failure.number);
    if (!message.empty()) {
        text += " - ";
        text += message;
    }
    return text;
}

void report_run_time_error(dialog_services& services, const io_failure& failure) {
    services.message_box(run_time_error_text(failure), run_time_error_caption, run_time_error_style);
    services.stop_program(exit_failed);
    std::abort();  // stop_program does not return
}

void install_velko_failure_report(dialog_services& services) {
    report_services = &services;
    install_failure_report(&report_hook);
}

}  // namespace korvan::installer
