// The text-file module on 32-bit Windows.
#include <windows.h>

#include <string>
#include <string_view>

#include "config/io_error.hpp"
#include "config/paths_win32.hpp"
#include "config/platform.hpp"
#include "config/standard_streams.hpp"

namespace korvan {
namespace platform {
namespace {

constexpr DWORD share_both = FILE_SHARE_READ | FILE_SHARE_WRITE;

// A replacement another process holds up for a moment (a virus scanner, a
// second run closing the same file) is tried this often, this far apart.
constexpr int replace_tries = 20;
constexpr DWORD replace_pause_ms = 50;

using win32::final_path_of;
using win32::folder_part;
using win32::full_path_of;
using win32::is_root;
using win32::leaf_part;

HANDLE as_handle(handle h) { return reinterpret_cast<HANDLE>(h); }
handle from_handle(HANDLE h) { return reinterpret_cast<handle>(h); }

DWORD last_code = 0;

int open_error(DWORD e) {
    last_code = e;
    switch (e) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_NOT_READY:
        case ERROR_BAD_UNIT: return error_number::not_found;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_NETWORK_ACCESS_DENIED: return error_number::access_refused;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return error_number::file_exists;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
        case ERROR_INVALID_FUNCTION: return error_number::invalid_request;
        case ERROR_TOO_MANY_OPEN_FILES: return error_number::too_many_files;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return error_number::disk_full;
        default: return error_number::access_refused;
    }
}

int write_error(DWORD e) {
    last_code = e;
    return (e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL) ? error_number::disk_full
                                                                 : error_number::write_refused;
}

DWORD rights_for(access how) {
    switch (how) {
        case access::read_write: return GENERIC_READ | GENERIC_WRITE;
        case access::read_only: return GENERIC_READ;
        case access::write_only: return GENERIC_WRITE;
    }
    return GENERIC_READ | GENERIC_WRITE;
}

bool same_path(std::string_view a, std::string_view b) {
    return lstrcmpiA(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::optional<file_identity> identity_from(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(h, &info)) return std::nullopt;
    return file_identity{info.dwVolumeSerialNumber,
                         (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::uint32_t last_system_error() { return last_code; }

bool entry_exists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

open_outcome open_file(const char* name, bool existing, access how) {
    const HANDLE h = CreateFileA(name, rights_for(how), share_both, nullptr, existing ? OPEN_EXISTING : CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {no_handle, open_error(GetLastError())};
    return {from_handle(h), 0};
}

std::optional<file_identity> identity_of_name(const char* name) {
    const HANDLE h =
        CreateFileA(name, 0, share_both | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    auto id = identity_from(h);
    CloseHandle(h);
    return id;
}

std::optional<file_identity> identity_of(handle file) { return identity_from(as_handle(file)); }

bool is_disk_file(handle file) { return GetFileType(as_handle(file)) == FILE_TYPE_DISK; }

open_outcome open_system_device(device d) {
    const std::string_view name = system_device_name(d);
    if (name.empty()) return {no_handle, error_number::invalid_request};
    const std::string path(name);
    const HANDLE h =
        CreateFileA(path.c_str(), GENERIC_WRITE, share_both, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {no_handle, open_error(GetLastError())};
    return {from_handle(h), 0};
}

int read_block(handle file, char* buffer, std::size_t capacity, std::size_t& got) {
    DWORD n = 0;
    if (!ReadFile(as_handle(file), buffer, static_cast<DWORD>(capacity), &n, nullptr)) {
        if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF) {
            got = 0;
            return 0;
        }
        last_code = GetLastError();
        return error_number::read_failed;
    }
    got = n;
    return 0;
}

int write_block(handle file, const char* bytes, std::size_t n) {
    while (n > 0) {
        DWORD done = 0;
        if (!WriteFile(as_handle(file), bytes, static_cast<DWORD>(n), &done, nullptr)) {
            return write_error(GetLastError());
        }
        if (done == 0) return error_number::disk_full;
        bytes += done;
        n -= done;
    }
    return 0;
}

int cut_file(handle file, std::uint64_t offset) {
    const HANDLE h = as_handle(file);
    if (GetFileType(h) != FILE_TYPE_DISK) return 0;
    DWORD high = 0;
    const DWORD low = GetFileSize(h, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return error_number::write_refused;
    const std::uint64_t size = (static_cast<std::uint64_t>(high) << 32) | low;
    LONG move_high = static_cast<LONG>(offset >> 32);
    if (SetFilePointer(h, static_cast<LONG>(offset & 0xFFFFFFFFu), &move_high, FILE_BEGIN) ==
            INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR) {
        return write_error(GetLastError());
    }
    if (size > offset && !SetEndOfFile(h)) return write_error(GetLastError());
    return 0;
}

int close_file(handle file) { return CloseHandle(as_handle(file)) ? 0 : write_error(GetLastError()); }

std::string replacement_target(const char* name, handle file) {
    const HANDLE h = as_handle(file);
    // Devices and pipes are written as they are; so is a file with other hard
    // links, and a name with a stream after the file's name ("a.cfg:s").
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) || info.nNumberOfLinks != 1)
        return {};
    const std::string_view named(name);
    if (named.find(':', 2) != std::string_view::npos) return {};
    const DWORD attributes = GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    // A symbolic link keeps its link: its target is replaced. The file's own
    // path is asked for every file, since Wine shows a link to a file as a
    // plain file; renamed over, that link would lose its target.
    if (std::string target = final_path_of(h); !target.empty()) return target;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return {};
    // A full path: the replacement needs the folder (Wine's finds none in a
    // name without one).
    return full_path_of(name);
}

open_outcome create_beside(const char* path, handle) {
    // Its attributes and security come from the file it replaces, at the close.
    const HANDLE h =
        CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {no_handle, open_error(GetLastError())};
    return {from_handle(h), 0};
}

int sync_file(handle file) { return FlushFileBuffers(as_handle(file)) ? 0 : write_error(GetLastError()); }

int replace_file(const char* temporary, const char* target, bool old_file) {
    constexpr DWORD rename_flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    for (int attempt = 1;; ++attempt) {
        if (!old_file) {
            if (MoveFileExA(temporary, target, rename_flags)) return 0;
        } else if (ReplaceFileA(target, temporary, nullptr, 0, nullptr, nullptr)) {
            return 0;
        }
        DWORD e = GetLastError();
        // The old file went meanwhile, or its file system cannot replace
        // (some network shares): the temporary is renamed.
        if (old_file && (e == ERROR_FILE_NOT_FOUND || e == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
                         e == ERROR_NOT_SUPPORTED || e == ERROR_INVALID_FUNCTION || e == ERROR_INVALID_PARAMETER)) {
            if (MoveFileExA(temporary, target, rename_flags)) return 0;
            e = GetLastError();
        }
        const bool held = e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION || e == ERROR_ACCESS_DENIED ||
                          e == ERROR_UNABLE_TO_REMOVE_REPLACED || e == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
        if (!held || attempt == replace_tries) return write_error(e);
        Sleep(replace_pause_ms);
    }
}

void remove_file(const char* path) { DeleteFileA(path); }

int delete_file(const char* path) { return DeleteFileA(path) ? 0 : open_error(GetLastError()); }

open_outcome hold_folder(const char* name) {
    const std::string full = full_path_of(name);
    const std::string folder(folder_part(full));
    if (folder.empty()) return {no_handle, error_number::invalid_request};
    // Listing is an access that sharing binds: without delete sharing no one
    // may rename or remove the folder meanwhile. The folder itself is held,
    // not what a link there names.
    const HANDLE h = CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY, share_both, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // A missing folder is, for the file inside it, a path not found.
        const DWORD code = GetLastError();
        return {no_handle, open_error(code == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : code)};
    }
    return {from_handle(h), 0};
}

void release_folder(handle folder) { CloseHandle(as_handle(folder)); }

std::string link_in_the_way(const char* name) {
    const std::string full = full_path_of(name);
    const std::string folder(folder_part(full));
    if (folder.empty()) return {};
    const DWORD folder_attributes = GetFileAttributesA(folder.c_str());
    if (!is_root(folder) && folder_attributes != INVALID_FILE_ATTRIBUTES &&
        (folder_attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return folder;
    const DWORD attributes = GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {};
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return full;

    const HANDLE file = CreateFileA(full.c_str(), 0, share_all, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info;
    const bool on_disk = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info);
    std::string file_path = on_disk ? final_path_of(file) : std::string();
    CloseHandle(file);
    if (!on_disk) return {};
    if (info.nNumberOfLinks > 1) return full;
    // Wine shows a symbolic link to a file as a plain file: the file's own
    // path then leads out of the folder, or to another name in it. A stream
    // ("a.cfg:s") is compared by its file's name.
    if (file_path.empty()) return {};
    const HANDLE held =
        CreateFileA(folder.c_str(), 0, share_all, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (held == INVALID_HANDLE_VALUE) return {};
    const std::string folder_path = final_path_of(held);
    CloseHandle(held);
    char long_name[MAX_PATH];
    const DWORD n = GetLongPathNameA(full.c_str(), long_name, sizeof long_name);
    std::string_view leaf = n > 0 && n < sizeof long_name ? leaf_part({long_name, n}) : leaf_part(full);
    leaf = leaf.substr(0, leaf.find(':'));
    const std::string_view file_view(file_path);
    std::string_view file_leaf = leaf_part(file_view);
    file_leaf = file_leaf.substr(0, file_leaf.find(':'));
    if (folder_path.empty() || (same_path(folder_part(file_view), folder_path) && same_path(file_leaf, leaf)))
        return {};
    return full;
}

std::uint32_t process_number() { return GetCurrentProcessId(); }

}  // namespace platform

namespace {

// The handles the process was started with, as raw bytes. A console is read
// a line at a time; a file or a pipe a byte at a time by the caller.
class win32_streams final : public standard_streams {
public:
    input_kind input() override {
        const HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
        if (h == nullptr || h == INVALID_HANDLE_VALUE) return input_kind::absent;
        const DWORD type = GetFileType(h);
        if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return input_kind::absent;
        DWORD mode = 0;
        // A character device that is no console (the null device) yields nothing.
        if (type == FILE_TYPE_CHAR) return GetConsoleMode(h, &mode) ? input_kind::console : input_kind::absent;
        return input_kind::file_or_pipe;
    }

    long read_input(char* buffer, std::size_t capacity) override {
        DWORD n = 0;
        if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, static_cast<DWORD>(capacity), &n, nullptr)) {
            const DWORD e = GetLastError();
            return (e == ERROR_BROKEN_PIPE || e == ERROR_HANDLE_EOF) ? 0 : -1;
        }
        return static_cast<long>(n);
    }

    int write(output_stream to, std::string_view bytes) override {
        return write_all(to == output_stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, bytes);
    }

private:
    static int write_all(DWORD which, std::string_view bytes) {
        const HANDLE h = GetStdHandle(which);
        if (h == nullptr || h == INVALID_HANDLE_VALUE) return 0;  // no such stream: lost
        while (!bytes.empty()) {
            DWORD done = 0;
            if (!WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)) {
                const DWORD e = GetLastError();
                // A stream that is not really there, or a pipe whose reader
                // has gone, loses what is written, silently.
                if (e == ERROR_INVALID_HANDLE || e == ERROR_BROKEN_PIPE || e == ERROR_NO_DATA) return 0;
                return platform::write_error(e);
            }
            if (done == 0) return error_number::disk_full;
            bytes.remove_prefix(done);
        }
        return 0;
    }
};

}  // namespace

standard_streams& process_streams() {
    static win32_streams streams;
    return streams;
}

}  // namespace korvan
