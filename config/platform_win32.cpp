// The text-file module on 32-bit Windows.
#include <windows.h>

#include <string>
#include <string_view>

#include "config/io_error.hpp"
#include "config/kernel32_function_win32.hpp"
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

// GetFinalPathNameByHandleA, which Windows XP lacks (it has no symbolic
// links to files either); FILE_NAME_NORMALIZED | VOLUME_NAME_DOS is 0.
using final_path_function = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);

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
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        // A full path: the replacement needs the folder (Wine's finds none in
        // a name without one).
        char full[MAX_PATH];
        const DWORD n = GetFullPathNameA(name, sizeof full, full, nullptr);
        if (n == 0 || n >= sizeof full) return {};
        return std::string(full, n);
    }

    // A symbolic link keeps its link: its target is replaced.
    const auto final_path = kernel32_function<final_path_function>("GetFinalPathNameByHandleA");
    if (final_path == nullptr) return {};
    char path[MAX_PATH + 8];
    const DWORD n = final_path(h, path, sizeof path, 0);
    if (n == 0 || n >= sizeof path) return {};
    std::string_view target(path, n);
    if (target.starts_with("\\\\?\\UNC\\")) return "\\\\" + std::string(target.substr(8));
    if (target.starts_with("\\\\?\\")) target.remove_prefix(4);
    return std::string(target);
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
