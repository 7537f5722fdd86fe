#include "config/command_line.hpp"

namespace korvan {

std::vector<std::string> split_command_line(std::string_view) { return {}; }

}  // namespace korvan
