#include "config/replacement.hpp"

#include <string>
#include <utility>

#include "config/io_error.hpp"

namespace korvan {
namespace {

// Names a leftover of an earlier process with the same number may hold
// already; the next count is tried.
constexpr int name_tries = 100;

int temporaries_made = 0;

std::string temporary_name(const std::string& target) {
    std::string name = target;
    name += temporary_mark;
    name += std::to_string(platform::process_number());
    name += '-';
    name += std::to_string(++temporaries_made);
    name += temporary_ending;
    return name;
}

}  // namespace

int begin_replacement(const char* name, platform::handle original, replacement& r) {
    r = {};
    std::string target = platform::replacement_target(name, original);
    if (target.empty()) return 0;
    for (int i = 0; i < name_tries; ++i) {
        std::string temporary = temporary_name(target);
        const auto made = platform::create_beside(temporary.c_str(), original);
        if (made.error == 0) {
            r.file = made.file;
            r.temporary = std::move(temporary);
            r.target = std::move(target);
            return 0;
        }
        if (made.error == error_number::disk_full) return made.error;
        if (made.error != error_number::file_exists) return 0;  // no new file here: written in place
    }
    return 0;
}

int seal_replacement(replacement& r) {
    if (r.file == platform::no_handle) return 0;
    const int sync_error = platform::sync_file(r.file);
    const int close_error = platform::close_file(std::exchange(r.file, platform::no_handle));
    return sync_error != 0 ? sync_error : close_error;
}

int commit_replacement(replacement& r, bool old_file) {
    const int error = platform::replace_file(r.temporary.c_str(), r.target.c_str(), old_file);
    // A temporary that failed to take the name goes, unless the file itself
    // is gone meanwhile and the temporary holds the only whole content.
    if (error != 0 && platform::entry_exists(r.target.c_str())) platform::remove_file(r.temporary.c_str());
    r.temporary.clear();
    return error;
}

void abandon_replacement(replacement& r) {
    if (r.file != platform::no_handle) platform::close_file(std::exchange(r.file, platform::no_handle));
    if (!r.temporary.empty()) platform::remove_file(r.temporary.c_str());
    r.temporary.clear();
}

}  // namespace korvan
