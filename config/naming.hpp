#pragma once
// How a unit opened with a blank name gets its name: the next command-line
// argument, else the program's file chooser, else the typed prompt.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvan {

inline constexpr std::size_t file_name_capacity = 260;  // 259 characters and a zero byte
inline constexpr std::size_t file_name_max = file_name_capacity - 1;

// The name of the file being opened, zero-terminated. One buffer serves every open.
extern char file_name_buffer[file_name_capacity];

// Index of the next argument to hand out; 1 at the start of the run.
extern std::int32_t argument_cursor;

// The program's arguments, argument 0 being its own name. Resets the cursor to 1.
void set_command_arguments(std::vector<std::string> arguments);

// A program's file chooser: fills file_name_buffer with a name that is not
// empty, or ends the run.
using file_chooser = void (*)(std::int32_t unit);
file_chooser install_file_chooser(file_chooser chooser);

// Stores text into file_name_buffer (at most 259 characters).
void set_file_name(std::string_view text);
std::string_view current_file_name();

// Stores text, which ends at a zero byte, without its leading and trailing
// blanks (the blank 0x20 only). A name that does not fit in the buffer even
// so is marked too long rather than cut into another file's name; the
// buffer keeps its first 259 characters without trailing blanks.
void take_file_name(std::string_view text);

// The name last taken did not fit: the open must be refused.
bool file_name_too_long();

void resolve_blank_name(std::int32_t unit);

// The name the last resolve_blank_name gave was typed at the prompt, not
// taken from an argument or the chooser.
bool name_typed_at_prompt();

}  // namespace korvan
