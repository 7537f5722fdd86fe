#pragma once
// velko's file chooser for a unit opened with a blank name: the open-file
// dialog again and again until it gives a name or the user gives up.
#include <cstdint>
#include <string>

#include "installer/dialogue/dialog_services.hpp"

namespace korvan::installer {

// "Open: Select File for Unit " and the unit number.
std::string chooser_title(std::int32_t unit);

// Returns with a name that is not empty in file_name_buffer, or stops the
// run with exit code 1 when the user gives up.
void choose_file_name(dialog_services& services, std::int32_t unit);

// Makes choose_file_name with these services the hook of resolve_blank_name.
void install_velko_file_chooser(dialog_services& services);

}  // namespace korvan::installer
