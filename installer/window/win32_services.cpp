#include "installer/window/win32_services.hpp"

#include <windows.h>
#include <commdlg.h>

#include <atomic>
#include <string>

#include "config/units.hpp"
#include "installer/dialogue/dialog_texts.hpp"
#include "installer/services/file_query.hpp"
#include "installer/dialogue/file_work.hpp"
#include "installer/window/frame_window.hpp"
#include "installer/unattended/logged_dialogs.hpp"
#include "installer/services/run_end.hpp"
#include "installer/dialogue/velko_texts.hpp"

namespace korvan::installer {

// The styles, flags and answers are kept as the numbers velko is known by;
// here each is checked against the system's own symbols.
static_assert(style_question == (MB_YESNO | MB_ICONQUESTION));
static_assert(style_information == (MB_YESNO | MB_ICONINFORMATION));
static_assert(style_notice == (MB_OK | MB_ICONINFORMATION));
static_assert(no_file_style == (MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_TASKMODAL));
static_assert(end_of_run_style == (MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
static_assert(run_time_error_style == (MB_OK | MB_ICONERROR | MB_TASKMODAL));
static_assert(mb_systemmodal == MB_SYSTEMMODAL && mb_taskmodal == MB_TASKMODAL);
static_assert(chooser_flags == (OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_CREATEPROMPT));
static_assert(answer_ok == IDOK && answer_yes == IDYES && answer_no == IDNO);

namespace {

// A text up to its first zero byte.
std::string shown(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::string filter_list() {
    std::string list;
    for (const file_type& type : chooser_file_types) {
        list += type.shown_as;
        list += '\0';
        list += type.pattern;
        list += '\0';
    }
    return list;  // c_str() adds the second zero that ends the list
}

std::atomic<bool> units_closed{false};

}  // namespace

std::int32_t win32_services::message_box(std::string_view text, std::string_view caption, std::uint32_t style) {
    if ((style & mb_systemmodal) == 0) style |= mb_taskmodal;
    return MessageBoxA(frame::handle(), shown(text).c_str(), shown(caption).c_str(), style);
}

bool win32_services::show_file_chooser(std::span<char> buffer, std::string_view title) {
    buffer[0] = '\0';
    const std::string filters = filter_list();
    const std::string title_text = shown(title);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = frame::handle();
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrTitle = title_text.c_str();
    dialog.Flags = chooser_flags;
    return GetOpenFileNameA(&dialog) != FALSE;
}

std::int32_t win32_services::query_file_info(std::string_view path, file_info& info, std::int32_t& search_handle) {
    return installer::query_file_info(system_file_finder(), path, info, search_handle);
}

void win32_services::stop_program(std::int32_t exit_code) {
    frame::set_exit_status(exit_code);
    // A failure while closing comes back here through the report; the units
    // still due then stay as they are.
    if (!units_closed.exchange(true)) {
        file_work closing;
        close_all_units();
    }
    finish_file_work_of_this_thread();

    const std::string text = end_of_run_text(exit_code);
    log_.write(box_event(frame::title(), text, true));
    const int answer = MessageBoxA(frame::handle(), text.c_str(), frame::title().c_str(), end_of_run_style);
    log_.write(answer_event(answer, true));
    if (answer == IDYES) frame::close();
    // The logic is over; the frame's thread ends the process.
    for (;;) Sleep(INFINITE);
}

}  // namespace korvan::installer
