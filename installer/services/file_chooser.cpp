/*
 * Shows the open-file dialog for a unit again and again until it yields a non-empty name in
 * file_name_buffer, or until the user agrees to stop. install_velko_file_chooser must run first,
 * because it stores the services that chooser_hook dereferences and registers that hook.
 */
#include "installer/services/file_chooser.hpp"

#include "config/naming.hpp"
#include "installer/dialogue/dialog_texts.hpp"

namespace korvan::installer {
namespace {
dialog_services* chooser_services = nullptr;

void chooser_hook(std::int32_t unit) { choose_file_name(*chooser_services, unit); }
}  // namespace

std::string chooser_title(std::int32_t unit) {
    std::string title(chooser_title_prefix);
    title += std::to_string(unit);
    return title;
}

void choose_file_name(dialog_services& services, std::int32_t unit) {
    const std::string title = chooser_title(unit);
    for (;;) {
        // The name is used as the dialog returned it: no trimming.
        if (services.show_file_chooser(file_name_buffer, title) && file_name_buffer[0] != '\0') return;
        // Any answer other than answer_yes leads back to the dialog.
        if (services.message_box(no_file_text, no_file_caption, no_file_style) == answer_yes) {
            services.stop_program(exit_failed);
        }
    }
}

void install_velko_file_chooser(dialog_services& services) {
    chooser_services = &services;
    install_file_chooser(&chooser_hook);
}

}  // namespace korvan::installer
