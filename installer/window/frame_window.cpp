/*
 * Owns velko's single frame window and the message loop of the first thread. create registers the
 * class, builds the frame at a size scaled to the display, and adds a status line. frame_messages
 * routes menu commands, layout and the text window's output and read requests, so the edit control
 * is created and changed only on this thread. Another thread records the run's result through
 * set_exit_status and ends it through close. run_message_loop then returns that status once
 * WM_DESTROY posts the quit message.
 */
#include "installer/window/frame_window.hpp"

#include <commctrl.h>

#include <atomic>
#include <string_view>

#include "installer/dialogue/dialog_texts.hpp"
#include "installer/window/display.hpp"
#include "installer/window/frame_menu.h"
#include "installer/window/text_window.hpp"

namespace korvan::installer::frame {
namespace {

HWND frame_handle = nullptr;
HWND status_line = nullptr;
std::string frame_title;
// Starts as exit_failed, so closing the frame before any stop ends the run with that status.
std::atomic<std::int32_t> exit_status{exit_failed};
// Set together with exit_status by set_exit_status and read by show_state; both are atomic so they
// can be read safely on the frame thread.
std::atomic<bool> run_ended{false};

constexpr std::string_view about_text = "Velko installer for SAS 9\rVersion " KORVAN_VERSION;

// For example, "C:\x\velko.exe" gives "velko". Folder separators may be \, / or :, and a dot at
// position 0 is not treated as an extension, so ".exe" stays whole.
std::string program_title() {
    char path[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string_view name(path, n);
    if (const auto slash = name.find_last_of("\\/:"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

// The status bar places itself when it receives WM_SIZE; its height is taken from the client area,
// and the text window gets the rest, never a negative height.
void lay_out() {
    RECT area;
    GetClientRect(frame_handle, &area);
    int height = area.bottom;
    if (status_line != nullptr) {
        // The status bar sizes itself from its parent, so it must move before its height is
        // measured.
        SendMessageA(status_line, WM_SIZE, 0, 0);
        RECT status;
        GetWindowRect(status_line, &status);
        height -= status.bottom - status.top;
    }
    text_window::fit(area.right, height > 0 ? height : 0);
}

void show_state() {
    // The state is shown as running until set_exit_status has been called, and as the ended code
    // after that.
    std::string text = run_ended ? "The installer has ended with exit code " + std::to_string(exit_status.load())
                                 : std::string("The installer is running.");
    MessageBoxA(frame_handle, text.c_str(), frame_title.c_str(), MB_OK | MB_ICONINFORMATION);
}

// With true, the whole text is selected and focused; with false, the current selection is copied
// to the clipboard.
void copy_text(bool select_all_only) {
    HWND text = text_window::handle();
    if (text == nullptr) return;
    if (select_all_only) {
        SendMessageA(text, EM_SETSEL, 0, -1);
        SetFocus(text);
    } else {
        SendMessageA(text, WM_COPY, 0, 0);
    }
}

// Edit acts on the text window, which exists only once the typed prompt ran.
void enable_edit_commands(HMENU popup) {
    // Edit commands are re-checked each time a menu opens, because the text window may have
    // appeared since the last time.
    const UINT state = text_window::handle() != nullptr ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(popup, CMD_EDIT_COPY, state);
    EnableMenuItem(popup, CMD_EDIT_SELECT_ALL, state);
}

void on_command(UINT id) {
    switch (id) {
        case CMD_FILE_EXIT: SendMessageA(frame_handle, WM_CLOSE, 0, 0); break;
        case CMD_EDIT_COPY: copy_text(false); break;
        case CMD_EDIT_SELECT_ALL: copy_text(true); break;
        case CMD_VIEW_REFRESH:
            RedrawWindow(frame_handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            break;
        case CMD_STATE_SHOW: show_state(); break;
        case CMD_WINDOW_MINIMIZE: ShowWindow(frame_handle, SW_MINIMIZE); break;
        case CMD_WINDOW_MAXIMIZE: ShowWindow(frame_handle, SW_MAXIMIZE); break;
        case CMD_WINDOW_RESTORE: ShowWindow(frame_handle, SW_RESTORE); break;
        case CMD_HELP_ABOUT:
            MessageBoxA(frame_handle, std::string(about_text).c_str(), "About Velko", MB_OK | MB_ICONINFORMATION);
            break;
        default: break;
    }
}

// WM_DESTROY posts the quit message that makes run_message_loop's GetMessageA return 0.
LRESULT CALLBACK frame_messages(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_SIZE: lay_out(); return 0;
        case WM_COMMAND: on_command(LOWORD(w)); return 0;
        case WM_INITMENUPOPUP: enable_edit_commands(reinterpret_cast<HMENU>(w)); return 0;
        // Output and read requests from the logic thread arrive here, so the edit control is
        // created and changed only on the frame's thread.
        case text_window::wm_output: text_window::on_output(window, l); return 0;
        case text_window::wm_read: text_window::on_read(window); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(window, message, w, l);
    }
}

}  // namespace

bool create(HINSTANCE instance, int show_command) {
    // ICC_BAR_CLASSES registers the status bar class that the status line is created from.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXA frame_class{};
    frame_class.cbSize = sizeof frame_class;
    frame_class.lpfnWndProc = &frame_messages;
    frame_class.hInstance = instance;
    frame_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(VELKO_ICON));
    // Falls back to the system's application icon when the resource icon cannot be loaded.
    if (frame_class.hIcon == nullptr) frame_class.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    frame_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    frame_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    frame_class.lpszClassName = class_name;
    if (RegisterClassExA(&frame_class) == 0) return false;

    frame_title = program_title();
    const int dpi = display::screen_dpi();
    // The frame is 640×480 at 96 dpi and scales with the display; at 144 dpi it is 960×720.
    frame_handle = CreateWindowExA(0, class_name, frame_title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                   CW_USEDEFAULT, MulDiv(640, dpi, 96), MulDiv(480, dpi, 96), nullptr,
                                   LoadMenuA(instance, MAKEINTRESOURCEA(VELKO_MENU)), instance, nullptr);
    if (frame_handle == nullptr) return false;
    // Only the owner is recorded here; the edit control itself is created on the first output or
    // read.
    text_window::attach(frame_handle);

    // The status line is created after the frame, so a WM_SIZE that arrives before it exists is
    // handled by lay_out's null check.
    status_line =
        CreateWindowExA(0, STATUSCLASSNAMEA, std::string(status_running).c_str(),
                        WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, frame_handle, nullptr, instance, nullptr);
    ShowWindow(frame_handle, show_command);
    UpdateWindow(frame_handle);
    return true;
}

HWND handle() { return frame_handle; }

const std::string& title() { return frame_title; }

std::int32_t run_message_loop() {
    MSG message;
    // GetMessageA returns 0 on the quit message and -1 on error; requiring a value greater than 0
    // ends the loop in both cases.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return exit_status;
}

// The status is stored before run_ended is set.
void set_exit_status(std::int32_t status) {
    exit_status = status;
    run_ended = true;
}

// Posting rather than sending the message lets any thread call this without waiting; WM_CLOSE is
// then handled on the frame's thread.
void close() { PostMessageA(frame_handle, WM_CLOSE, 0, 0); }

}  // namespace korvan::installer::frame
