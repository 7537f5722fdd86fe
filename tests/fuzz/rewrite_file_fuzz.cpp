// Reads a configuration file of arbitrary bytes and rewrites it through the
// platform backend; the input file must come out byte for byte as it was.
#include <cstddef>
#include <cstdint>
#include <string>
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
    const std::string input_path = scratch_folder() + "/SASV9.CFG";
    write_file(input_path, bytes);
    check_rewrite(input_path, bytes, korvan::brindole_option_set);
    const std::string after = read_file(input_path);
    if (after != bytes) finding("the input file changed", bytes, after);
    return 0;
}
