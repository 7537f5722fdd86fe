#pragma once
// velko's dialog services with a log: every box and its answer, the
// chooser's result, each file-information query, the sas.exe used and each
// file written or removed go to the log, then to (or from) the services it
// wraps. Once the sas.exe is settled the log is checked against it and its
// SASV9.CFG, then written.
#include <cstdint>
#include <string>
#include <string_view>

#include "installer/dialogue/dialog_services.hpp"
#include "installer/services/file_query.hpp"
#include "installer/services/run_log.hpp"
#include "installer/unattended/trusted_place.hpp"

namespace korvan::installer {

// The log's lines for a box and its answer; shown is false in an
// unattended run, where no box appears.
std::string box_event(std::string_view caption, std::string_view text, bool shown);
std::string answer_event(std::int32_t answer, bool shown);
// The log's last line.
std::string exit_event(std::int32_t status);

class logged_dialogs final : public dialog_services {
public:
    // finder gives the size of each file written. With trust, a sas.exe a
    // person named (chooser, prompt, command line) that could have been
    // placed by someone other than an administrator gets a warning line;
    // it is taken all the same.
    logged_dialogs(dialog_services& inner, run_log& log, file_finder& finder, bool shown, place_trust* trust = nullptr)
        : inner_(inner), log_(log), finder_(finder), shown_(shown), trust_(trust) {}

    std::int32_t message_box(std::string_view text, std::string_view caption, std::uint32_t style) override;
    bool show_file_chooser(std::span<char> buffer, std::string_view title) override;
    std::int32_t query_file_info(std::string_view path, file_info& info, std::int32_t& search_handle) override;
    [[noreturn]] void stop_program(std::int32_t exit_code) override;
    bool scans_drives() override { return inner_.scans_drives(); }
    std::optional<std::string> environment_value(std::string_view name) override {
        return inner_.environment_value(name);
    }
    // A log naming the sas.exe or its SASV9.CFG is refused, that file left
    // as it was: standard error, the run-time error box when boxes are
    // shown, and the stop with 1. Otherwise the log settles.
    void before_writing(std::string_view sas_path) override;
    void note(run_event event, std::string_view name, std::string_view from = {}) override;

private:
    dialog_services& inner_;
    run_log& log_;
    file_finder& finder_;
    bool shown_;
    place_trust* trust_;
};

}  // namespace korvan::installer
