// The DLL search kept in the system folder, through functions looked up at
// run time: neither is in Windows XP's kernel32 as first shipped.
#include <windows.h>

#include "config/dll_search.hpp"
#include "config/kernel32_function_win32.hpp"

namespace korvan {

namespace {

// LOAD_LIBRARY_SEARCH_SYSTEM32, which the XP headers do not define.
constexpr DWORD search_system32 = 0x00000800;

using set_default_dll_directories = BOOL(WINAPI*)(DWORD);
using set_dll_directory = BOOL(WINAPI*)(LPCSTR);

}  // namespace

void keep_dll_search_in_system_folder() {
    const auto set_default = kernel32_function<set_default_dll_directories>("SetDefaultDllDirectories");
    if (set_default != nullptr && set_default(search_system32)) return;
    if (const auto set_directory = kernel32_function<set_dll_directory>("SetDllDirectoryA")) set_directory("");
}

}  // namespace korvan
