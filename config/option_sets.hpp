#pragma once
// Each product's constants for the configuration it starts SAS with.
#include <span>
#include <string_view>

namespace korvan {

struct option_set {
    std::string_view folder_option;                      // before every sasroot line
    std::span<const std::string_view> appended_options;  // after the last line
};

extern const option_set velko_option_set;
extern const option_set brindole_option_set;

}  // namespace korvan
