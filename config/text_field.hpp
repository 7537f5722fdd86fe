#pragma once
// Fixed-length text fields: N single-byte characters, positions counted from 1.
// Assignment fills with blanks and cuts on the right; comparison pads the
// shorter text with blanks; letter case counts, but for names Windows
// compares without it.
#include <cstddef>
#include <span>
#include <string_view>

namespace korvan {

inline constexpr char blank = ' ';

// Copies as much of source as fits into target and blank-fills the rest.
void assign(std::span<char> target, std::string_view source);

// Same, for positions a to b (from 1) of target; b < a changes nothing.
void assign_range(std::span<char> target, int a, int b, std::string_view source);

// Byte-for-byte equality after padding the shorter text with blanks.
bool texts_equal(std::string_view a, std::string_view b);

// Position (from 1) of the first occurrence of pattern in text, 0 for none.
int index_of(std::string_view text, std::string_view pattern);

// The text without its trailing blanks (0x20 only).
std::string_view without_trailing_blanks(std::string_view text);

// The text without its leading and trailing blanks (0x20 only).
std::string_view without_surrounding_blanks(std::string_view text);

// Equality with letter case apart, for what Windows itself compares so:
// device names, switches, paths.
bool equal_ignoring_case(std::string_view a, std::string_view b);

template <std::size_t N>
struct text_field {
    char chars[N];

    text_field() { clear(); }
    explicit text_field(std::string_view text) { assign(chars, text); }

    void clear() { assign(chars, {}); }
    text_field& operator=(std::string_view text) {
        assign(chars, text);
        return *this;
    }

    static constexpr std::size_t length() { return N; }
    std::string_view view() const { return {chars, N}; }
    std::span<char, N> span() { return std::span<char, N>(chars); }
    // Position p, from 1.
    char& at(int p) { return chars[p - 1]; }
    char at(int p) const { return chars[p - 1]; }
};

}  // namespace korvan
