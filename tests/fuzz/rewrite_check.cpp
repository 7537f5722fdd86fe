/*
 * Checks one rewrite of a configuration input against a model. The output file first gets 3000
 * bytes of an earlier output. The input is then opened on the configuration unit by name,
 * rewritten through the module to that file, and every unit is closed. A raised failure becomes a
 * finding. Whatever happened, the file must then equal expected_output of the input bytes and
 * options, so any byte of the earlier output left behind shows up.
 */
#include "rewrite_check.hpp"

#include <string>

#include "config/naming.hpp"
#include "config/rewriter.hpp"
#include "config/units.hpp"
#include "config_model.hpp"
#include "fuzz_support.hpp"

namespace korvan::fuzzing {
namespace {

// An earlier output, longer than most: the rewrite must replace all of it.
const std::string earlier_output(3000, 'x');

}  // namespace

// Called once from each target's initializer. It sets failures to unwind, which the catch of
// raised below depends on, leaves only the program name as argument, and installs no chooser.
void prepare_rewrite_runs() {
    unwind_failures();
    set_command_arguments({"fuzz"});
    install_file_chooser(nullptr);
}

void check_rewrite(std::string_view input_name, std::string_view input_bytes, const option_set& options) {
    const std::string output_path = scratch_folder() + "/out.cfg";
    write_file(output_path, earlier_output);
    try {
        open_by_name(config_input_unit, input_name);
        rewrite_through_module(options, output_path);
        // Until the close the output's name still holds the earlier output.
        const std::string before_close = read_file(output_path);
        if (before_close != earlier_output)
            finding("the output changed before its close", earlier_output, before_close);
        // Closing is what puts the rewrite in place of the earlier output, so the comparison at
        // the end must come after it.
        close_all_units();
    } catch (const raised& failure) {
        finding("the module raised F" + std::to_string(failure.number) +
                std::string(operation_label(failure.operation)) + failure.name + ")");
    }
    // This is reached after a caught failure too, so a failed run is also checked for what it left
    // in the output.
    const std::string expected = expected_output(input_bytes, options);
    const std::string written = read_file(output_path);
    if (written != expected) finding("the output is not the input's lines and the options", expected, written);
}

}  // namespace korvan::fuzzing
