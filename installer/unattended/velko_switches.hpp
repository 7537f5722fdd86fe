#pragma once
// velko's switches: /S, /LOG=file and /?, taken out of the arguments before
// any is handed out as a file name.
#include <optional>
#include <string>
#include <vector>

namespace korvan::installer {

struct velko_switches {
    bool unattended = false;              // /S: no window, nothing asked
    bool help = false;                    // /?: the box of switches, nothing else
    std::optional<std::string> log_name;  // /LOG=file; empty when nothing follows "="
};

// Removes every switch from arguments (argument 0, the program's name, is
// never one) and returns them. A switch is a whole argument in any letter
// case; "/SS", "/LOG" or "-S" stay file names. With /LOG= given twice the
// last one counts.
velko_switches take_switches(std::vector<std::string>& arguments);

}  // namespace korvan::installer
