/*
 * Turns names and handles into full Windows paths and splits those paths into parts; failures give
 * an empty result.
 */
#include "config/paths_win32.hpp"

#include "config/kernel32_function_win32.hpp"

namespace korvan::win32 {
namespace {

// GetFinalPathNameByHandleA, which Windows XP lacks (it has no symbolic
// links to files either); FILE_NAME_NORMALIZED | VOLUME_NAME_DOS is 0.
using final_path_function = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);

}  // namespace

std::string full_path_of(const char* name) {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(name, sizeof full, full, nullptr);
    // GetFullPathNameA returns the size it needs when the buffer is too small, so any n not below
    // the buffer's size means the path does not fit.
    if (n == 0 || n >= sizeof full) return {};
    return std::string(full, n);
}

std::string final_path_of(HANDLE h) {
    const auto final_path = kernel32_function<final_path_function>("GetFinalPathNameByHandleA");
    if (final_path == nullptr) return {};
    // The 8 extra bytes match the length of the "\\?\UNC\" prefix removed below.
    char path[MAX_PATH + 8];
    const DWORD n = final_path(h, path, sizeof path, 0);
    if (n == 0 || n >= sizeof path) return {};
    std::string_view target(path, n);
    // "\\?\UNC\server\share\f" becomes "\\server\share\f"; "\\?\C:\f" becomes "C:\f".
    if (target.starts_with("\\\\?\\UNC\\")) return "\\\\" + std::string(target.substr(8));
    if (target.starts_with("\\\\?\\")) target.remove_prefix(4);
    return std::string(target);
}

std::string_view folder_part(std::string_view full) {
    const std::size_t slash = full.find_last_of('\\');
    if (slash == std::string_view::npos) return {};
    // "C:\a.txt" gives "C:\", keeping the root's backslash; "C:\d\a.txt" gives "C:\d".
    return full.substr(0, slash == 2 && full[1] == ':' ? 3 : slash);
}

// With no backslash, npos + 1 wraps to 0, so the whole name is its leaf.
std::string_view leaf_part(std::string_view full) { return full.substr(full.find_last_of('\\') + 1); }

bool is_root(std::string_view folder) {
    if (folder.size() == 3 && folder[1] == ':') return true;
    if (!folder.starts_with("\\\\")) return false;
    const std::size_t server_end = folder.find('\\', 2);
    // "\\server" and "\\server\share" count as roots; "\\server\share\d" does not.
    return server_end == std::string_view::npos || folder.find('\\', server_end + 1) == std::string_view::npos;
}

}  // namespace korvan::win32
