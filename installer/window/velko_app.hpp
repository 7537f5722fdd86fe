#pragma once
// A velko process: the frame on the first thread, the given routine on a
// second thread of below-normal priority, the services between them.
#include <windows.h>

#include "installer/dialogue/dialog_services.hpp"

namespace korvan::installer {

using logic_routine = void (*)(dialog_services& services);

// Returns the process's exit status once the frame is closed and any file
// being written is complete.
int run_velko(HINSTANCE instance, int show_command, logic_routine routine);

}  // namespace korvan::installer
