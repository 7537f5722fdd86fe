// Windows entry: a program of the graphical subsystem that opens no window.
#include <windows.h>

#include <new>

#include "config/command_line.hpp"
#include "config/dll_search.hpp"
#include "config/naming.hpp"
#include "setup/program.hpp"
#include "setup/setup_texts.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    korvan::keep_dll_search_in_system_folder();
    try {
        korvan::set_command_arguments(korvan::split_command_line(GetCommandLineA()));
    } catch (const std::bad_alloc&) {
        korvan::setup::fail_start(korvan::setup::no_memory_for_arguments);
    }
    korvan::setup::run_quorvel();
}
