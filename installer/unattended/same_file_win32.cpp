// Full paths on Windows: GetFullPathNameA and GetLongPathNameA, in kernel32
// since Windows XP.
#include <windows.h>

#include "installer/unattended/same_file.hpp"

namespace korvan::installer {
namespace {

// The path with every short (8.3) name of an existing part made long; the
// path itself when the system cannot tell.
std::string long_path(const std::string& path) {
    std::string long_name(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetLongPathNameA(path.c_str(), long_name.data(), static_cast<DWORD>(long_name.size()));
        if (length == 0) return path;
        if (length < long_name.size()) {
            long_name.resize(length);
            return long_name;
        }
        long_name.resize(length);
    }
}

}  // namespace

std::string full_path(const std::string& name) {
    const std::string plain = plain_windows_name(name);
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetFullPathNameA(plain.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
        if (length == 0) return name;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length);
    }
    // A file that does not exist yet has no short name; its folder may.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return long_path(path);
    const std::size_t slash = path.find_last_of('\\');
    // A file at a drive's root (c:\x.log) has no folder to make long.
    if (slash == std::string::npos || slash <= 2) return path;
    return long_path(path.substr(0, slash)) + path.substr(slash);
}

}  // namespace korvan::installer
