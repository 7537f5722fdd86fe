// The file finder of query_file_info on Windows: FindFirstFileA.
#include <windows.h>

#include <cstring>

#include "installer/services/file_query.hpp"

namespace korvan::installer {
namespace {

// Converts a UTC file time to local time as one 64-bit count, with the high part shifted 32 bits
// above the low part. An all-zero time stays 0 instead of being moved by the zone offset, and a
// failed conversion also gives 0.
std::uint64_t local_ticks(const FILETIME& utc) {
    if (utc.dwLowDateTime == 0 && utc.dwHighDateTime == 0) return 0;
    FILETIME local;
    if (!FileTimeToLocalFileTime(&utc, &local)) return 0;
    return (static_cast<std::uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
}

class win32_finder final : public file_finder {
public:
    find_outcome find_first(const char* path, found_file& match) override {
        WIN32_FIND_DATAA data;
        const HANDLE search = FindFirstFileA(path, &data);
        // The three not-found errors become not_found; every other error is reported as failed.
        if (search == INVALID_HANDLE_VALUE) {
            switch (GetLastError()) {
                case ERROR_FILE_NOT_FOUND:
                case ERROR_PATH_NOT_FOUND:
                case ERROR_NO_MORE_FILES: return find_outcome::not_found;
                default: return find_outcome::failed;
            }
        }
        // velko never continues a search: only the latest one stays open.
        if (open_search_ != INVALID_HANDLE_VALUE) FindClose(open_search_);
        open_search_ = search;

        // Each time is converted to local time separately, so a zero time keeps 0 while the others
        // are converted.
        match.creation_time = local_ticks(data.ftCreationTime);
        match.last_write_time = local_ticks(data.ftLastWriteTime);
        match.last_access_time = local_ticks(data.ftLastAccessTime);
        match.size_low = data.nFileSizeLow;
        match.attributes = data.dwFileAttributes;
        static_assert(sizeof match.name == sizeof data.cFileName);
        std::memcpy(match.name, data.cFileName, sizeof match.name);
        // Forces a terminator at the last byte even when the copied name fills the whole buffer.
        match.name[sizeof match.name - 1] = '\0';
        // The search handle, narrowed to 32 bits, serves as the search's identifier.
        match.search_id = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(search));
        return find_outcome::found;
    }

private:
    HANDLE open_search_ = INVALID_HANDLE_VALUE;
};

}  // namespace

// One finder serves the whole process and is created on first use; its open search handle lives as
// long as it does.
file_finder& system_file_finder() {
    static win32_finder finder;
    return finder;
}

}  // namespace korvan::installer
