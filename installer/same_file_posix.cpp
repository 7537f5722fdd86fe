// File identity and full paths on POSIX systems: stat, and the current folder.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "installer/same_file.hpp"

namespace korvan::installer {

std::optional<file_identity> identity_of(const std::string& name) {
    struct stat status;
    if (stat(name.c_str(), &status) != 0) return std::nullopt;
    return file_identity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::string full_path(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return name;
    return std::string(folder) + "/" + name;
}

}  // namespace korvan::installer
