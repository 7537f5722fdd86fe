#pragma once
// The command interpreter reads batch files in the OEM code page.
#include <string>

namespace korvan::installer {

// Converts text from the system's code page to the OEM code page, in place.
// Elsewhere than on Windows there is no OEM code page: the text stays as it is.
void convert_to_oem(std::string& text);

}  // namespace korvan::installer
