#pragma once
// Names that connect a unit to a device instead of a file.
#include <string_view>

namespace korvan {

enum class device {
    none,  // an ordinary file name
    standard_output,
    standard_error,
    null,
    prn,
    lpt1,
    lpt2,
    lpt3,
    lpt4,
    com1,
    com2,
    com3,
    com4,
};

// Applies the matching rules: "USER" alone is "CON"; an extension is dropped
// after CON, PRN, LPT1-4, COM1-4, NUL and AUX; ERR, LINE and USER with an
// extension are files; a path ending in a device name is a file.
device match_device_name(std::string_view name);

// "USER" alone, in any letter case, is another name of the console; the
// unit is opened, named and reported as "CON".
inline constexpr std::string_view console_device_name = "CON";
bool is_console_alias(std::string_view name);

// The system's own name of a printer or serial device ("PRN", "COM1"...).
std::string_view system_device_name(device d);

}  // namespace korvan
