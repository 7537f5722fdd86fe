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
        bool removal = false;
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
        {"/U in any case", "velko.exe /u /S /U", true, false, {}, {"velko.exe"}, true},
        {"/U look-alikes", "velko.exe /UU -U \"/U \"", false, false, {}, {"velko.exe", "/UU", "-U", "/U "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = split_command_line(c.command_line);
        const velko_switches found = take_switches(arguments);
        EXPECT_EQ(found.unattended, c.unattended);
        EXPECT_EQ(found.help, c.help);
        EXPECT_EQ(found.removal, c.removal);
        EXPECT_EQ(found.log_name, c.log_name);
        EXPECT_EQ(arguments, c.left);
    }
}

// An unquoted path splits at its blanks: /S takes one name at most, /U none,
// and the rest is refused with a word about quotes. Interactively the
// install takes its names as always.
TEST(velko_switches, an_unattended_or_removal_run_refuses_names_it_cannot_take) {
    const std::string quotes =
        "a path with blanks needs double quotes around it, as in \"/LOG=C:\\Documents and Settings\\x\\velko.log\"";
    const struct {
        const char* what;
        const char* command_line;
        std::vector<std::string> refused;
    } cases[] = {
        {"/S and the log's path unquoted",
         "velko.exe /S /LOG=C:\\Documents and Settings\\x\\velko.log",
         {"/S takes at most one name besides its switches, the sas.exe to use; found: \"and\", "
          "\"Settings\\x\\velko.log\"",
          quotes}},
        {"/S and sas.exe's path unquoted",
         "velko.exe /S C:\\Program Files\\SAS\\SAS 9.1\\sas.exe",
         {"/S takes at most one name besides its switches, the sas.exe to use; found: \"C:\\Program\", "
          "\"Files\\SAS\\SAS\", \"9.1\\sas.exe\"",
          quotes}},
        {"/S and one name", "velko.exe /S \"C:\\Program Files\\SAS\\SAS 9.1\\sas.exe\" \"/LOG=c:\\a b\\l\"", {}},
        {"/S alone", "velko.exe /S", {}},
        {"/U and a name", "velko.exe /U /S x", {"/U takes no name besides its switches; found: \"x\"", quotes}},
        {"/U interactively and a name",
         "velko.exe /U x",
         {"/U takes no name besides its switches; found: \"x\"", quotes}},
        {"/U alone", "velko.exe /U \"/LOG=c:\\a b\\l\"", {}},
        {"interactively, names as always", "velko.exe /LOG=C:\\Documents and Settings\\x\\velko.log", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = split_command_line(c.command_line);
        const velko_switches found = take_switches(arguments);
        EXPECT_EQ(names_refused(found, arguments), c.refused);
    }
}

}  // namespace
}  // namespace korvan::installer
