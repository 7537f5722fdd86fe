#pragma once
// Whether two names reach one file, so that the log never writes over one of
// the run's own files: by the file's identity where both exist (the text-file
// module's own), otherwise by full path, letter case apart. Making a name
// full goes through a thin seam.
#include <string>
#include <string_view>

namespace korvan::installer {

// The name made whole against the current folder and drive, as the system
// would open it: on Windows without a \\?\ or \\.\ before a drive, with
// backslashes, and with the long names of the folders that exist. The name
// itself when it cannot be made so.
std::string full_path(const std::string& name);

// A Windows name spelt as GetFullPathNameA takes it: "\\?\c:\x" and
// "\\.\c:\x" as "c:\x", "\\?\UNC\server\share" as "\\server\share", each
// forward slash a backslash. Other names (a device "\\.\COM1") stay.
std::string plain_windows_name(std::string_view name);

bool same_file(std::string_view a, std::string_view b);

}  // namespace korvan::installer
