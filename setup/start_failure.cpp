/*
 * Builds the start-failure message in a buffer the caller owns and takes no memory, so it still
 * works when memory has run out; text that does not fit is cut off.
 */
#include <algorithm>

#include "setup/program.hpp"
#include "setup/setup_texts.hpp"

namespace korvan::setup {

std::size_t compose_start_failure(std::span<char> out, std::string_view program_path, std::string_view reason) {
    std::size_t used = 0;
    auto put = [&](std::string_view text) {
        const std::size_t n = std::min(text.size(), out.size() - used);
        std::copy_n(text.data(), n, out.data() + used);
        used += n;
    };
    // An empty buffer has no room even for the zero byte.
    if (out.empty()) return 0;
    // Leaving out the last byte keeps put from writing there; a 10-byte buffer takes at most 9
    // characters, then the zero.
    out = out.first(out.size() - 1);  // room for the zero byte
    put(start_failure_lead);
    put(program_path);
    put(line_end);
    put(line_end);
    put(start_failure_heading);
    put(reason);
    put(".");
    out.data()[used] = '\0';
    return used;
}

}  // namespace korvan::setup
