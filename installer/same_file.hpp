#pragma once
// Whether two names reach one file, so that the log never writes over one of
// the run's own files: by the file's identity where both exist, otherwise by
// full path, letter case apart. The system's part goes through a thin seam.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::installer {

// What tells one existing file from every other on the machine.
struct file_identity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool operator==(const file_identity&) const = default;
};

// The identity of an existing file or folder; nothing when there is none.
std::optional<file_identity> identity_of(const std::string& name);

// The name made whole against the current folder and drive, as the system
// would open it; the name itself when it cannot be made so.
std::string full_path(const std::string& name);

bool same_file(std::string_view a, std::string_view b);

}  // namespace korvan::installer
