#pragma once
// What a rewritten configuration must hold, worked out from the input bytes
// alone, independently of the module's reader and writer.
#include <string>
#include <string_view>
#include <vector>

#include "config/option_sets.hpp"

namespace korvan::fuzzing {

// The texts the line reader delivers: a line ends at LF, its text at the
// first CR or LF, at most 500 bytes kept; a last line without LF is a line.
std::vector<std::string_view> delivered_lines(std::string_view bytes);

// The output for that input: every line without its trailing blanks, the
// folder option before each "-SET sasroot " line, then the appended options.
std::string expected_output(std::string_view bytes, const option_set& options);

// Every call into the rewriter, in one place: reads unit 10, which must be
// open, opens unit 11 by output_name, writes it, and forgets the lines.
void rewrite_through_module(const option_set& options, std::string_view output_name);

}  // namespace korvan::fuzzing
