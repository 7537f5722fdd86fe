#include "installer/unattended/velko_switches.hpp"

#include <string_view>

#include "config/text_field.hpp"
#include "installer/dialogue/velko_texts.hpp"

namespace korvan::installer {
namespace {

// Takes one argument as a switch into found; false for a file name.
bool take(std::string_view argument, velko_switches& found) {
    if (equal_ignoring_case(argument, unattended_switch)) {
        found.unattended = true;
    } else if (equal_ignoring_case(argument, help_switch)) {
        found.help = true;
    } else if (equal_ignoring_case(argument.substr(0, log_switch.size()), log_switch)) {
        found.log_name = std::string(argument.substr(log_switch.size()));
    } else {
        return false;
    }
    return true;
}

}  // namespace

velko_switches take_switches(std::vector<std::string>& arguments) {
    velko_switches found;
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i == 0 || !take(arguments[i], found)) kept.push_back(std::move(arguments[i]));
    }
    arguments = std::move(kept);
    return found;
}

}  // namespace korvan::installer
