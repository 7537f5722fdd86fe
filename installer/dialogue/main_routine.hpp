#pragma once
// velko's dialogue, from the welcome box to the stop, on the logic thread.
#include "installer/dialogue/dialog_services.hpp"

namespace korvan::installer {

void velko_main(dialog_services& services);

}  // namespace korvan::installer
