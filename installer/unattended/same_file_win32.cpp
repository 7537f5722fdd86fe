// Full paths on Windows: GetFullPathNameA, in kernel32 since Windows XP.
#include <windows.h>

#include "installer/unattended/same_file.hpp"

namespace korvan::installer {

std::string full_path(const std::string& name) {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetFullPathNameA(name.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
        if (length == 0) return name;
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

}  // namespace korvan::installer
