#pragma once
// query_file_info: does a path name an existing file, and how does the file
// system spell its name. The search itself goes through a thin seam, so that
// everything but the system call is the same on every platform.
#include <cstdint>
#include <string_view>

#include "installer/dialogue/dialog_services.hpp"

namespace korvan::installer {

// One match of a search, times already in local time.
struct found_file {
    // 100-nanosecond ticks since 1 January 1601; 0 when the file system gives none.
    std::uint64_t creation_time = 0;
    std::uint64_t last_write_time = 0;
    std::uint64_t last_access_time = 0;
    std::uint32_t size_low = 0;
    std::uint32_t attributes = 0;
    char name[260] = {};         // zero-terminated
    std::int32_t search_id = 0;  // identifies the open search
};

enum class find_outcome { found, not_found, failed };

class file_finder {
public:
    virtual ~file_finder() = default;
    // Starts a search for path (a file, a folder or a wildcard pattern).
    // not_found: no such file, folder or drive; failed: anything else.
    virtual find_outcome find_first(const char* path, found_file& match) = 0;
};

// The system's finder (FindFirstFileA on Windows).
file_finder& system_file_finder();

// Seconds since 1 January 1970 00:00 of a local file time; -1 for none or
// for a time that does not fit.
std::int32_t seconds_since_1970(std::uint64_t local_ticks);

// Any search_handle starts a new search; velko always passes -1.
std::int32_t query_file_info(file_finder& finder, std::string_view path, file_info& info, std::int32_t& search_handle);

}  // namespace korvan::installer
