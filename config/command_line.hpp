#pragma once
// The process's arguments, argument 0 being the program's name.
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

// Splits a raw Windows command line into its arguments.
std::vector<std::string> split_command_line(std::string_view command_line);

}  // namespace korvan
