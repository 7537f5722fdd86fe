#include "installer/unattended/unattended_dialogs.hpp"

#include <cstdlib>

#include "config/io_error.hpp"
#include "config/rewriter.hpp"
#include "config/standard_streams.hpp"
#include "config/text_field.hpp"
#include "config/units.hpp"
#include "installer/dialogue/dialog_texts.hpp"
#include "installer/services/log_texts.hpp"
#include "installer/unattended/logged_dialogs.hpp"
#include "installer/services/run_end.hpp"
#include "installer/dialogue/velko_texts.hpp"

namespace korvan::installer {
namespace {

constexpr std::uint32_t button_set_mask = 0xF;  // MB_OK is 0 in these bits
constexpr std::int16_t folder_attribute = 0x10;
// The system's search takes these as a pattern; no file's name holds them.
constexpr std::string_view pattern_characters = "*?<>\"";

// A query found a file, not a folder.
bool found_a_file(std::int32_t length, const file_info& info) {
    return length > 0 && (info.attributes & folder_attribute) == 0;
}

}  // namespace

bool unattended_dialogs::given_path_is_sas_exe() {
    const std::string_view path = without_surrounding_blanks(*given_path_);
    file_info info;
    std::int32_t search_handle = search_new;
    // A blank path names nothing, nor does a pattern.
    if (path.empty() || path.find_first_of(pattern_characters) != std::string_view::npos) return false;
    const std::int32_t length = installer::query_file_info(finder_, path, info, search_handle);
    return found_a_file(length, info) && texts_equal(info.name.view(), sas_file_name);
}

bool unattended_dialogs::names_a_file(std::string_view path) {
    file_info info;
    std::int32_t search_handle = search_new;
    return found_a_file(installer::query_file_info(finder_, path, info, search_handle), info);
}

void unattended_dialogs::refuse(std::initializer_list<std::string> why) {
    for (const std::string& line : why) {
        log_.write(line);
        process_streams().write_error(line + std::string(line_end));
    }
    stop_program(exit_failed);
}

void unattended_dialogs::before_writing(std::string_view sas_path) {
    if (!names_a_file(sas_program_name)) {
        const io_failure missing{error_number::not_found, io_operation::opening, std::string(sas_program_name)};
        refuse({failure_line(missing), std::string(log_text::sas_program_missing)});
    }
    // Opening it would create it empty, and SAS 9.1 would then start without its own options.
    const std::string sas_config = derive_config_path(sas_path);
    if (!names_a_file(sas_config)) {
        refuse({std::string(log_text::no_sas_config_before) + sas_config + std::string(log_text::no_sas_config_after)});
    }
    // The scan took only a trusted place; a person named this one.
    if (given_path_) {
        const std::string why = trust_.sas_distrust(sas_path);
        if (!why.empty()) log_.write(std::string(log_text::given_untrusted) + why);
    }
    const std::string korvan_why = trust_.folder_distrust(korvan_folder);
    if (!korvan_why.empty())
        log_.write(std::string(log_text::korvan_open_before) + korvan_why + std::string(log_text::korvan_open_after));
}

void unattended_dialogs::note(run_event event, std::string_view, std::string_view) {
    if (event == run_event::file_removed || event == run_event::file_not_there) files_written_ = true;
}

void unattended_dialogs::log_not_sas_exe(std::string_view path) {
    log_.write(std::string(log_text::not_sas_exe_before) + std::string(path) +
               std::string(log_text::not_sas_exe_after));
}

std::int32_t unattended_dialogs::message_box(std::string_view text, std::string_view caption, std::uint32_t style) {
    // The scan's first sas.exe counts as confirmed only when it is a file.
    if (caption == path_caption && !last_query_found_file_) {
        scan_refused_ = true;
        log_not_sas_exe(last_query_);
        return answer_no;
    }
    // ... and is taken only when no one but an administrator could have placed it.
    if (caption == path_caption) {
        const std::string why = trust_.sas_distrust(last_query_);
        if (!why.empty()) {
            passed_over_ = true;
            log_.write(std::string(log_text::not_taken_before) + last_query_ + std::string(log_text::not_taken_reason) +
                       why + std::string(log_text::not_taken_after));
            return answer_passed_over;
        }
    }
    if (text == choose_text) {
        // Yes takes the given path as the next argument; no hand is there
        // to use the chooser.
        if (given_path_ && given_path_is_sas_exe()) return answer_yes;
        if (given_path_) {
            log_not_sas_exe(*given_path_);
        } else if (!scan_refused_) {
            std::string line(passed_over_ ? log_text::none_trusted : log_text::none_found);
            for (std::size_t i = 0; i < looked_for_.size(); ++i) {
                if (i > 0) line += log_text::place_separator;
                line += looked_for_[i];
            }
            log_.write(line);
        }
        choosing_ = true;
        return answer_no;
    }
    if (text == not_sas_text) return answer_no;
    if (text == farewell_text) files_written_ = true;
    return (style & button_set_mask) == 0 ? answer_ok : answer_yes;
}

bool unattended_dialogs::show_file_chooser(std::span<char> buffer, std::string_view) {
    buffer[0] = '\0';
    return false;
}

std::int32_t unattended_dialogs::query_file_info(std::string_view path, file_info& info, std::int32_t& search_handle) {
    const std::int32_t length = installer::query_file_info(finder_, path, info, search_handle);
    last_query_ = without_trailing_blanks(path);
    last_query_found_file_ = found_a_file(length, info);
    if (!choosing_) looked_for_.push_back(last_query_);
    return length;
}

void unattended_dialogs::stop_program(std::int32_t exit_code) {
    const std::int32_t status = exit_code == exit_normal && !files_written_ ? exit_no_sas_exe : exit_code;
    // A failure while closing comes back here through the report; the units
    // still due then stay as they are.
    if (!units_closed_) {
        units_closed_ = true;
        close_all_units();
    }
    log_.write(exit_event(status));
    log_.close();
    end_(status);
    std::abort();  // the end does not return
}

}  // namespace korvan::installer
