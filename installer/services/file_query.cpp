/*
 * Tells whether a path names an existing file and fills a file_info from the first match of the
 * finder's search. Trailing blanks are cut and the path is copied into a zero-terminated string. A
 * match's local times become seconds since 1970. A miss clears the info and puts the reason,
 * search_not_found or search_failed, in search_handle, and the call returns 0.
 */
#include "installer/services/file_query.hpp"

#include <cstring>
#include <new>
#include <string>

#include "config/text_field.hpp"

namespace korvan::installer {
namespace {

constexpr std::uint64_t ticks_per_second = 10'000'000;
constexpr std::uint64_t seconds_1601_to_1970 = 11'644'473'600;
constexpr std::uint32_t attribute_normal = 0x80;

void fill(file_info& info, const found_file& match) {
    info.creation_time = seconds_since_1970(match.creation_time);
    info.last_write_time = seconds_since_1970(match.last_write_time);
    info.last_access_time = seconds_since_1970(match.last_access_time);
    info.file_length = static_cast<std::int32_t>(match.size_low);
    // A match whose attributes are exactly attribute_normal reports 0; any other set keeps only
    // its low 16 bits.
    const std::uint32_t attributes = match.attributes == attribute_normal ? 0 : match.attributes;
    info.attributes = static_cast<std::int16_t>(attributes & 0xFFFF);
    info.name = std::string_view(match.name, strnlen(match.name, sizeof match.name));
}

std::int32_t nothing(file_info& info, std::int32_t& search_handle, std::int32_t why) {
    info.clear();
    search_handle = why;
    return 0;
}

}  // namespace

std::int32_t seconds_since_1970(std::uint64_t local_ticks) {
    if (local_ticks == 0) return -1;
    // Example: 116444736000000000 ticks give 11644473600 seconds, and subtracting the offset
    // leaves 0.
    const auto seconds =
        static_cast<std::int64_t>(local_ticks / ticks_per_second) - static_cast<std::int64_t>(seconds_1601_to_1970);
    if (seconds < INT32_MIN || seconds > INT32_MAX) return -1;
    return static_cast<std::int32_t>(seconds);
}

std::int32_t query_file_info(file_finder& finder, std::string_view path, file_info& info, std::int32_t& search_handle) {
    // Trailing blanks go, leading blanks belong to the path.
    path = without_trailing_blanks(path);
    if (path.empty()) return nothing(info, search_handle, search_not_found);

    std::string path_copy;
    try {
        path_copy.assign(path);
    } catch (const std::bad_alloc&) {
        return nothing(info, search_handle, search_failed);
    }

    found_file match;
    find_outcome outcome = finder.find_first(path_copy.c_str(), match);
    // A failed search is tried once more; a not_found answer is final.
    if (outcome == find_outcome::failed) outcome = finder.find_first(path_copy.c_str(), match);

    switch (outcome) {
        case find_outcome::found:
            fill(info, match);
            search_handle = match.search_id;
            // Returns the length of the name as the file system spells it, bounded by the name
            // array's size.
            return static_cast<std::int32_t>(strnlen(match.name, sizeof match.name));
        case find_outcome::not_found: return nothing(info, search_handle, search_not_found);
        case find_outcome::failed: break;
    }
    return nothing(info, search_handle, search_failed);
}

}  // namespace korvan::installer
