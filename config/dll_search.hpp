#pragma once
// Where a program of ours lets Windows look for a DLL loaded by bare name.

namespace korvan {

// Keeps the search for DLLs in the system folder, so that no DLL lying
// beside the program or in the current folder (a downloads folder, a share)
// is ever loaded: SetDefaultDllDirectories where the system has it, else
// SetDllDirectoryA(""), which takes only the current folder out (Windows XP).
// Both are looked up at run time, so the programs still start on Windows XP.
// Each program's entry calls it first.
void keep_dll_search_in_system_folder();

}  // namespace korvan
