#include "installer/window/velko_app.hpp"

#include <optional>
#include <string>
#include <vector>

#include "config/command_line.hpp"
#include "config/naming.hpp"
#include "config/rewriter.hpp"
#include "config/standard_streams.hpp"
#include "config/units.hpp"
#include "installer/dialogue/dialog_texts.hpp"
#include "installer/services/file_chooser.hpp"
#include "installer/services/file_query.hpp"
#include "installer/dialogue/file_work.hpp"
#include "installer/window/frame_window.hpp"
#include "installer/services/log_texts.hpp"
#include "installer/unattended/logged_dialogs.hpp"
#include "installer/services/run_end.hpp"
#include "installer/services/run_log.hpp"
#include "installer/unattended/log_refusal.hpp"
#include "installer/window/text_window.hpp"
#include "installer/unattended/unattended_dialogs.hpp"
#include "installer/unattended/velko_switches.hpp"
#include "installer/dialogue/removal.hpp"
#include "installer/dialogue/velko_texts.hpp"
#include "installer/window/win32_services.hpp"

namespace korvan::installer {
namespace {

[[noreturn]] void log_failed(const io_failure& failure);

run_log velko_log{&log_failed};
win32_services services{velko_log};
logged_dialogs logged_services{services, velko_log, system_file_finder(), true, &system_place_trust()};
logic_routine logic = nullptr;
bool unattended = false;

// A refusal of the log, or a log that cannot be opened or written, ends the
// run at once: its report on standard error, and interactively in the
// run-time error box too.
[[noreturn]] void refuse_log(const io_failure& failure, std::string_view why = {}) {
    failure_to_standard_error(failure, why);
    if (!unattended) {
        MessageBoxA(frame::handle(), report_box_text(failure, why).c_str(), std::string(run_time_error_caption).c_str(),
                    run_time_error_style);
    }
    ExitProcess(exit_failed);
}

void log_failed(const io_failure& failure) { refuse_log(failure); }

// A command line whose names cannot all be meant, refused before anything is
// created: on standard error, and interactively in the run-time error box too.
[[noreturn]] void refuse_names(const std::vector<std::string>& lines) {
    std::string output, box;
    for (const std::string& line : lines) {
        output += line + std::string(line_end);
        box += (box.empty() ? "" : "\r\r") + line;
    }
    process_streams().write_error(output);
    if (!unattended) {
        MessageBoxA(nullptr, box.c_str(), std::string(run_time_error_caption).c_str(), run_time_error_style);
    }
    ExitProcess(exit_failed);
}

[[noreturn]] void end_process(std::int32_t status) { ExitProcess(static_cast<UINT>(status)); }

// /?: the switches, the exit statuses and the version.
void show_help() {
    const std::string text = std::string(help_before_version) + KORVAN_VERSION + std::string(help_after_version);
    MessageBoxA(nullptr, text.c_str(), std::string(velko_caption).c_str(), style_notice);
}

// The log's first line: the version, the mode and the raw command line.
std::string start_event(const char* command_line) {
    std::string event(log_text::start_program);
    event += KORVAN_VERSION;
    event += unattended ? log_text::start_unattended : log_text::start_interactive;
    event += command_line;
    return event;
}

// /S: the routine on this thread with no window at all; its stop ends the process.
[[noreturn]] void run_unattended(logic_routine routine, std::optional<std::string> given_path) {
    unattended_dialogs quiet(std::move(given_path), system_file_finder(), system_place_trust(), velko_log,
                             &end_process);
    logged_dialogs voice(quiet, velko_log, system_file_finder(), false);
    install_velko_file_chooser(voice);
    install_velko_failure_report(voice, &velko_log, true);
    routine(voice);
    voice.stop_program(exit_normal);
}

DWORD WINAPI logic_thread(LPVOID) {
    logic(logged_services);
    logged_services.stop_program(0);
}

}  // namespace

int run_velko(HINSTANCE instance, int show_command, logic_routine routine) {
    // A look at an empty or unready drive (a CD drive, a card reader) then
    // finds nothing instead of raising the system's own box. Kept for the
    // whole run; GetErrorMode is missing on XP, hence two calls.
    SetErrorMode(SetErrorMode(SEM_FAILCRITICALERRORS) | SEM_FAILCRITICALERRORS);

    const char* command_line = GetCommandLineA();
    std::vector<std::string> arguments = split_command_line(command_line);
    const velko_switches switches = take_switches(arguments);
    if (switches.help) {
        show_help();
        return exit_normal;
    }
    unattended = switches.unattended;
    if (const auto refused = names_refused(switches, arguments); !refused.empty()) refuse_names(refused);
    if (switches.log_name) {
        if (const auto refused = log_over_velko_file(*switches.log_name)) refuse_log(refused->failure, refused->why);
        if (const auto refused = velko_log.open(*switches.log_name)) refuse_log(refused->failure, refused->why);
        velko_log.write(start_event(command_line));
    }
    if (switches.removal) routine = &velko_removal;
    std::optional<std::string> given_path;
    if (arguments.size() > 1) given_path = arguments[1];
    set_command_arguments(std::move(arguments));
    if (unattended) run_unattended(routine, std::move(given_path));

    install_velko_file_chooser(logged_services);
    install_velko_failure_report(logged_services, &velko_log);
    install_standard_streams(&text_window::streams());

    if (!frame::create(instance, show_command)) return 1;
    logic = routine;
    HANDLE thread = CreateThread(nullptr, 0, &logic_thread, nullptr, CREATE_SUSPENDED, nullptr);
    if (thread == nullptr) return 1;
    SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(thread);
    CloseHandle(thread);

    const std::int32_t status = frame::run_message_loop();
    end_file_work();
    velko_log.write(exit_event(status));
    velko_log.close();
    return status;
}

}  // namespace korvan::installer
