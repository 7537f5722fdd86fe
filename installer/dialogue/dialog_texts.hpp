#pragma once
// The texts, captions and styles of velko's own boxes and dialogs: the file
// chooser, the end-of-run prompt and the run-time error report.
#include <array>
#include <cstdint>
#include <string_view>

namespace korvan::installer {

inline constexpr std::uint32_t mb_systemmodal = 0x1000;
inline constexpr std::uint32_t mb_taskmodal = 0x2000;

// The open-file dialog.
inline constexpr std::string_view chooser_title_prefix = "Open: Select File for Unit ";
struct file_type {
    std::string_view shown_as;
    std::string_view pattern;
};
inline constexpr std::array<file_type, 3> chooser_file_types{{
    {"Text files(*.txt)", "*.txt"},
    {"Data Files(*.dat)", "*.dat"},
    {"All Files(*.*)", "*.*"},
}};
inline constexpr std::uint32_t chooser_flags = 0x200c;  // hide read-only, keep folder, create prompt

// When the dialog gives no name.
inline constexpr std::string_view no_file_text = "A File Must be Selected\r\rTerminate Program?";
inline constexpr std::string_view no_file_caption = "File Open Error";
inline constexpr std::uint32_t no_file_style = 0x2134;  // Yes/No, exclamation, No default, task-modal

// The end-of-run prompt; its caption is the frame's title.
inline constexpr std::string_view end_of_run_prefix = "Program Terminated with exit code ";
inline constexpr std::string_view end_of_run_question = "\nExit Window?";
inline constexpr std::uint32_t end_of_run_style = 0x134;  // Yes/No, exclamation, No default

// The report of a failed file operation.
inline constexpr std::string_view run_time_error_caption = "run-time error ";
inline constexpr std::uint32_t run_time_error_style = 0x2010;  // OK, stop icon, task-modal

// What the frame shows.
inline constexpr std::string_view status_running = "Running";

inline constexpr std::int32_t exit_normal = 0;
inline constexpr std::int32_t exit_failed = 1;
// Unattended only: no sas.exe to use, nothing written.
inline constexpr std::int32_t exit_no_sas_exe = 2;

}  // namespace korvan::installer
