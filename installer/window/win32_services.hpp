#pragma once
// velko's dialog services on Windows: boxes and the open-file dialog owned by
// the frame, FindFirstFileA, and the stop with its end-of-run prompt.
#include "installer/dialogue/dialog_services.hpp"
#include "installer/services/run_log.hpp"

namespace korvan::installer {

class win32_services final : public dialog_services {
public:
    // The end-of-run prompt and its answer go to log.
    explicit win32_services(run_log& log) : log_(log) {}

    std::int32_t message_box(std::string_view text, std::string_view caption, std::uint32_t style) override;
    bool show_file_chooser(std::span<char> buffer, std::string_view title) override;
    std::int32_t query_file_info(std::string_view path, file_info& info, std::int32_t& search_handle) override;
    [[noreturn]] void stop_program(std::int32_t exit_code) override;

private:
    run_log& log_;
};

}  // namespace korvan::installer
