#pragma once
// The run both configuration targets share: unit 10 opened on the input,
// the rewrite to a file that already holds other bytes, every unit closed,
// and the output compared with the one worked out from the input bytes.
#include <string_view>

#include "config/option_sets.hpp"

namespace korvan::fuzzing {

// Sets up what every run needs: failures that unwind, no arguments.
void prepare_rewrite_runs();

// Rewrites the input that unit 10 is opened on by input_name; a finding when
// anything fails or the output is not expected_output(input_bytes).
void check_rewrite(std::string_view input_name, std::string_view input_bytes, const option_set& options);

}  // namespace korvan::fuzzing
