/*
 * Checks split_command_line against a table of raw command lines and the exact arguments each must
 * yield, grouped by rule: argument 0, separators, runs of backslashes before a quote, and doubled
 * quotes. Each row has a label that is printed when it fails, so one test reports every case that
 * does not match.
 */
#include "config/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvan {
namespace {

using arguments = std::vector<std::string>;

// One row: a label for failure messages, the raw line, and the whole expected argument vector,
// argument 0 included.
struct split_case {
    const char* what;
    std::string_view line;
    // Argument 0 has rules of its own: in the program name a backslash before a quote stays
    // literal. In later arguments a run of backslashes before a quote is halved, so four
    // backslashes and then a quote give two backslashes and open quoting.
    arguments expected;
};

// Argument 0 is "q" in every case that is not about argument 0 itself.
const split_case split_cases[] = {
    // The worked examples.
    {"two plain names", R"(q a.cfg b.cfg)", {"q", "a.cfg", "b.cfg"}},
    {"quoted path with blanks",
     R"(q "C:\Programmi\SAS\SAS 9.1\SASV9.CFG" out.cfg)",
     {"q", R"(C:\Programmi\SAS\SAS 9.1\SASV9.CFG)", "out.cfg"}},
    {"empty quoted argument", R"(q "" out.cfg)", {"q", "", "out.cfg"}},
    {"escaped quote", R"(q a\"b c)", {"q", "a\"b", "c"}},
    {"even backslashes open quoting", R"(q a\\"b c")", {"q", R"(a\b c)"}},
    {"doubled quote inside quoting", R"(q "a""b" c)", {"q", "a\"b c"}},

    // Argument 0.
    {"empty line", "", {""}},
    {"program name alone", "quorvel.exe", {"quorvel.exe"}},
    {"quoted program name keeps blanks and backslashes",
     R"("C:\Program Files\q\\x.exe" a)",
     {R"(C:\Program Files\q\\x.exe)", "a"}},
    {"quote inside an unquoted program name is kept",
     R"(C:\dir\qu"o.exe in.cfg out.cfg")",
     {R"(C:\dir\qu"o.exe)", "in.cfg", "out.cfg"}},
    {"unclosed quoted program name runs to the end", R"("C:\q.exe in out)", {R"(C:\q.exe in out)"}},
    {"text right after the quoted name starts argument 1", R"("q"a b)", {"q", "a", "b"}},
    {"tab ends the program name", "q\ta", {"q", "a"}},
    {"leading blank gives an empty program name", " a b", {"", "a", "b"}},
    {"backslash before quote in program name is literal", R"(q\" a)", {R"(q\")", "a"}},

    // Separators.
    {"runs of blanks and tabs", "q  \t a \t\t b", {"q", "a", "b"}},
    {"trailing blanks give no argument", "q a \t ", {"q", "a"}},
    {"only blanks after the name", "q   ", {"q"}},
    {"quoted blanks are part of the argument", R"(q "  x.cfg  ")", {"q", "  x.cfg  "}},
    {"quoting joins pieces", R"(q a"b c"d e)", {"q", "ab cd", "e"}},
    {"unclosed quote runs to the end", R"(q "a b  )", {"q", "a b  "}},
    {"quoted tab", "q \"a\tb\"", {"q", "a\tb"}},

    // Backslashes and quotes.
    {"backslashes without a quote are kept", R"(q a\\\b c\)", {"q", R"(a\\\b)", R"(c\)"}},
    {"three backslashes and a quote", R"(q a\\\"b)", {"q", R"(a\"b)"}},
    {"four backslashes and a quote", R"(q a\\\\"b c")", {"q", R"(a\\b c)"}},
    {"escaped quote inside quoting", R"(q "a\"b c")", {"q", R"(a"b c)"}},
    {"trailing backslash inside quoting", R"(q "C:\dir\\" x)", {"q", R"(C:\dir\)", "x"}},

    // Two double quotes.
    {"two empty arguments", R"(q "" "")", {"q", "", ""}},
    {"empty quotes at the end", R"(q a "")", {"q", "a", ""}},
    {"empty quotes glued to text give no extra argument", R"(q a"" b)", {"q", "a", "b"}},
    {"doubled quote ends quoting before a blank", R"(q "a"" b)", {"q", "a\"", "b"}},
    {"four quotes", R"(q """")", {"q", "\""}},
    {"doubled quote after even backslashes", R"(q "a\\""b)", {"q", R"(a\"b)"}},
};

// EXPECT_EQ lets the loop go on after a mismatch, so every failing row is reported.
TEST(split_command_line, follows_every_rule) {
    for (const auto& c : split_cases) {
        // The brackets around the line make leading and trailing blanks and tabs visible in the
        // message.
        EXPECT_EQ(split_command_line(c.line), c.expected) << c.what << ": [" << c.line << "]";
    }
}

}  // namespace
}  // namespace korvan
