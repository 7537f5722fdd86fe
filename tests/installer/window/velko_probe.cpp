// velko's frame and services with a scripted routine in place of the
// installer's, for the end-to-end tests. VELKO_PROBE names the routine;
// everything it learns it shows in a box captioned "Probe".
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "config/text_field.hpp"
#include "config/units.hpp"
#include "installer/window/velko_app.hpp"

namespace {

using korvan::installer::dialog_services;
using korvan::installer::file_info;
using namespace std::string_view_literals;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void show(dialog_services& services, const std::string& text) { services.message_box(text, "Probe", 64); }

// Two boxes, their answers in a third.
void boxes(dialog_services& services) {
    const auto question = services.message_box("First part\r\rafter an empty line", "Probe question", 36);
    const auto notice = services.message_box("Shown up to here\0never shown"sv, "Probe notice", 64);
    show(services, "answers " + std::to_string(question) + " " + std::to_string(notice));
}

// Two opens with a blank name; the name each unit got.
void open_blank(dialog_services& services) {
    for (std::int32_t unit : {777, 12}) {
        korvan::open_by_name(unit, " ");
        korvan::text_field<260> name;
        korvan::unit_file_name(unit, name.span());
        korvan::close_unit(unit);
        show(services,
             "unit " + std::to_string(unit) + " [" + std::string(korvan::without_trailing_blanks(name.view())) + "]");
    }
}

// One query for each path of VELKO_PROBE_PATHS, separated by "|".
void query(dialog_services& services) {
    const std::string paths = environment("VELKO_PROBE_PATHS");
    file_info info;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = paths.find('|', from);
        const std::string path = paths.substr(from, bar - from);
        std::int32_t handle = -1;
        const auto length = services.query_file_info(path, info, handle);
        const bool positive_handle = handle > 0;
        show(services, "result " + std::to_string(length) + " handle " +
                           (positive_handle ? std::string("open") : std::to_string(handle)) + " size " +
                           std::to_string(info.file_length) + " attributes " + std::to_string(info.attributes) +
                           " written " + (info.last_write_time > 0 ? "yes" : "no") + " name [" +
                           std::string(info.name.view()) + "]");
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
}

// Whether a look at an empty or unready drive fails without the system's box.
void error_mode(dialog_services& services) {
    const UINT mode = SetErrorMode(0);
    SetErrorMode(mode);
    show(services, std::string("critical errors fail quietly: ") + ((mode & SEM_FAILCRITICALERRORS) ? "yes" : "no"));
}

// A failed open: the run-time error report.
void fail(dialog_services&) { korvan::open_by_name(10, environment("VELKO_PROBE_PATHS")); }

void stop_now(dialog_services& services) { services.stop_program(std::atoi(environment("VELKO_PROBE_CODE").c_str())); }

void probe(dialog_services& services) {
    const std::string routine = environment("VELKO_PROBE");
    if (routine == "boxes")
        boxes(services);
    else if (routine == "open")
        open_blank(services);
    else if (routine == "query")
        query(services);
    else if (routine == "error_mode")
        error_mode(services);
    else if (routine == "fail")
        fail(services);
    else if (routine == "wait")
        Sleep(INFINITE);  // the user has the frame to themselves
    else
        stop_now(services);
    services.stop_program(0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
    ExitProcess(static_cast<UINT>(korvan::installer::run_velko(instance, show_command, &probe)));
}
