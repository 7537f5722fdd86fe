// A DLL as someone would plant it beside a program: when a process loads it,
// it leaves the file planted.mark in its own folder. Tests only.
#include <windows.h>

namespace {

char mark_path[MAX_PATH + 16];

void leave_mark(HINSTANCE self) {
    const DWORD n = GetModuleFileNameA(self, mark_path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    DWORD folder_end = n;
    while (folder_end > 0 && mark_path[folder_end - 1] != '\\') --folder_end;
    lstrcpyA(mark_path + folder_end, "planted.mark");
    const HANDLE mark =
        CreateFileA(mark_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) leave_mark(self);
    return TRUE;
}
