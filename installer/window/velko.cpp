// velko: prepares Velko to start inside SAS 9.
#include <windows.h>

#include "config/dll_search.hpp"
#include "installer/dialogue/main_routine.hpp"
#include "installer/window/velko_app.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
    // Called before any other step of the run.
    korvan::keep_dll_search_in_system_folder();
    // ExitProcess ends every thread of the process with run_velko's status, including any logic
    // thread it started.
    ExitProcess(
        static_cast<UINT>(korvan::installer::run_velko(instance, show_command, &korvan::installer::velko_main)));
}
