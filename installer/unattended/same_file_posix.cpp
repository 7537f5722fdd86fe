// Full paths on POSIX systems: the name against the current folder.
#include <unistd.h>

#include <climits>

#include "installer/unattended/same_file.hpp"

namespace korvan::installer {

std::string full_path(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return name;
    return std::string(folder) + "/" + name;
}

}  // namespace korvan::installer
