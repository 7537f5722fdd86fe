/*
 * Tests the fixed-width text helpers: text_field, which holds N characters padded with blanks, and
 * assign_range, which writes into positions counted from one and inclusive. It also covers
 * texts_equal, which compares as if the shorter text were padded with blanks, index_of, which
 * gives a one-based position or zero, and trimming that removes blanks only.
 */
#include <gtest/gtest.h>

#include "config/text_field.hpp"

namespace korvan {
namespace {

TEST(text_field, assignment_fills_with_blanks_and_cuts_on_the_right) {
    text_field<5> f;
    EXPECT_EQ(f.view(), "     ");
    f = "ab";
    EXPECT_EQ(f.view(), "ab   ");
    f = "abcdefg";
    EXPECT_EQ(f.view(), "abcde");

    text_field<8> g("12345678");
    // Positions 3 to 5 take "x" and then blanks, so "345" becomes "x  ".
    assign_range(g.span(), 3, 5, "x");
    EXPECT_EQ(g.view(), "12x  678");
    assign_range(g.span(), 5, 4, "zzz");  // empty range: nothing changes
    EXPECT_EQ(g.view(), "12x  678");
    // Positions 7 to 8 take "uv"; the "w" has no room and is dropped.
    assign_range(g.span(), 7, 8, "uvw");
    EXPECT_EQ(g.view(), "12x  6uv");
}

TEST(text_field, comparison_pads_the_shorter_with_blanks) {
    struct row {
        const char* a;
        const char* b;
        bool equal;
    };
    const row rows[] = {
        {"sas.exe", "sas.exe   ", true}, {"sas.exe   ", "sas.exe", true}, {"", "    ", true},
        {"sas.exe", "SAS.EXE", false},   {"sas.exe", "sas.exe x", false}, {"sas.exe\t", "sas.exe", false},
    };
    // Only blanks count as padding: a difference of case or a trailing tab makes the texts
    // unequal.
    for (const auto& r : rows) EXPECT_EQ(texts_equal(r.a, r.b), r.equal) << r.a << "|" << r.b;
}

TEST(text_field, search_gives_the_position_from_one_or_zero) {
    // Counting from one, "c:\" takes positions 1 to 3, so the final "sas.exe" begins at 26.
    EXPECT_EQ(index_of("c:\\Programmi\\SAS\\SAS 9.1\\sas.exe", "sas.exe"), 26);
    EXPECT_EQ(index_of("abcabc", "bc"), 2);
    EXPECT_EQ(index_of("abc", "x"), 0);
    EXPECT_EQ(index_of("ab", "abc"), 0);  // longer pattern: never found
}

TEST(text_field, blank_trimming_removes_only_the_blank) {
    EXPECT_EQ(without_trailing_blanks("  a b  "), "  a b");
    EXPECT_EQ(without_trailing_blanks("a\t "), "a\t");
    EXPECT_EQ(without_trailing_blanks("   "), "");
    EXPECT_EQ(without_surrounding_blanks("  a b  "), "a b");
    EXPECT_EQ(without_surrounding_blanks("\ta "), "\ta");
}

}  // namespace
}  // namespace korvan
