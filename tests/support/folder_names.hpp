#pragma once
// What a test's folder holds after a run: every name in it, so that a file
// left beside the outputs (a temporary, a name cut short) shows.
#include <filesystem>
#include <set>
#include <string>

namespace korvan::testing {

// The names of the folder's entries, sorted.
inline std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace korvan::testing
