#pragma once
// velko's frame window: the program on the desktop from its start to its
// end. Title, menu bar, status line and the message loop of the process's
// first thread. One per process.
#include <windows.h>

#include <cstdint>
#include <string>

namespace korvan::installer::frame {

inline constexpr const char* class_name = "KorvanVelkoFrame";

// Creates the frame and shows it in the given state; false when it could
// not be created.
bool create(HINSTANCE instance, int show_command);

HWND handle();

// The program's file name without folder and extension.
const std::string& title();

// Runs the message loop until the frame is closed; returns the exit status.
std::int32_t run_message_loop();

// The exit status of the run once the frame is closed; until a stop sets
// it, closing the frame ends the run with 1.
void set_exit_status(std::int32_t status);

// Closes the frame from any thread.
void close();

}  // namespace korvan::installer::frame
