/*
 * Wraps another dialog_services, passing each call on and logging it: boxes and answers, chooser
 * results, file lookups, the sas.exe taken and each file written or removed. Texts are flattened
 * so that each event stays one log line. before_writing is where the log is checked against the
 * chosen sas.exe and its config and then settled; until then the run_log holds its lines in
 * memory. stop_program never returns.
 */
#include "installer/unattended/logged_dialogs.hpp"

#include <cstdlib>
#include <cstring>

#include "config/text_field.hpp"
#include "installer/dialogue/dialog_texts.hpp"
#include "installer/dialogue/velko_texts.hpp"
#include "installer/services/log_texts.hpp"
#include "installer/services/run_end.hpp"
#include "installer/unattended/log_refusal.hpp"

namespace korvan::installer {
namespace {

// A text as its box shows it, on one line: up to its first zero byte, each
// carriage return written \r and each line feed \n.
std::string one_line(std::string_view text) {
    // When there is no zero byte, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    std::string line;
    for (char c : text) {
        if (c == '\r')
            line += "\\r";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

// Known answers get their log names, and 0 means no answer. Any other value gives an empty name,
// so answer_event writes the number itself; an answer of 42 is logged as 42.
std::string_view answer_name(std::int32_t answer) {
    switch (answer) {
        case answer_yes: return log_text::answer_yes;
        case answer_no: return log_text::answer_no;
        case answer_ok: return log_text::answer_ok;
        case 0: return log_text::answer_none;
        case answer_passed_over: return log_text::answer_passed_over;
        default: return {};
    }
}

// Chooser, command line and prompt are the sources a person named; only these get the trust check
// in note.
bool named_by_a_person(run_event event) {
    return event == run_event::sas_exe_from_chooser || event == run_event::sas_exe_from_argument ||
           event == run_event::sas_exe_typed;
}

// A scan that names a folder puts that folder between the two folder texts; a scan without one
// gets the plain scan text. The file events have no source and give an empty string.
std::string source_name(run_event event, std::string_view from) {
    switch (event) {
        case run_event::sas_exe_from_scan:
            if (from.empty()) return std::string(log_text::from_scan);
            return std::string(log_text::from_folder_before) + std::string(from) +
                   std::string(log_text::from_folder_after);
        case run_event::sas_exe_from_chooser: return std::string(log_text::from_chooser);
        case run_event::sas_exe_from_argument: return std::string(log_text::from_argument);
        case run_event::sas_exe_typed: return std::string(log_text::from_prompt);
        case run_event::file_written:
        case run_event::file_removed:
        case run_event::file_not_there: break;
    }
    return {};
}

// sas.exe in other letter case: the same name to Windows, not sas.exe to velko.
bool sas_exe_in_other_case(std::string_view name) {
    // Trailing blanks are dropped first, so "SAS.EXE" followed by blanks counts as other case,
    // while an exact match, with or without blanks, does not.
    name = without_trailing_blanks(name);
    return name != sas_file_name && equal_ignoring_case(name, sas_file_name);
}

}  // namespace

std::string box_event(std::string_view caption, std::string_view text, bool shown) {
    std::string event(log_text::box_shown);
    event += one_line(caption);
    event += shown ? log_text::box_shown_end : log_text::box_not_shown_end;
    event += one_line(text);
    return event;
}

std::string answer_event(std::int32_t answer, bool shown) {
    std::string event(shown ? log_text::answer_shown : log_text::answer_unattended);
    const std::string_view name = answer_name(answer);
    event += name.empty() ? std::to_string(answer) : std::string(name);
    return event;
}

std::string exit_event(std::int32_t status) { return std::string(log_text::exit_status) + std::to_string(status); }

std::int32_t logged_dialogs::message_box(std::string_view text, std::string_view caption, std::uint32_t style) {
    // The box line is written before the inner call and the answer line after it, so the pair
    // brackets the call.
    log_.write(box_event(caption, text, shown_));
    const std::int32_t answer = inner_.message_box(text, caption, style);
    log_.write(answer_event(answer, shown_));
    return answer;
}

bool logged_dialogs::show_file_chooser(std::span<char> buffer, std::string_view title) {
    const bool chosen = inner_.show_file_chooser(buffer, title);
    std::string event(log_text::chooser);
    event += one_line(title);
    if (chosen) {
        event += log_text::chooser_name;
        // The chosen name is read only up to its first zero byte; strnlen stops at the buffer's
        // size when there is none.
        event += std::string_view(buffer.data(), strnlen(buffer.data(), buffer.size()));
    } else {
        event += log_text::chooser_no_name;
    }
    log_.write(event);
    return chosen;
}

std::int32_t logged_dialogs::query_file_info(std::string_view path, file_info& info, std::int32_t& search_handle) {
    const std::int32_t length = inner_.query_file_info(path, info, search_handle);
    std::string event(log_text::looked_for);
    event += without_trailing_blanks(path);
    // A length above zero means something was found. A found name that is sas.exe in another
    // letter case gets its own note, because velko does not take it as sas.exe.
    if (length > 0 && sas_exe_in_other_case(info.name.view())) {
        event += ": ";
        event += without_trailing_blanks(info.name.view());
        event += log_text::other_letter_case;
    } else if (length > 0) {
        event += log_text::found;
        event += without_trailing_blanks(info.name.view());
    } else {
        event += log_text::nothing_found;
    }
    log_.write(event);
    return length;
}

void logged_dialogs::stop_program(std::int32_t exit_code) {
    inner_.stop_program(exit_code);
    // abort keeps this override noreturn even if the inner call comes back.
    std::abort();  // stop_program does not return
}

void logged_dialogs::before_writing(std::string_view sas_path) {
    const std::string log_name = log_.name();
    // Without a log its name is empty and no check is made.
    if (const auto refused = log_name.empty() ? std::nullopt : log_over_sas_file(log_name, sas_path)) {
        // abandon comes first, so the refused file is closed untouched, and removed if the open
        // created it, before anything is reported. stop_program then ends the run, so settle below
        // is reached only when the log passes.
        log_.abandon();
        failure_to_standard_error(refused->failure, refused->why);
        if (shown_) {
            inner_.message_box(report_box_text(refused->failure, refused->why), run_time_error_caption,
                               run_time_error_style);
        }
        inner_.stop_program(exit_failed);
    }
    log_.settle();
    inner_.before_writing(sas_path);
}

void logged_dialogs::note(run_event event, std::string_view name, std::string_view from) {
    inner_.note(event, name, from);
    std::string line;
    if (event == run_event::file_removed) {
        line = std::string(log_text::removed) + std::string(name);
    } else if (event == run_event::file_not_there) {
        line = std::string(log_text::nothing_to_remove_before) + std::string(name) +
               std::string(log_text::nothing_to_remove_after);
    } else if (event == run_event::file_written) {
        file_info info;
        std::int32_t search_handle = search_new;
        // The size comes through finder_ with a new search, not through this wrapper, so the
        // lookup adds no looked-for line of its own.
        installer::query_file_info(finder_, name, info, search_handle);
        line = log_text::written;
        line += name;
        line += ": " + std::to_string(info.file_length) + std::string(log_text::bytes);
    } else {
        line = log_text::sas_exe_used;
        line += name;
        line += source_name(event, from);
    }
    log_.write(line);
    // This runs only when trust was given and a person named the sas.exe. A reason only adds a
    // warning line; the sas.exe is still taken.
    if (trust_ != nullptr && named_by_a_person(event)) {
        const std::string why = trust_->sas_distrust(name);
        if (!why.empty()) log_.write(std::string(log_text::given_untrusted) + why);
    }
}

}  // namespace korvan::installer
