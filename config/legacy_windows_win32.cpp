// Windows XP has no GetTickCount64, yet the thread run-time that the
// compiler links in imports it, and a program with an import that the
// system lacks does not start at all. This file supplies the import slot
// itself: the system's function where there is one, else GetTickCount, whose
// wrap after 49.7 days no timed wait of these programs can meet.
#include <windows.h>

#include "config/kernel32_function_win32.hpp"

namespace {

ULONGLONG WINAPI tick_count64() {
    using tick_function = ULONGLONG(WINAPI*)();
    const auto system_function = korvan::kernel32_function<tick_function>("GetTickCount64");
    return system_function != nullptr ? system_function() : GetTickCount();
}

}  // namespace

// The slot the linker would otherwise fill from kernel32's import library.
extern "C" {
extern void* const tick_count64_slot __asm__("__imp__GetTickCount64@0");
void* const tick_count64_slot = reinterpret_cast<void*>(&tick_count64);
}
