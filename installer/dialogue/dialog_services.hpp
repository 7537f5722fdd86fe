#pragma once
// What velko's main routine needs of its window: boxes, the file chooser,
// file information and the stop. The frame window supplies the real ones;
// tests supply scripted ones.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/text_field.hpp"
#include "installer/dialogue/sas_places.hpp"

namespace korvan::installer {

inline constexpr int file_info_name_length = 255;

struct file_info {
    std::int32_t creation_time = -1;
    std::int32_t last_write_time = -1;
    std::int32_t last_access_time = -1;
    std::int32_t file_length = -1;
    std::int16_t attributes = -1;
    text_field<file_info_name_length> name;

    void clear() { *this = file_info{}; }
};

// search_handle: -1 starts a new search; after a query it holds the open
// search's identifier, or one of the two values below.
inline constexpr std::int32_t search_new = -1;
inline constexpr std::int32_t search_not_found = -2;
inline constexpr std::int32_t search_failed = -3;

// Message-box answers and styles used by velko.
inline constexpr std::int32_t answer_ok = 1;
inline constexpr std::int32_t answer_yes = 6;
inline constexpr std::int32_t answer_no = 7;
// Neither Yes nor No, which no box gives: an unattended run passes over a
// place it will not take, and the search goes on.
inline constexpr std::int32_t answer_passed_over = -1;

// What the run did, for its log.
enum class run_event {
    sas_exe_from_scan,      // the name is the sas.exe used, found by the search
    sas_exe_from_chooser,   // ... picked in the file chooser
    sas_exe_from_argument,  // ... given on the command line
    sas_exe_typed,          // ... typed at the prompt
    file_written,           // the name is a file just written and closed
    file_removed,           // the name is a file just removed (velko /U)
    file_not_there,         // ... a file /U found already gone
};

class dialog_services {
public:
    virtual ~dialog_services() = default;

    // The answer of the box, 0 when none could be shown. The text ends at its
    // first zero byte.
    virtual std::int32_t message_box(std::string_view text, std::string_view caption, std::uint32_t style) = 0;

    // The open-file dialog: true when it returned a name into buffer.
    virtual bool show_file_chooser(std::span<char> buffer, std::string_view title) = 0;

    // Fills info for the path (trailing blanks ignored); the length of the
    // found file's name, 0 when nothing was found.
    virtual std::int32_t query_file_info(std::string_view path, file_info& info, std::int32_t& search_handle) = 0;

    // The end-of-run prompt, then the end of the run with the exit code.
    [[noreturn]] virtual void stop_program(std::int32_t exit_code) = 0;

    // Whether sas.exe is looked for before choosing; an unattended run given
    // a path goes straight to it.
    virtual bool scans_drives() { return true; }

    // An environment variable of the process, which names folders to search.
    virtual std::optional<std::string> environment_value(std::string_view name) { return process_environment(name); }

    // The sas.exe to use is settled and nothing is written yet: a run that
    // cannot go on from here stops, and does not return.
    virtual void before_writing(std::string_view /*sas_path*/) {}

    // Hears what the run did; only a log listens. from: for a sas.exe found
    // by the search, the variable naming its folder, empty for a drive.
    virtual void note(run_event, std::string_view /*name*/, std::string_view /*from*/ = {}) {}
};

}  // namespace korvan::installer
