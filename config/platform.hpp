#pragma once
// The operating system's side of the text-file module: one backend per
// platform (platform_win32.cpp, platform_posix.cpp). Every call returns an
// error number of the module's failure table, or 0 for success.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "devices.hpp"

namespace korvan::platform {

using handle = std::intptr_t;
inline constexpr handle no_handle = -1;

enum class access { read_write, read_only, write_only };

// Same volume and same file index: the same file, whatever its name.
struct file_identity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const file_identity&) const = default;
};

struct open_outcome {
    handle file = no_handle;
    int error = 0;
};

// The existence test: the name denotes an existing entry of the file system.
bool entry_exists(const char* name);

// Opens an existing file (existing) or creates a new, empty one that must not
// exist yet; reading and writing stay shared with other processes.
open_outcome open_file(const char* name, bool existing, access how);

// Identity of the file a name denotes, from a handle opened with no access;
// nothing when the name denotes no file that can be looked at.
std::optional<file_identity> identity_of_name(const char* name);
std::optional<file_identity> identity_of(handle file);

// The file open as file is a plain file on a disk: not a device, a pipe or
// a console, which reading could wait on.
bool is_disk_file(handle file);

// Opens a printer or serial device for writing.
open_outcome open_system_device(device d);

// Reads at most capacity bytes at the file's position; got 0 at its end.
int read_block(handle file, char* buffer, std::size_t capacity, std::size_t& got);

// Writes all n bytes at the file's position.
int write_block(handle file, const char* bytes, std::size_t n);

// Makes the file end at offset and leaves its position there. A file that
// does not reach past offset is not touched.
int cut_file(handle file, std::uint64_t offset);

int close_file(handle file);

// Writing a file whole beside it (config/replacement.cpp).

// The name a whole new content takes for the file open as file under name:
// the name itself, or the target of a symbolic link. Empty when the file is
// written in place: no plain file on a disk (a device, a pipe), or a link
// this system cannot follow.
std::string replacement_target(const char* name, handle file);

// Creates the new file path, which must not exist yet, for writing only. It
// takes the permissions of the file like where the system sets them per file
// (POSIX), and is refused when it could not keep like's owner.
open_outcome create_beside(const char* path, handle like);

// Makes the bytes written to the file durable (fsync, FlushFileBuffers).
int sync_file(handle file);

// Gives the file temporary the name target, in one step, and makes the new
// name durable. When the target holds an old file (old_file), its attributes
// and security are kept (Windows); otherwise the temporary is renamed.
int replace_file(const char* temporary, const char* target, bool old_file);

// Removes the file; a failure is left unreported (the run has failed already).
void remove_file(const char* path);

// Links and rights (config/links.cpp).

// Administrator rights. Windows: the process runs as LocalSystem, or its
// token is elevated and a member of Administrators (membership alone on a
// Windows without elevation, XP); POSIX: effective user id 0. Asked once.
bool has_administrator_rights();

// Opens the folder that holds name and keeps it: until released it cannot
// be renamed or removed (Windows: no delete sharing), so it cannot be
// swapped for a link. POSIX cannot hold a folder; its descriptor is kept.
open_outcome hold_folder(const char* name);
void release_folder(handle folder);

// The link that writing the file name would go through, as a full path: a
// symbolic link, junction or other reparse point at the folder holding name
// (a drive's root never counts) or at name itself, or name when its file
// has another hard link. Empty when there is none; a name that is not a
// file on a disk (a device, a pipe, a standard stream) has none.
std::string link_in_the_way(const char* name);

// Removes the file; 0 when removed, else the error number (not_found when
// it is not there).
int delete_file(const char* path);

// This process's number: temporaries of two runs at once never share a name.
std::uint32_t process_number();

// The system's own code (errno, GetLastError) behind the last failure this
// backend mapped to an error number: kept for tests and diagnosis, never
// shown to users.
std::uint32_t last_system_error();

}  // namespace korvan::platform
