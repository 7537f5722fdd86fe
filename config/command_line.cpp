#include "config/command_line.hpp"

#include <cstddef>

namespace korvan {

namespace {

constexpr char quote = '"';
constexpr char backslash = '\\';

bool is_separator(char c) { return c == ' ' || c == '\t'; }

// Argument 0: up to the next double quote when it starts with one (the
// quotes dropped), otherwise up to the first blank or tab.
std::size_t take_program_name(std::string_view line, std::string& name) {
    std::size_t p = 0;
    if (!line.empty() && line[0] == quote) {
        ++p;
        while (p < line.size() && line[p] != quote) name += line[p++];
        if (p < line.size()) ++p;  // the closing quote
        return p;
    }
    while (p < line.size() && !is_separator(line[p])) name += line[p++];
    return p;
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> arguments(1);
    std::size_t p = take_program_name(line, arguments[0]);

    bool quoted = false;
    for (;;) {
        while (p < line.size() && is_separator(line[p])) ++p;
        if (p >= line.size()) break;

        std::string argument;
        while (p < line.size() && (quoted || !is_separator(line[p]))) {
            std::size_t slashes = 0;
            while (p < line.size() && line[p] == backslash) {
                ++slashes;
                ++p;
            }
            if (p >= line.size() || line[p] != quote) {
                argument.append(slashes, backslash);
                if (slashes == 0) argument += line[p++];
                continue;
            }
            // A double quote after the backslashes: they are halved.
            argument.append(slashes / 2, backslash);
            if (slashes % 2 == 1) {
                argument += quote;
                ++p;
            } else if (quoted && p + 1 < line.size() && line[p + 1] == quote) {
                argument += quote;  // two in quoted text: one, and quoting ends
                quoted = false;
                p += 2;
            } else {
                quoted = !quoted;
                ++p;
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace korvan
