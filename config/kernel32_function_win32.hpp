#pragma once
// Functions of kernel32 that Windows XP lacks, looked up at run time: a
// program that imports a function the system lacks does not start at all.
#include <windows.h>

namespace korvan {

// The named function of this system's kernel32, or nullptr where it has none.
template <typename function>
function kernel32_function(const char* name) {
    return reinterpret_cast<function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

}  // namespace korvan
