#include "installer/unattended/velko_switches.hpp"

#include <gtest/gtest.h>

#include "config/command_line.hpp"

namespace korvan::installer {
namespace {

// Command lines as the process receives them, split first as always.
TEST(velko_switches, are_taken_out_and_the_rest_keep_their_order) {
    const struct {
        const char* what;
        const char* command_line;
        bool unattended;
        bool help;
        std::optional<std::string> log_name;
        std::vector<std::string> left;
    } cases[] = {
        {"no switch", "velko.exe a\\sas.exe b", false, false, {}, {"velko.exe", "a\\sas.exe", "b"}},
        {"nothing at all", "velko.exe", false, false, {}, {"velko.exe"}},
        {"/S in any case", "velko.exe /s x /S", true, false, {}, {"velko.exe", "x"}},
        {"/? beside everything", "velko.exe /S /? /LOG=l x", true, true, "l", {"velko.exe", "x"}},
        {"/LOG quoted whole",
         "velko.exe \"/LOG=c:\\a b\\velko.log\" x",
         false,
         false,
         "c:\\a b\\velko.log",
         {"velko.exe", "x"}},
        {"/LOG quoted after =",
         "velko.exe /log=\"c:\\a b\\velko.log\"",
         false,
         false,
         "c:\\a b\\velko.log",
         {"velko.exe"}},
        {"/LOG= names no file", "velko.exe /LOG=", false, false, "", {"velko.exe"}},
        {"the last /LOG= counts", "velko.exe /LOG=a /Log=b", false, false, "b", {"velko.exe"}},
        {"switch after the path",
         "velko.exe \"C:\\Program Files\\SAS\\SAS 9.1\\sas.exe\" /S",
         true,
         false,
         {},
         {"velko.exe", "C:\\Program Files\\SAS\\SAS 9.1\\sas.exe"}},
        {"look-alikes are file names",
         "velko.exe /SS /LOG -S S /LOG:x \"/S \" //S /?x",
         false,
         false,
         {},
         {"velko.exe", "/SS", "/LOG", "-S", "S", "/LOG:x", "/S ", "//S", "/?x"}},
        {"blank and empty arguments stay", "velko.exe \"\" \" \" /S", true, false, {}, {"velko.exe", "", " "}},
        {"argument 0 is never a switch", "/S /S", true, false, {}, {"/S"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = split_command_line(c.command_line);
        const velko_switches found = take_switches(arguments);
        EXPECT_EQ(found.unattended, c.unattended);
        EXPECT_EQ(found.help, c.help);
        EXPECT_EQ(found.log_name, c.log_name);
        EXPECT_EQ(arguments, c.left);
    }
}

}  // namespace
}  // namespace korvan::installer
