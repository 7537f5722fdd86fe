#pragma once
// The text window inside the frame that serves as standard input and output
// for the typed prompt. It appears only when the prompt first writes; Enter
// ends a reply.
#include <windows.h>

#include "config/standard_streams.hpp"

namespace korvan::installer::text_window {

// Sent to the frame by the logic thread; handled on the frame's thread.
inline constexpr UINT wm_output = WM_APP + 1;  // lParam: const std::string_view*
inline constexpr UINT wm_read = WM_APP + 2;

// The frame the streams send to; set once, before the logic thread starts.
void attach(HWND frame);

// On the frame's thread.
void on_output(HWND frame, LPARAM bytes);
void on_read(HWND frame);
void fit(int width, int height);  // the frame's client area above the status line
HWND handle();                    // nullptr until the prompt first writes

// velko's standard streams: the text window.
standard_streams& streams();

}  // namespace korvan::installer::text_window
