/*
 * Drives a running velko process through Win32 calls for UI tests. velko_process starts the
 * program with temporary environment values and an optional file for its error output. It then
 * finds the visible frame window that has a menu bar and reads that menu from the program file's
 * own resources. Input reaches the frame as posted WM_COMMAND, WM_CHAR and WM_CLOSE messages, so
 * it takes effect after the call returns. dialog wraps a visible top-level #32770 window of the
 * process and reads or clicks its controls. Lookups enumerate the process's top-level windows
 * again on each call; frame and wait_for_dialog poll through wait_until.
 */
#include "ui_driver.hpp"

#include <commctrl.h>

#include <optional>
#include <stdexcept>

namespace korvan::testing::ui {
namespace {

// Used as the id of a message box's text control, both to read the text and to tell message boxes
// from other dialogs in wait_for_dialog.
constexpr int message_text_id = 0xFFFF;
// Controls of the open-file dialog.
constexpr int file_type_list_id = 0x470;  // cmb1
constexpr int name_combo_id = 0x47C;      // cmb13
constexpr int name_edit_id = 0x480;       // edt1

// The zeroed buffer gives an empty name if GetClassNameA fails; longer class names are cut to 255
// characters.
std::string class_of(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string text_of(HWND window) {
    if (window == nullptr) return {};
    // One extra byte leaves room for the terminator that WM_GETTEXT writes. The resize to the
    // count actually copied drops that terminator and any unused space.
    const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const auto got = SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

struct top_level_search {
    DWORD process;
    std::vector<HWND> found;
};

// Returning TRUE keeps EnumWindows going over every top-level window; only those whose owning
// process matches are kept.
BOOL CALLBACK collect_top_level(HWND window, LPARAM l) {
    auto& search = *reinterpret_cast<top_level_search*>(l);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.process) search.found.push_back(window);
    return TRUE;
}

std::vector<HWND> top_level_windows(DWORD process) {
    top_level_search search{process, {}};
    EnumWindows(&collect_top_level, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Returns the name combo box if the dialog has one, else the edit field, so file_name and
// set_file_name work with either layout.
HWND name_box(HWND chooser) {
    if (HWND combo = GetDlgItem(chooser, name_combo_id)) return combo;
    return GetDlgItem(chooser, name_edit_id);
}

}  // namespace

// For example, "/tmp/a.txt" becomes "Z:\tmp\a.txt"; only slashes change, and no check is made that
// the path is absolute.
std::string windows_path(std::string_view unix_path) {
    std::string path = "Z:";
    for (char c : unix_path) path += c == '/' ? '\\' : c;
    return path;
}

std::string dialog::caption() const { return text_of(window); }

std::string dialog::text() const { return text_of(GetDlgItem(window, message_text_id)); }

// The Button class also covers check boxes, radio buttons and group boxes; the style mask keeps
// only visible push buttons, in child window order.
std::vector<std::string> dialog::buttons() const {
    std::vector<std::string> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (_stricmp(class_of(child).c_str(), "Button") != 0 || !IsWindowVisible(child)) continue;
        const auto style = GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
        if (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON) texts.push_back(text_of(child));
    }
    return texts;
}

bool dialog::has_button(std::string_view text) const {
    for (const auto& b : buttons()) {
        if (b == text) return true;
    }
    return false;
}

// Unlike buttons, this matches hidden buttons too and needs the exact WM_GETTEXT text. The click
// is posted, so it returns before the dialog reacts.
bool dialog::press(std::string_view text) const {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (_stricmp(class_of(child).c_str(), "Button") == 0 && text_of(child) == text) {
            press_id(GetDlgCtrlID(child));
            return true;
        }
    }
    return false;
}

void dialog::press_id(int id) const {
    // The lParam carries the button's handle, as a real BN_CLICKED notification does.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

// IsWindow guards against a handle whose window has been destroyed; a hidden dialog also counts as
// closed.
bool dialog::is_open() const { return window != nullptr && IsWindow(window) && IsWindowVisible(window); }

std::string dialog::file_name() const { return text_of(name_box(window)); }

void dialog::set_file_name(std::string_view name) const {
    const std::string text(name);
    SendMessageA(name_box(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A drop-down list answers WM_GETTEXT with its selected entry; the entries
// are read by selecting each in turn, without notifying the dialog.
std::vector<std::string> dialog::file_types() const {
    HWND list = GetDlgItem(window, file_type_list_id);
    const auto selected = SendMessageA(list, CB_GETCURSEL, 0, 0);
    std::vector<std::string> types;
    const auto count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        SendMessageA(list, CB_SETCURSEL, i, 0);
        types.push_back(text_of(list));
    }
    // Restores the earlier selection; when nothing was selected, CB_GETCURSEL gave -1, which
    // clears the selection again.
    SendMessageA(list, CB_SETCURSEL, selected, 0);
    return types;
}

std::string dialog::selected_file_type() const { return text_of(GetDlgItem(window, file_type_list_id)); }

// The variables are set in the driver's own process before CreateProcessA is called with no
// environment block, so the child inherits them; they are put back afterwards.
velko_process::velko_process(std::string program, start_options options) : program_(std::move(program)) {
    // The driver's own values come back once the process has started.
    std::vector<std::optional<std::string>> earlier;
    for (const auto& [name, value] : options.environment) {
        // 32767 characters is the largest value a Windows environment variable can hold.
        static char held[32767];
        // GetEnvironmentVariableA returns 0 both for a missing variable and for an empty one;
        // clearing the last error first lets ERROR_ENVVAR_NOT_FOUND tell the two apart, so an
        // empty variable is restored as empty.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableA(name.c_str(), held, sizeof held);
        earlier.push_back(length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND
                              ? std::nullopt
                              : std::optional<std::string>(std::string(held, length)));
        SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // wShowWindow is honoured only with STARTF_USESHOWWINDOW set.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(options.show_command);
    HANDLE error_file = INVALID_HANDLE_VALUE;
    if (!options.error_file.empty()) {
        // The handle is made inheritable so the child's standard error can use it; handle
        // inheritance is requested only when a file was asked for.
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        error_file = CreateFileA(options.error_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdError = error_file;
    }
    // CreateProcessA may write into its command-line buffer, so it gets a mutable copy.
    std::string command_line = options.command_line;
    const BOOL started = CreateProcessA(
        program_.c_str(), command_line.data(), nullptr, nullptr, error_file != INVALID_HANDLE_VALUE, 0, nullptr,
        options.working_directory.empty() ? nullptr : options.working_directory.c_str(), &startup, &info_);
    // The child keeps its inherited copy; the driver's handle is no longer needed.
    if (error_file != INVALID_HANDLE_VALUE) CloseHandle(error_file);
    // The earlier values are restored whether or not the start succeeded; nullptr removes
    // variables that did not exist before.
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        SetEnvironmentVariableA(options.environment[i].first.c_str(), earlier[i] ? earlier[i]->c_str() : nullptr);
    }
    if (!started) throw std::runtime_error("cannot start " + program_ + ": error " + std::to_string(GetLastError()));
}

// A process still running is killed and given up to 5 seconds to end before its handles are
// closed.
velko_process::~velko_process() {
    if (running()) {
        terminate();
        WaitForSingleObject(info_.hProcess, 5000);
    }
    if (menu_ != nullptr) DestroyMenu(menu_);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

// A zero timeout only probes: WAIT_TIMEOUT means the process handle is not yet signalled.
bool velko_process::running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> velko_process::wait_for_exit(duration wait) const {
    // The count is passed as milliseconds; nullopt means the process had not ended within the
    // wait.
    if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(wait.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD status = 0;
    GetExitCodeProcess(info_.hProcess, &status);
    return status;
}

// After a kill, wait_for_exit reports 99.
void velko_process::terminate() const { TerminateProcess(info_.hProcess, 99); }

// Takes the first visible top-level window of the process that has a menu bar; found stays nullptr
// if none appears within the wait.
HWND velko_process::frame(duration wait) const {
    HWND found = nullptr;
    wait_until(
        [&] {
            for (HWND w : top_level_windows(id())) {
                if (GetMenu(w) != nullptr && IsWindowVisible(w)) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        wait);
    return found;
}

std::string velko_process::frame_title() const { return text_of(frame()); }

std::string velko_process::status_text() const {
    // A status line answers WM_GETTEXT with the text of its first part.
    return text_of(FindWindowExA(frame(), nullptr, STATUSCLASSNAMEA, nullptr));
}

// Stores the first RT_MENU resource's name, or its integer id, and returns FALSE to stop the
// enumeration.
static BOOL CALLBACK first_menu(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
    *reinterpret_cast<LPSTR*>(found) = name;
    return FALSE;
}

// Texts come back as stored, with any & and accelerator text; separators give empty strings, and
// the buffer cuts texts at 127 characters.
static std::vector<std::string> menu_texts(HMENU menu) {
    std::vector<std::string> texts;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

// The menu is loaded from the program file as data once the live frame shows a menu bar, then kept
// in menu_ until the destructor. If no menu resource is found, menu_ stays null and the load is
// tried again on the next call.
HMENU velko_process::program_menu() const {
    if (menu_ == nullptr && GetMenu(frame()) != nullptr) {
        HMODULE image = LoadLibraryExA(program_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        LPSTR name = nullptr;
        EnumResourceNamesA(image, RT_MENU, &first_menu, reinterpret_cast<LONG_PTR>(&name));
        if (name != nullptr) menu_ = LoadMenuA(image, name);
        if (image != nullptr) FreeLibrary(image);
    }
    return menu_;
}

std::vector<std::string> velko_process::menu_bar() const { return menu_texts(program_menu()); }

std::vector<std::string> velko_process::menu_commands(int menu_index) const {
    return menu_texts(GetSubMenu(program_menu(), menu_index));
}

// Menu and command texts must match exactly, including any &. The id read from the loaded copy is
// posted to the live frame.
bool velko_process::choose_menu_command(std::string_view menu, std::string_view command) const {
    const auto titles = menu_bar();
    for (std::size_t m = 0; m < titles.size(); ++m) {
        if (titles[m] != menu) continue;
        HMENU popup = GetSubMenu(program_menu(), static_cast<int>(m));
        const auto commands = menu_texts(popup);
        for (std::size_t c = 0; c < commands.size(); ++c) {
            if (commands[c] != command) continue;
            const UINT id = GetMenuItemID(popup, static_cast<int>(c));
            // A notification code of 0 and no lParam match what a menu sends with WM_COMMAND.
            PostMessageA(frame(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
            return true;
        }
    }
    return false;
}

HWND velko_process::text_window() const { return FindWindowExA(frame(), nullptr, "Edit", nullptr); }

std::string velko_process::text_window_text() const { return text_of(text_window()); }

// Each character is posted as WM_CHAR with a repeat count of 1, then a carriage return for Enter;
// the text appears only once the process handles the messages.
void velko_process::type_line(std::string_view line) const {
    HWND edit = text_window();
    for (char c : line) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    PostMessageA(edit, WM_CHAR, '\r', 1);
}

void velko_process::close_frame() const { PostMessageA(frame(), WM_CLOSE, 0, 0); }

std::vector<dialog> velko_process::dialogs() const {
    std::vector<dialog> found;
    for (HWND w : top_level_windows(id())) {
        // #32770 is the dialog window class, which covers message boxes and the open-file dialog
        // alike.
        if (class_of(w) == "#32770" && IsWindowVisible(w)) found.push_back({w});
    }
    return found;
}

std::vector<HWND> velko_process::visible_windows() const {
    std::vector<HWND> found;
    for (HWND w : top_level_windows(id())) {
        if (IsWindowVisible(w)) found.push_back(w);
    }
    return found;
}

namespace {

// The first open dialog of the process with this caption that holds the
// control: a message box's text, or the open-file dialog's type list.
dialog wait_for_dialog(const velko_process& process, int control_id, std::string_view caption, duration wait) {
    // Stays default-constructed if no matching dialog appears within the wait.
    dialog found;
    wait_until(
        [&] {
            for (const dialog& d : process.dialogs()) {
                if (GetDlgItem(d.window, control_id) != nullptr && d.caption() == caption) {
                    found = d;
                    return true;
                }
            }
            return false;
        },
        wait);
    return found;
}

}  // namespace

// A message box is told apart by its text control, and the open-file dialog by its file type list.
dialog velko_process::wait_for_box(std::string_view caption, duration wait) const {
    return wait_for_dialog(*this, message_text_id, caption, wait);
}

dialog velko_process::wait_for_chooser(std::string_view title, duration wait) const {
    return wait_for_dialog(*this, file_type_list_id, title, wait);
}

}  // namespace korvan::testing::ui
