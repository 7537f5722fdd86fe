#include "installer/unattended/same_file.hpp"

#include "config/platform.hpp"
#include "config/text_field.hpp"

namespace korvan::installer {

bool same_file(std::string_view a, std::string_view b) {
    const std::string first(a), second(b);
    const auto first_identity = platform::identity_of_name(first.c_str());
    const auto second_identity = platform::identity_of_name(second.c_str());
    if (first_identity && second_identity) return *first_identity == *second_identity;
    return equal_ignoring_case(full_path(first), full_path(second));
}

}  // namespace korvan::installer
