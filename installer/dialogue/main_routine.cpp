#include "installer/dialogue/main_routine.hpp"

#include <algorithm>
#include <string>

#include "config/naming.hpp"
#include "config/rewriter.hpp"
#include "config/units.hpp"
#include "installer/dialogue/batch_file.hpp"
#include "installer/dialogue/dialog_texts.hpp"
#include "installer/dialogue/file_work.hpp"
#include "installer/dialogue/sas_places.hpp"
#include "installer/dialogue/velko_texts.hpp"

namespace korvan::installer {
namespace {

enum class scan_outcome { confirmed, refused, none_found };

// The confirmation box's text is at least this long; a longer path makes it longer.
constexpr std::size_t confirm_text_length = 250;

// One run of the dialogue and the storage it works on; every field is
// assigned before it is read.
class installer_run {
public:
    explicit installer_run(dialog_services& services) : services_(services) {}

    void run() {
        answer_ = services_.message_box(welcome_text, velko_caption, style_question);
        if (answer_ == answer_no) services_.stop_program(exit_normal);

        if (!services_.scans_drives() || scan_places() != scan_outcome::confirmed) choose_sas_exe();

        // Closing the frame meanwhile lets the file under way be completed,
        // and told of, and starts nothing after it.
        const std::string_view sas_path = without_trailing_blanks(path_.view());
        services_.before_writing(sas_path);
        services_.note(source_, sas_path, found_from_);
        {
            file_work writing;
            write_velko_config(sas_path);
            services_.note(run_event::file_written, velko_config_name);
        }
        {
            file_work writing;
            write_batch_file(sas_path, batch_file_name);
            services_.note(run_event::file_written, batch_file_name);
        }

        services_.message_box(farewell_text, velko_caption, style_notice);
        services_.stop_program(exit_normal);
    }

private:
    // Each query starts a new search; velko never continues one.
    void query_path() {
        std::int32_t search_handle = search_new;
        services_.query_file_info(path_.view(), info_, search_handle);
    }

    // Letter case counts: a file stored as SAS.EXE is not sas.exe.
    bool found_sas_exe() const { return texts_equal(info_.name.view(), sas_file_name); }

    // Every place is offered as the drives' ones always were.
    scan_outcome scan_places() {
        for (const sas_place& place :
             sas_places([this](std::string_view name) { return services_.environment_value(name); })) {
            path_ = place.path;
            query_path();
            if (!found_sas_exe()) continue;

            found_from_ = place.from;
            // The path, a blank and the tail, blank-filled to the length of
            // the field; the box shows up to the zero byte.
            confirm_text_.assign(std::max(confirm_text_length, place.path.size() + 1 + confirm_tail.size()), blank);
            confirm_text_.replace(0, place.path.size(), place.path);
            confirm_text_.replace(place.path.size() + 1, confirm_tail.size(), confirm_tail);
            answer_ = services_.message_box(confirm_text_, path_caption, style_question);
            if (answer_ == answer_yes) return scan_outcome::confirmed;
            if (answer_ == answer_no) return scan_outcome::refused;
        }
        return scan_outcome::none_found;
    }

    // Repeats until the chosen file is sas.exe, or stops the run.
    void choose_sas_exe() {
        for (;;) {
            answer_ = services_.message_box(choose_text, velko_caption, style_information);
            if (answer_ == answer_no) services_.stop_program(exit_normal);
            if (answer_ == answer_yes) {
                // Opened only to learn the chosen file's full name. An
                // argument taken moves the cursor; the chooser does not.
                const std::int32_t cursor = argument_cursor;
                open_by_name(chooser_unit, " ");
                source_ = name_typed_at_prompt()      ? run_event::sas_exe_typed
                          : argument_cursor != cursor ? run_event::sas_exe_from_argument
                                                      : run_event::sas_exe_from_chooser;
                found_from_ = {};
                unit_file_name(chooser_unit, path_.span());
                close_unit(chooser_unit);
            }
            query_path();
            if (found_sas_exe()) return;
            answer_ = services_.message_box(not_sas_text, velko_caption, style_question);
            if (answer_ != answer_yes) services_.stop_program(exit_normal);
        }
    }

    dialog_services& services_;
    std::int32_t answer_ = 0;
    text_field<file_name_max> path_;  // a whole chosen path, never cut
    file_info info_;
    std::string confirm_text_;
    run_event source_ = run_event::sas_exe_from_scan;  // where path_ came from
    std::string_view found_from_;                      // ... and the variable naming its folder
};

}  // namespace

void velko_main(dialog_services& services) { installer_run(services).run(); }

}  // namespace korvan::installer
