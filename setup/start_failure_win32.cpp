// The one window quorvel may show. USER32 is loaded only here, so the
// program does not import it, and from the system folder by its full path.
#include <windows.h>

#include "setup/program.hpp"
#include "setup/setup_texts.hpp"

namespace korvan::setup {

namespace {

// Static: there may be no memory to take.
char program_path[MAX_PATH + 1];
char message[MAX_PATH + 256];
char caption[32];
char user32_path[MAX_PATH + 16];

constexpr std::string_view user32_name = "\\user32.dll";

using message_box_a = int(WINAPI*)(HWND, LPCSTR, LPCSTR, UINT);

}  // namespace

void fail_start(std::string_view reason) {
    const DWORD n = GetModuleFileNameA(nullptr, program_path, MAX_PATH);
    compose_start_failure(message, {program_path, n <= MAX_PATH ? n : 0}, reason);
    start_failure_caption.copy(caption, sizeof caption - 1);

    const UINT folder = GetSystemDirectoryA(user32_path, MAX_PATH);
    HMODULE user32 = nullptr;
    if (folder > 0 && folder < MAX_PATH) {
        user32_name.copy(user32_path + folder, user32_name.size());  // the rest is zero bytes
        user32 = LoadLibraryA(user32_path);
    }
    if (user32) {
        auto box = reinterpret_cast<message_box_a>(reinterpret_cast<void*>(GetProcAddress(user32, "MessageBoxA")));
        if (box) box(nullptr, message, caption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
    ExitProcess(status_not_started);
}

}  // namespace korvan::setup
