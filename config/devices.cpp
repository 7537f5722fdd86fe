/*
 * Maps a unit's name to a device by looking its stem up in a fixed table, and maps printer and
 * serial devices back to the names the system opens them by.
 */
#include "config/devices.hpp"

#include <array>

#include "config/text_field.hpp"

namespace korvan {
namespace {

struct device_name {
    std::string_view name;
    device which;
    bool extension_dropped;  // PRN.TXT is the printer; ERR.TXT is a file
};

// Searched in order and the first match wins; AUX and LINE both give com1, and CON and USER both
// give standard output.
constexpr std::array device_name_table{
    device_name{"CON", device::standard_output, true},
    device_name{"USER", device::standard_output, false},
    device_name{"ERR", device::standard_error, false},
    device_name{"NUL", device::null, true},
    device_name{"PRN", device::prn, true},
    device_name{"LPT1", device::lpt1, true},
    device_name{"LPT2", device::lpt2, true},
    device_name{"LPT3", device::lpt3, true},
    device_name{"LPT4", device::lpt4, true},
    device_name{"COM1", device::com1, true},
    device_name{"COM2", device::com2, true},
    device_name{"COM3", device::com3, true},
    device_name{"COM4", device::com4, true},
    device_name{"AUX", device::com1, true},
    device_name{"LINE", device::com1, false},
};

}  // namespace

device match_device_name(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const bool has_extension = dot != std::string_view::npos;
    // The stem ends at the last dot, so "PRN.TXT" gives "PRN" and "CON.A.B" gives "CON.A", which
    // matches nothing; a path such as "C:\CON" keeps its folder and never equals a table name.
    const std::string_view stem = has_extension ? name.substr(0, dot) : name;
    for (const auto& entry : device_name_table) {
        // With an extension, only rows that drop it can match: "prn.txt" gives prn, while
        // "ERR.TXT" skips ERR and ends as none.
        if (equal_ignoring_case(stem, entry.name) && (!has_extension || entry.extension_dropped)) {
            return entry.which;
        }
    }
    return device::none;
}

bool is_console_alias(std::string_view name) { return equal_ignoring_case(name, "USER"); }

std::string_view system_device_name(device d) {
    switch (d) {
        case device::prn: return "PRN";
        case device::lpt1: return "LPT1";
        case device::lpt2: return "LPT2";
        case device::lpt3: return "LPT3";
        case device::lpt4: return "LPT4";
        case device::com1: return "COM1";
        case device::com2: return "COM2";
        case device::com3: return "COM3";
        case device::com4: return "COM4";
        // Standard output, standard error, the null device and none have no system name here and
        // give an empty view.
        default: return {};
    }
}

}  // namespace korvan
