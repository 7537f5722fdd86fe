/*
 * With administrator rights, refuses outputs that would be written or removed through a link, and
 * holds the output's folder so it stays put between the check and the file operation; without
 * those rights, remove_output only deletes and the other calls do nothing.
 */
#include "config/links.hpp"

#include <string>

namespace korvan {

std::string output_link_in_the_way(std::string_view name) {
    if (!platform::has_administrator_rights()) return {};
    // The copy gives the backend a zero-terminated name.
    return platform::link_in_the_way(std::string(name).c_str());
}

void refuse_output_through_link(std::string_view name, io_operation operation) {
    std::string link = output_link_in_the_way(name);
    if (link.empty()) return;
    fatal_io_failure(io_failure{error_number::invalid_request, operation, std::string(name), 0, std::move(link)});
}

folder_hold& folder_hold::operator=(folder_hold&& other) noexcept {
    if (this != &other) {
        release();
        // The own handle is released first, then the other's is taken and left at no_handle, so
        // each handle is released once.
        folder_ = std::exchange(other.folder_, platform::no_handle);
    }
    return *this;
}

void folder_hold::release() {
    // exchange clears the field before the release, so a second call or the destructor finds
    // nothing left to release.
    if (folder_ != platform::no_handle) platform::release_folder(std::exchange(folder_, platform::no_handle));
}

folder_hold hold_output_folder(std::string_view name, io_operation operation) {
    if (!platform::has_administrator_rights()) return {};
    const std::string path(name);
    const platform::open_outcome held = platform::hold_folder(path.c_str());
    if (held.error != 0) fatal_io_error(held.error, operation, name, platform::last_system_error());
    return folder_hold(held.file);
}

void remove_output(std::string_view name) {
    const std::string path(name);
    folder_hold folder;
    if (platform::has_administrator_rights()) {
        const platform::open_outcome held = platform::hold_folder(path.c_str());
        if (held.error == error_number::not_found) return;  // no folder, no file
        if (held.error != 0) fatal_io_error(held.error, io_operation::removing, name, platform::last_system_error());
        folder = folder_hold(held.file);
        // The link is checked only once the folder is held, so it cannot be swapped in between the
        // check and the delete; the hold lasts until the function returns.
        refuse_output_through_link(name, io_operation::removing);
    }
    const int error = platform::delete_file(path.c_str());
    if (error != 0 && error != error_number::not_found) {
        fatal_io_error(error, io_operation::removing, name, platform::last_system_error());
    }
}

}  // namespace korvan
