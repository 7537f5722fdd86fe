#include "config/rewriter.hpp"
#include "config/units.hpp"
#include "setup/program.hpp"

namespace korvan::setup {

void run_quorvel() {
    install_failure_report(report_run_time_error);
    // A blank name: argument 1, or the typed prompt for unit 10.
    open_by_name(config_input_unit, " ");
    // Reads all of unit 10, only then names unit 11 the same way, and writes it.
    rewrite_sas_config(brindole_option_set, " ");
    stop_program();
}

}  // namespace korvan::setup
