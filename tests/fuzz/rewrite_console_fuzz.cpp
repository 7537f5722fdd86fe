// Reads a configuration from the console device CON, standard input handing
// out the bytes in reads of random size, and rewrites it to a file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/option_sets.hpp"
#include "fuzz_support.hpp"
#include "rewrite_check.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    korvan::fuzzing::prepare_rewrite_runs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvan::fuzzing;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fed_streams streams(bytes, korvan::standard_streams::input_kind::file_or_pipe, piece_sizes(bytes));
    streams.end_is_final = true;  // a console would wait for more typing
    korvan::install_standard_streams(&streams);
    check_rewrite("CON", bytes, korvan::velko_option_set);
    korvan::install_standard_streams(nullptr);
    if (!streams.rest.empty()) finding("standard input was not read to its end", {}, streams.rest);
    if (!streams.output.empty()) finding("something was written to standard output", {}, streams.output);
    if (!streams.error.empty()) finding("something was written to standard error", {}, streams.error);
    return 0;
}
