#pragma once
// velko's dialog services for an unattended run (/S): no window, nothing
// waits for a person. Each box is answered as an administrator starting
// velko would: go on, take the sas.exe found or given, never choose by
// hand. The log is its voice; the exit status says what became of the run.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "installer/dialogue/dialog_services.hpp"
#include "installer/services/file_query.hpp"
#include "installer/services/run_log.hpp"
#include "installer/unattended/trusted_place.hpp"

namespace korvan::installer {

class unattended_dialogs final : public dialog_services {
public:
    // Ends the process with the status; it must not return.
    using process_end = void (*)(std::int32_t status);

    // given_path: the first argument that is not a switch, if any; it is
    // used in place of the drive scan. trust judges the places found.
    unattended_dialogs(std::optional<std::string> given_path, file_finder& finder, place_trust& trust, run_log& log,
                       process_end end)
        : given_path_(std::move(given_path)), finder_(finder), trust_(trust), log_(log), end_(end) {}

    std::int32_t message_box(std::string_view text, std::string_view caption, std::uint32_t style) override;
    bool show_file_chooser(std::span<char> buffer, std::string_view title) override;
    std::int32_t query_file_info(std::string_view path, file_info& info, std::int32_t& search_handle) override;
    // 0 once both files are written; 1 for a failure; 2 for a stop before
    // writing, when there was no sas.exe to use.
    [[noreturn]] void stop_program(std::int32_t exit_code) override;
    bool scans_drives() override { return !given_path_; }
    // A PC that is not ready is refused with 1, nothing written: Velko's
    // own importa.sas must be in place, and SAS's SASV9.CFG beside sas.exe.
    // A given sas.exe that someone other than an administrator could have
    // placed, and a c:\korvan others may change, are logged; the run goes on.
    void before_writing(std::string_view sas_path) override;
    // A removal (/U) that reaches its stop with 0 has both files gone.
    void note(run_event event, std::string_view name, std::string_view from = {}) override;

private:
    // The path names an existing file, not a folder.
    bool names_a_file(std::string_view path);
    // Each line to the log and to standard error, then the stop with 1.
    [[noreturn]] void refuse(std::initializer_list<std::string> why);
    // The given path names an existing file, not a folder, called exactly sas.exe.
    bool given_path_is_sas_exe();
    // Logs why no sas.exe is used: the path named is not a file called sas.exe.
    void log_not_sas_exe(std::string_view path);

    std::optional<std::string> given_path_;
    file_finder& finder_;
    place_trust& trust_;
    run_log& log_;
    process_end end_;
    std::string last_query_;               // the path the last query looked for
    bool last_query_found_file_ = false;   // ... and whether it found a file there
    bool scan_refused_ = false;            // the scan's sas.exe was a folder
    bool passed_over_ = false;             // the scan found a sas.exe it would not take
    bool choosing_ = false;                // the search is over
    std::vector<std::string> looked_for_;  // every place the search looked in
    bool files_written_ = false;           // both files written, or gone after /U
    bool units_closed_ = false;
};

}  // namespace korvan::installer
