#pragma once
// Paths as Windows gives them: a name made full, the path a handle's file
// really has, and the parts of a full path. Used by the text-file module's
// backend and by velko's reading of owners and access lists.
#include <windows.h>

#include <string>
#include <string_view>

namespace korvan::win32 {

// The full path of a name; empty when it has none within MAX_PATH.
std::string full_path_of(const char* name);

// The path of the file or folder open as h, every link followed, without
// the "\\?\" prefix; empty on Windows XP, which cannot tell, or when the
// system cannot.
std::string final_path_of(HANDLE h);

// The folder part of a full path, without its last backslash unless it is a
// root ("C:\"); empty when it has no backslash. And the last part, after it.
std::string_view folder_part(std::string_view full);
std::string_view leaf_part(std::string_view full);

// A drive's root ("C:\") or a share's ("\\server\share"): nothing holds it.
bool is_root(std::string_view folder);

}  // namespace korvan::win32
