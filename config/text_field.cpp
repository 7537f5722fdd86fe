/*
 * Implements the blank-padded field operations over plain byte views: copies that are cut and
 * filled with blanks, comparison with blank padding, search by position counted from 1, and
 * trimming of blanks.
 */
#include "config/text_field.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace korvan {

void assign(std::span<char> target, std::string_view source) {
    const std::size_t n = std::min(source.size(), target.size());
    if (n > 0) std::memcpy(target.data(), source.data(), n);
    std::fill(target.begin() + static_cast<std::ptrdiff_t>(n), target.end(), blank);
}

void assign_range(std::span<char> target, int a, int b, std::string_view source) {
    if (b < a) return;
    // Positions a to b from 1 become offset a-1 and length b-a+1, so a=3, b=5 fills target[2..4].
    // a must be at least 1 and b at most the target's size.
    assign(target.subspan(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)), source);
}

bool texts_equal(std::string_view a, std::string_view b) {
    // The longer text goes first, so the texts are equal when the shorter one is its prefix and
    // the rest is blanks: "AB" equals "AB  " but not "AB x".
    if (a.size() < b.size()) std::swap(a, b);
    if (a.substr(0, b.size()) != b) return false;
    return a.find_first_not_of(blank, b.size()) == std::string_view::npos;
}

int index_of(std::string_view text, std::string_view pattern) {
    // An empty pattern is found at position 1.
    if (pattern.size() > text.size()) return 0;
    const std::size_t at = text.find(pattern);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string_view without_trailing_blanks(std::string_view text) {
    // Fields are mostly blank fill: step back eight blanks at a time.
    constexpr std::uint64_t eight_blanks = 0x2020202020202020u;
    std::size_t n = text.size();
    // Whole 8-byte words are compared from the end, and the byte loop trims the rest. For "ab"
    // followed by 19 blanks, two words are skipped, then three blanks one by one, which leaves 2.
    for (std::uint64_t word; n >= sizeof word; n -= sizeof word) {
        std::memcpy(&word, text.data() + n - sizeof word, sizeof word);
        if (word != eight_blanks) break;
    }
    while (n > 0 && text[n - 1] == blank) --n;
    return text.substr(0, n);
}

std::string_view without_surrounding_blanks(std::string_view text) {
    text = without_trailing_blanks(text);
    const std::size_t first = text.find_first_not_of(blank);
    return first == std::string_view::npos ? text.substr(0, 0) : text.substr(first);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    // The four-iterator form compares lengths too, so texts of different lengths are never equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace korvan
