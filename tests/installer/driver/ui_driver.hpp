#pragma once
// A small driver that uses a velko process as its user does: it starts the
// program with an exact command line, finds its frame and its boxes on the
// desktop, reads them, presses their buttons, fills the open-file dialog and
// types into the text window; and it reads the exit status. Windows only;
// the driving program runs in the same Wine prefix as the driven one.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvan::testing::ui {

using duration = std::chrono::milliseconds;
inline constexpr duration default_wait = std::chrono::seconds(20);

// The Windows form of a path of the build tree (Wine's drive z: is /).
std::string windows_path(std::string_view unix_path);

struct start_options {
    std::string command_line;                                      // exactly as the process gets it
    std::string working_directory;                                 // empty: the driver's own
    std::vector<std::pair<std::string, std::string>> environment;  // added to the driver's
    int show_command = SW_SHOWNORMAL;
    std::string error_file;  // when not empty, the process's standard error goes there
};

// A top-level dialog of the driven process (window class "#32770").
struct dialog {
    HWND window = nullptr;
    std::string caption() const;
    // A message box's text: its static control 0xFFFF.
    std::string text() const;
    // The texts of its push buttons, in their order, with their "&".
    std::vector<std::string> buttons() const;
    bool has_button(std::string_view text) const;
    // Presses the button with this text ("&Yes", "&No", "OK", "&Open"...);
    // false when there is none.
    bool press(std::string_view text) const;
    // Presses the button with this control id (IDOK, IDCANCEL, IDYES...).
    void press_id(int id) const;
    bool is_open() const;

    // The open-file dialog.
    std::string file_name() const;  // its name box
    void set_file_name(std::string_view name) const;
    std::vector<std::string> file_types() const;
    std::string selected_file_type() const;
};

class velko_process {
public:
    // Starts program (a Windows path) as the process's executable.
    velko_process(std::string program, start_options options);
    ~velko_process();  // ends the process if it still runs
    velko_process(const velko_process&) = delete;
    velko_process& operator=(const velko_process&) = delete;

    DWORD id() const { return info_.dwProcessId; }
    bool running() const;
    // The exit status once the process has ended within the wait.
    std::optional<DWORD> wait_for_exit(duration wait = default_wait) const;
    void terminate() const;

    // The frame window: the process's top-level window with a menu bar.
    HWND frame(duration wait = default_wait) const;
    std::string frame_title() const;
    std::string status_text() const;  // the status line's text
    // The titles of the frame's menu bar, and the commands of each menu.
    // Wine keeps a menu's items inside its process, so they are read from
    // the program's menu resource; the frame must have a menu bar.
    std::vector<std::string> menu_bar() const;
    std::vector<std::string> menu_commands(int menu_index) const;
    // Chooses a command of the frame's menus as a click would, by the texts
    // shown ("&File", "E&xit"); false when there is no such command.
    bool choose_menu_command(std::string_view menu, std::string_view command) const;
    // The frame's text window ("Edit" child), nullptr when there is none.
    HWND text_window() const;
    std::string text_window_text() const;
    // Types the characters into the text window, then presses Enter.
    void type_line(std::string_view line) const;
    // Closes the frame as with its close box.
    void close_frame() const;

    // Waits for a visible message box (a dialog with a static 0xFFFF) with
    // this caption; an empty dialog when none appears within the wait.
    dialog wait_for_box(std::string_view caption, duration wait = default_wait) const;
    // Waits for the open-file dialog with this title.
    dialog wait_for_chooser(std::string_view title, duration wait = default_wait) const;
    // Every visible dialog of the process.
    std::vector<dialog> dialogs() const;
    // Every visible top-level window of the process, of any kind.
    std::vector<HWND> visible_windows() const;

private:
    HMENU program_menu() const;

    std::string program_;
    PROCESS_INFORMATION info_{};
    mutable HMENU menu_ = nullptr;
};

// Waits until condition holds or the time is up; its last value.
bool wait_until(const auto& condition, duration wait = default_wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        Sleep(50);
    }
}

}  // namespace korvan::testing::ui
