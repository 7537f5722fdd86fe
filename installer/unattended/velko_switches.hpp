#pragma once
// velko's switches: /S, /U, /LOG=file and /?, taken out of the arguments
// before any is handed out as a file name.
#include <optional>
#include <string>
#include <vector>

namespace korvan::installer {

struct velko_switches {
    bool unattended = false;              // /S: no window, nothing asked
    bool removal = false;                 // /U: velko's own files removed
    bool help = false;                    // /?: the box of switches, nothing else
    std::optional<std::string> log_name;  // /LOG=file; empty when nothing follows "="
};

// Removes every switch from arguments (argument 0, the program's name, is
// never one) and returns them. A switch is a whole argument in any letter
// case; "/SS", "/LOG" or "-S" stay file names. With /LOG= given twice the
// last one counts.
velko_switches take_switches(std::vector<std::string>& arguments);

// The lines that refuse a command line, empty for one that is taken. With
// /S more than one name besides the switches (the sas.exe to use), or with
// /U any name, is a path that lost its quotes ("/LOG=C:\Documents and
// Settings\x\velko.log" splits in three) rather than a choice: refused
// before anything is created. An interactive install takes its names as always.
// arguments: as take_switches left them, argument 0 first.
std::vector<std::string> names_refused(const velko_switches& switches, const std::vector<std::string>& arguments);

}  // namespace korvan::installer
