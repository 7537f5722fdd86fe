/*
 * Decides whether two names reach one file: first by the identities the platform gives for both,
 * otherwise by comparing full paths without regard to letter case. plain_windows_name prepares a
 * name for the Windows full-path call.
 */
#include "installer/unattended/same_file.hpp"

#include <algorithm>

#include "config/platform.hpp"
#include "config/text_field.hpp"

namespace korvan::installer {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string plain_windows_name(std::string_view name) {
    std::string plain(name);
    std::replace(plain.begin(), plain.end(), '/', '\\');
    const std::string_view spelt(plain);
    // For example, //?/UNC/srv/x becomes \\srv\x: the slashes first turn to backslashes, then the
    // eight-character prefix, in any letter case, gives way to two backslashes.
    if (spelt.size() >= 8 && equal_ignoring_case(spelt.substr(0, 8), "\\\\?\\UNC\\")) return "\\\\" + plain.substr(8);
    const bool prefixed = spelt.starts_with("\\\\?\\") || spelt.starts_with("\\\\.\\");
    // Only a drive's path: "\\.\COM1" or "\\.\pipe\x" name no file on a drive.
    if (prefixed && spelt.size() >= 6 && is_letter(spelt[4]) && spelt[5] == ':') return plain.substr(4);
    return plain;
}

bool same_file(std::string_view a, std::string_view b) {
    const std::string first(a), second(b);
    const auto first_identity = platform::identity_of_name(first.c_str());
    const auto second_identity = platform::identity_of_name(second.c_str());
    // When either name has no identity, such as a log not yet made, the full paths decide.
    if (first_identity && second_identity) return *first_identity == *second_identity;
    return equal_ignoring_case(full_path(first), full_path(second));
}

}  // namespace korvan::installer
