/*
 * Builds velko's failure texts and reports a failed file operation to the log, when there is one,
 * and then to standard error or a modal box, ending with a stop with exit_failed.
 * install_velko_failure_report stores the services, log and mode in file-scope variables and
 * registers report_hook, so it must run before any failure. The same report_lines feed the log and
 * standard error; the box shows all of them after the first.
 */
#include "installer/services/run_end.hpp"

#include <cstdlib>

#include "config/standard_streams.hpp"
#include "config/units.hpp"
#include "installer/dialogue/dialog_texts.hpp"

namespace korvan::installer {
namespace {
dialog_services* report_services = nullptr;
run_log* report_log = nullptr;
bool report_unattended = false;

void report_hook(const io_failure& failure) {
    if (report_log != nullptr) {
        for (const std::string& line : report_lines(failure)) report_log->write(line);
    }
    // report_unattended_failure does not return, so an unattended run never reaches the box.
    if (report_unattended) report_unattended_failure(*report_services, failure);
    report_run_time_error(*report_services, failure);
}

// "F6416: OPEN(", the name, ")" and " - " with the message when there is one.
std::string failure_text(const io_failure& failure, std::string_view name) {
    std::string text = failure_heading(failure.number, failure.operation);
    text += name;
    text += ')';
    const std::string_view message = error_message(failure.number);
    if (!message.empty()) {
        text += " - ";
        text += message;
    }
    return text;
}

}  // namespace

std::string end_of_run_text(std::int32_t exit_code) {
    std::string text(end_of_run_prefix);
    text += std::to_string(exit_code);
    text += end_of_run_question;
    return text;
}

// An empty name yields the heading followed directly by ')', the form the box shows.
std::string run_time_error_text(const io_failure& failure) { return failure_text(failure, {}); }

std::string failure_line(const io_failure& failure) {
    return std::string(run_time_error_caption) + failure_text(failure, failure.name);
}

std::vector<std::string> report_lines(const io_failure& failure, std::string_view why) {
    std::vector<std::string> lines{failure_line(failure)};
    // The link line comes only when the failure carries one, and why only when given, so the list
    // holds one to three lines.
    if (!failure.link.empty()) lines.push_back(link_refusal_text(failure.link));
    if (!why.empty()) lines.emplace_back(why);
    return lines;
}

std::string report_box_text(const io_failure& failure, std::string_view why) {
    const std::vector<std::string> lines = report_lines(failure, why);
    std::string text = run_time_error_text(failure);
    // Starts at 1 because the box shows run_time_error_text in place of the first line, which
    // names the file; each further line follows two carriage returns, leaving an empty line
    // between them.
    for (std::size_t i = 1; i < lines.size(); ++i) text += "\r\r" + lines[i];
    return text;
}

void report_run_time_error(dialog_services& services, const io_failure& failure) {
    services.message_box(report_box_text(failure), run_time_error_caption, run_time_error_style);
    services.stop_program(exit_failed);
    std::abort();  // stop_program does not return
}

void failure_to_standard_error(const io_failure& failure, std::string_view why) {
    std::string text;
    for (const std::string& line : report_lines(failure, why)) text += line + std::string(line_end);
    process_streams().write_error(text);
}

void report_unattended_failure(dialog_services& services, const io_failure& failure) {
    failure_to_standard_error(failure);
    services.stop_program(exit_failed);
    std::abort();  // stop_program does not return
}

void install_velko_failure_report(dialog_services& services, run_log* log, bool unattended) {
    report_services = &services;
    report_log = log;
    report_unattended = unattended;
    install_failure_report(&report_hook);
}

}  // namespace korvan::installer
