/*
 * Removes velko's own files one by one, each under its own file_work, and tells the services of
 * each file before stopping with code 0.
 */
#include "installer/dialogue/removal.hpp"

#include <string>

#include "config/links.hpp"
#include "config/platform.hpp"
#include "installer/dialogue/dialog_texts.hpp"
#include "installer/dialogue/file_work.hpp"
#include "installer/dialogue/velko_texts.hpp"

namespace korvan::installer {

void velko_removal(dialog_services& services) {
    // The guard is made and ended on each pass, so a close of the frame waits only for the file
    // under way.
    for (const std::string_view file : removed_files) {
        // Closing the frame meanwhile lets the removal finish.
        file_work removing;
        // Checked before the removal, so that the note can say whether the file was there at all.
        const bool there = platform::entry_exists(std::string(file).c_str());
        remove_output(file);
        services.note(there ? run_event::file_removed : run_event::file_not_there, file);
    }
    services.stop_program(exit_normal);
}

}  // namespace korvan::installer
