/*
 * Fixed option texts for two products: each option_set pairs one folder option with a span over a
 * static array of appended lines, so the texts live for the whole run.
 */
#include "config/option_sets.hpp"

#include <array>

namespace korvan {
namespace {

// Each text is written as it stands, its leading blanks included.
constexpr std::array<std::string_view, 6> velko_appended{
    " -nologo",
    " -sascontrol nosystemmenu",
    " -awstitle \"VELKO - Allocazione Multivariata\"",
    " -SASINITIALFOLDER \"c:\\korvan\"",
    " -initcmd \"af c=korvan.appl.primo.frame;toolclose;wwindowbar off;awsmaximize;",
    "  command close;\"",
};

constexpr std::array<std::string_view, 5> brindole_appended{
    " -nologo",
    " -sascontrol nosystemmenu",
    " -awstitle \"Brindole - Errori di campionamento        \"",
    "  -initcmd \"af c=trevask.appl.primo.frame;toolclose;",
    "        wwindowbar off;awsmaximize;command close;\"",
};

}  // namespace

// Velko's folder option also appears among its appended lines; the array converts to the span
// without a cast.
const option_set velko_option_set{" -SASINITIALFOLDER \"c:\\korvan\"", velko_appended};
const option_set brindole_option_set{" -SASINITIALFOLDER \"c:\\brindole\"", brindole_appended};

}  // namespace korvan
