#pragma once
// The links tests/with-links.sh made for a test, in the folder it names in
// KORVAN_LINKS: Wine makes no symbolic link itself.
#include <cstdlib>
#include <filesystem>

#include "file_bytes.hpp"

namespace korvan::testing {

struct staged_links {
    std::filesystem::path folder;

    std::filesystem::path real() const { return folder / "real"; }  // a plain folder
    std::filesystem::path target() const { return real() / "target.cfg"; }
    std::filesystem::path linked_folder() const { return folder / "linked-folder"; }  // -> real
    std::filesystem::path linked_file() const { return folder / "linked-file.cfg"; }  // -> real/target.cfg
};

// The staged links; an empty folder when the test runs without its wrapper.
inline staged_links links_made_for_the_test() {
    const char* folder = std::getenv("KORVAN_LINKS");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

}  // namespace korvan::testing
