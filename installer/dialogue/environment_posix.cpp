// The process's environment on POSIX systems: getenv.
#include <cstdlib>
#include <string>

#include "installer/dialogue/sas_places.hpp"

namespace korvan::installer {

std::optional<std::string> process_environment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace korvan::installer
