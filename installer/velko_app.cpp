/*
 * Starts velko's windowed run. It records the command line and installs the file chooser, the
 * failure report and the text window as the standard streams. It then creates the frame and runs
 * the given logic routine on a second thread, while this first thread runs the frame's message
 * loop until the frame closes and the file work is ended.
 */
#include "installer/velko_app.hpp"

#include "config/command_line.hpp"
#include "config/naming.hpp"
#include "config/standard_streams.hpp"
#include "installer/file_chooser.hpp"
#include "installer/file_work.hpp"
#include "installer/frame_window.hpp"
#include "installer/run_end.hpp"
#include "installer/text_window.hpp"
#include "installer/win32_services.hpp"

namespace korvan::installer {
namespace {

win32_services services;
logic_routine logic = nullptr;

DWORD WINAPI logic_thread(LPVOID) {
    logic(services);
    services.stop_program(0);
}

}  // namespace

int run_velko(HINSTANCE instance, int show_command, logic_routine routine) {
    set_command_arguments(split_command_line(GetCommandLineA()));
    install_velko_file_chooser(services);
    install_velko_failure_report(services);
    install_standard_streams(&text_window::streams());

    if (!frame::create(instance, show_command)) return 1;
    logic = routine;
    // The thread is created suspended so that its priority is lowered before any of the logic
    // runs.
    HANDLE thread = CreateThread(nullptr, 0, &logic_thread, nullptr, CREATE_SUSPENDED, nullptr);
    if (thread == nullptr) return 1;
    SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(thread);
    CloseHandle(thread);

    // This returns only once the frame is closed; the status is whatever the frame last recorded.
    const std::int32_t status = frame::run_message_loop();
    end_file_work();
    return status;
}

}  // namespace korvan::installer
