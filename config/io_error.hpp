#pragma once
// The one road of every failed file operation: fatal_io_error hands the
// failure to the report the program installed, which never returns.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvan {

// removing: a file taken away as an output (links.hpp, remove_output).
enum class io_operation { opening, reading, writing, closing, removing };

namespace error_number {
inline constexpr int invalid_request = 6412;
inline constexpr int already_connected = 6413;
inline constexpr int access_refused = 6414;
inline constexpr int file_exists = 6415;
inline constexpr int not_found = 6416;
inline constexpr int too_many_files = 6417;
inline constexpr int no_free_slot = 6418;
inline constexpr int write_refused = 6421;
inline constexpr int disk_full = 6422;
inline constexpr int read_failed = 6500;
inline constexpr int input_ended = 6501;
inline constexpr int out_of_memory = 6502;  // the input's lines do not fit in memory
}  // namespace error_number

struct io_failure {
    int number = 0;
    io_operation operation = io_operation::opening;
    std::string name;
    // The system's own code behind the failure, 0 when it came from no
    // system call; for tests and diagnosis, never shown to users.
    std::uint32_t system_code = 0;
    // The link an output was refused through (6412, with administrator
    // rights), as a full path; empty for every other failure.
    std::string link{};
};

// A report must not return: it ends the process, or (in tests) throws.
using failure_report = void (*)(const io_failure& failure);

// Installs the program's report; returns the one it replaces.
failure_report install_failure_report(failure_report report);

[[noreturn]] void fatal_io_error(int number, io_operation operation, std::string_view name,
                                 std::uint32_t system_code = 0);

// The same road for a failure already described whole (one with its link).
[[noreturn]] void fatal_io_failure(io_failure failure);

// ": OPEN(", ": READ(", ": WRITE(", ": CLOSE(", ": DELETE(".
std::string_view operation_label(io_operation operation);

// The short English text that goes with an error number; empty for none.
std::string_view error_message(int number);

// What follows a refusal's link in its own line of a report:
// "refused with administrator rights, a link is in the way: C:\brindole".
inline constexpr std::string_view link_refusal_lead = "refused with administrator rights, a link is in the way: ";
std::string link_refusal_text(std::string_view link);

// How every report of a failed file operation begins: "F", the number in
// four digits, the operation's label ("F6416: OPEN(").
std::string failure_heading(int number, io_operation operation);

}  // namespace korvan
