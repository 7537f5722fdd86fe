/*
 * Checks match_device_name against a table of names and the device each must map to. The rows show
 * that case is ignored and that some names share a device: USER with CON, and AUX and LINE with
 * COM1. Only some names keep their device with an extension. A path, a second dot, a leading blank
 * or a port number past 4 gives device::none.
 */
#include <gtest/gtest.h>

#include "config/devices.hpp"

namespace korvan {
namespace {

TEST(device_names, matching_rules) {
    // One name and the device it must map to.
    struct row {
        const char* name;
        device expected;
    };
    const row rows[] = {
        {"CON", device::standard_output},
        {"con", device::standard_output},
        {"Con", device::standard_output},
        {"USER", device::standard_output},
        {"user", device::standard_output},
        {"CON.TXT", device::standard_output},
        {"ERR", device::standard_error},
        {"NUL", device::null},
        {"nul.cfg", device::null},
        {"PRN", device::prn},
        {"PRN.TXT", device::prn},
        {"LPT1", device::lpt1},
        {"lpt4.x", device::lpt4},
        {"COM1", device::com1},
        {"COM4", device::com4},
        {"AUX", device::com1},
        {"aux.dat", device::com1},
        {"LINE", device::com1},
        // Ordinary files: these names with an extension, other names, paths.
        {"ERR.TXT", device::none},
        {"USER.TXT", device::none},
        {"LINE.TXT", device::none},
        {"LPT5", device::none},
        {"COM5", device::none},
        {"CONSOLE", device::none},
        {"c:\\temp\\nul", device::none},
        {"dir\\con.txt", device::none},
        {"NUL.a.b", device::none},
        {" CON", device::none},
        {"", device::none},
    };
    // The name goes into the message, so each row that fails is named.
    for (const auto& r : rows) EXPECT_EQ(match_device_name(r.name), r.expected) << r.name;
}

}  // namespace
}  // namespace korvan
