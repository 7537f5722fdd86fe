/*
 * Splits velko's switches out of the command-line arguments and checks the file names that remain.
 * take_switches passes each argument after the program's name to take, which compares it with the
 * switch texts in any letter case and records a match in a velko_switches. An argument take does
 * not match is kept, in its original order, as a file name. names_refused then counts those names
 * against what /S or /U allows and builds the refusal lines.
 */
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
    } else if (equal_ignoring_case(argument, removal_switch)) {
        found.removal = true;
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
        // Argument 0 is never passed to take, so the program's name is kept even if it looks like
        // a switch.
        if (i == 0 || !take(arguments[i], found)) kept.push_back(std::move(arguments[i]));
    }
    arguments = std::move(kept);
    return found;
}

std::vector<std::string> names_refused(const velko_switches& switches, const std::vector<std::string>& arguments) {
    // Counts names without argument 0. For example, /S with {velko, a, b} gives names 2 >
    // names_taken 1, so it is refused. With /U, names_taken is 0, so a single name is refused.
    const std::size_t names = arguments.empty() ? 0 : arguments.size() - 1;
    const std::size_t names_taken = switches.removal ? 0 : 1;
    if (!(switches.unattended || switches.removal) || names <= names_taken) return {};
    std::string line(switches.removal ? removal_names_refused : unattended_names_refused);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (i > 1) line += refused_name_separator;
        line += refused_name_quote;
        line += arguments[i];
        line += refused_name_quote;
    }
    return {line, std::string(blanks_need_quotes)};
}

}  // namespace korvan::installer
