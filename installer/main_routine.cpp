#include "installer/main_routine.hpp"

namespace korvan::installer {

void velko_main(dialog_services& services) { services.stop_program(0); }

}  // namespace korvan::installer
