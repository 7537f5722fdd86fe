/*
 * Holds what every fuzz target relies on: a per-process scratch folder that is made on first use
 * and removed at exit or before an abort, whole-file binary writes and reads, and findings that
 * print where two texts first differ before aborting. Read sizes come from splitmix64 seeded with
 * an FNV-1a hash of the input, so a replay repeats the same reads. fed_streams hands out the
 * remaining input in pieces of those sizes, one line at most when asked, and keeps what is
 * written.
 */
#include "fuzz_support.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace korvan::fuzzing {
namespace {

// Copies the module's failure into a raised, so that it reaches the target as a catchable
// exception.
[[noreturn]] void throw_failure(const io_failure& failure) { throw raised{failure}; }

void remove_scratch_folder() {
    std::error_code ignored;
    // The error_code overload keeps removal from throwing during exit or before an abort.
    std::filesystem::remove_all(scratch_folder(), ignored);
}

// Bytes as C escapes, so that CR, LF and NUL show.
std::string shown(std::string_view bytes) {
    std::string text;
    for (const unsigned char c : bytes) {
        // Backslash is doubled so that it cannot be confused with an escape.
        if (c == '\\') {
            text += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            char escape[8];
            // Eight bytes fit "\xFF" and its NUL.
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            text += escape;
        }
    }
    return text;
}

}  // namespace

void unwind_failures() { install_failure_report(throw_failure); }

const std::string& scratch_folder() {
    // Never destroyed: the removal at exit still needs it.
    static const std::string& folder = *new std::string([] {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        // The process id keeps parallel fuzz processes in separate folders.
        const auto path = base / ("korvan-fuzz-" + std::to_string(::getpid()));
        // Clears a folder left behind by an earlier process with the same id.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        // Registered once, because the initializer runs only once.
        std::atexit(remove_scratch_folder);
        return path.string();
    }());
    return folder;
}

void write_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) finding("the scratch file could not be written: " + path);
}

// A file that cannot be opened gives an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void finding(std::string_view what, std::string_view expected, std::string_view actual) {
    const auto differ = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    // If one text is a prefix of the other, at is the shorter length: "abc" against "abcd" gives
    // 3.
    const std::size_t at = static_cast<std::size_t>(differ.first - expected.begin());
    // Shows up to 60 bytes before the difference and 160 bytes in all.
    const std::size_t from = at > 60 ? at - 60 : 0;
    std::fprintf(stderr,
                 "\n== finding: %.*s\n== first difference at byte %zu (expected %zu bytes, got %zu)\n"
                 "== expected from byte %zu: %s\n== got from byte %zu:      %s\n",
                 static_cast<int>(what.size()), what.data(), at, expected.size(), actual.size(), from,
                 shown(expected.substr(from, 160)).c_str(), from,
                 shown(actual.substr(std::min(from, actual.size()), 160)).c_str());
    remove_scratch_folder();  // abort skips the removal at exit
    std::abort();
}

void finding(std::string_view what) {
    std::fprintf(stderr, "\n== finding: %.*s\n", static_cast<int>(what.size()), what.data());
    remove_scratch_folder();
    std::abort();
}

piece_sizes::piece_sizes(std::string_view seed_bytes) : state_(0xcbf29ce484222325u) {
    for (const unsigned char c : seed_bytes) state_ = (state_ ^ c) * 0x100000001b3u;  // FNV-1a
}

std::size_t piece_sizes::next(std::size_t capacity) {
    // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    z ^= z >> 31;
    // When the low two bits are zero the piece may reach the whole capacity; otherwise it is
    // capped at 16. For capacity 4096 with low bits 01 and z>>2 equal to 37, the result is 1 + 37
    // % 16 = 6. Capacity must not be zero, which read_input checks first.
    const std::uint64_t bound = (z & 3) == 0 ? capacity : std::min<std::size_t>(capacity, 16);
    return 1 + static_cast<std::size_t>((z >> 2) % bound);
}

// next(2) gives 1 or 2.
bool piece_sizes::coin() { return next(2) == 1; }

fed_streams::fed_streams(std::string_view input, input_kind kind, piece_sizes sizes)
    : rest(input), kind_(kind), sizes_(sizes) {}

long fed_streams::read_input(char* buffer, std::size_t capacity) {
    if (ended_ && end_is_final) finding("standard input was read again after it gave its end");
    if (capacity == 0) finding("standard input was read with no room");
    // When nothing is left, n is 0, which reports the end.
    std::size_t n = std::min(sizes_.next(capacity), rest.size());
    if (const std::size_t lf = rest.find('\n'); one_line_per_read && lf != std::string_view::npos) {
        // Console mode stops a piece at the first LF: with rest "ab\ncd" and a draw of 5, it hands
        // out "ab\n".
        n = std::min(n, lf + 1);
    }
    std::copy_n(rest.begin(), n, buffer);
    rest.remove_prefix(n);
    // Only a zero-byte read marks the end; end_is_final then makes any later read a finding.
    if (n == 0) ended_ = true;
    return static_cast<long>(n);
}

}  // namespace korvan::fuzzing
