/*
 * Decides whether two names reach one file, by volume and file identity when both names resolve to
 * an existing entry, otherwise by their full paths.
 */
#include "installer/same_file.hpp"

#include <algorithm>
#include <cctype>

#include "config/platform.hpp"

namespace korvan::installer {

bool same_file(std::string_view a, std::string_view b) {
    const std::string first(a), second(b);
    const auto first_identity = platform::identity_of_name(first.c_str());
    const auto second_identity = platform::identity_of_name(second.c_str());
    if (first_identity && second_identity) return *first_identity == *second_identity;
    // Reached when either name has no identity; paths of different lengths never match, and
    // letters compare without case.
    const std::string first_path = full_path(first), second_path = full_path(second);
    return std::equal(first_path.begin(), first_path.end(), second_path.begin(), second_path.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace korvan::installer
