// velko: prepares Velko to start inside SAS 9.
#include <windows.h>

#include "installer/main_routine.hpp"
#include "installer/velko_app.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
    ExitProcess(
        static_cast<UINT>(korvan::installer::run_velko(instance, show_command, &korvan::installer::velko_main)));
}
