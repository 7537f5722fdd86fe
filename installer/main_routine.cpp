#include "installer/main_routine.hpp"

#include "config/naming.hpp"
#include "config/rewriter.hpp"
#include "config/units.hpp"
#include "installer/batch_file.hpp"
#include "installer/file_work.hpp"
#include "installer/velko_texts.hpp"

namespace korvan::installer {
namespace {

// The run's storage; every field is assigned before it is read.
std::int32_t answer;
text_field<file_name_max> path;  // a whole chosen path, never cut
std::int32_t search_handle;
file_info info;
std::int32_t sas_pos;
text_field<250> confirm_text;

enum class scan_outcome { confirmed, refused, none_found };

void query_path(dialog_services& services) {
    search_handle = -1;
    services.query_file_info(path.view(), info, search_handle);
}

// Letter case counts: a file stored as SAS.EXE is not sas.exe.
bool found_sas_exe() { return texts_equal(info.name.view(), sas_file_name); }

scan_outcome scan_drives(dialog_services& services) {
    for (char letter : drive_letters) {
        path = sas_path_template;
        path.at(1) = letter;
        query_path(services);
        if (!found_sas_exe()) continue;

        sas_pos = index_of(path.view(), sas_file_name);
        confirm_text = path.view();
        // The blank after the path stays; the box shows up to the zero byte.
        assign_range(confirm_text.span(), sas_pos + 8, sas_pos + 28, confirm_tail);
        answer = services.message_box(confirm_text.view(), path_caption, style_question);
        if (answer == answer_yes) return scan_outcome::confirmed;
        if (answer == answer_no) return scan_outcome::refused;
    }
    return scan_outcome::none_found;
}

// Repeats until the chosen file is sas.exe, or stops the run.
void choose_sas_exe(dialog_services& services) {
    for (;;) {
        answer = services.message_box(choose_text, velko_caption, style_information);
        if (answer == answer_no) services.stop_program(0);
        if (answer == answer_yes) {
            // Opened only to learn the chosen file's full name.
            open_by_name(chooser_unit, " ");
            unit_file_name(chooser_unit, path.span());
            close_unit(chooser_unit);
        }
        query_path(services);
        if (found_sas_exe()) return;
        answer = services.message_box(not_sas_text, velko_caption, style_question);
        if (answer != answer_yes) services.stop_program(0);
    }
}

}  // namespace

void velko_main(dialog_services& services) {
    answer = services.message_box(welcome_text, velko_caption, style_question);
    if (answer == answer_no) services.stop_program(0);

    if (scan_drives(services) != scan_outcome::confirmed) choose_sas_exe(services);

    // Closing the frame meanwhile lets the file under way be completed, and
    // starts nothing after it.
    const std::string_view sas_path = without_trailing_blanks(path.view());
    {
        file_work writing;
        write_velko_config(sas_path);
    }
    {
        file_work writing;
        write_batch_file(sas_path, batch_file_name);
    }

    services.message_box(farewell_text, velko_caption, style_notice);
    services.stop_program(0);
}

}  // namespace korvan::installer
