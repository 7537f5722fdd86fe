#pragma once
// Text streams reached by unit number. Every operation completes or raises
// fatal_io_error; the end of an input is an ordinary result.
#include <cstdint>
#include <span>
#include <string_view>

namespace korvan {

inline constexpr int line_field_length = 500;
inline constexpr int stream_slots = 61;
inline constexpr std::size_t stream_buffer_size = 1024;

// Every line written ends with CR LF.
inline constexpr std::string_view line_end = "\r\n";
// Characters a free-format line holds after its leading blank.
inline constexpr std::size_t free_line_width = 79;

enum class read_result { line_read, end_of_input };

// Connects unit to the file or device named by name (blanks around it are
// dropped; a blank name is resolved by resolve_blank_name). A missing file
// is created empty; an existing one is opened as found.
void open_by_name(std::int32_t unit, std::string_view name);

// Reads the next line's text into the 500-character field, blank-filled.
// At the end of the input the field is left as it was. text_length, when
// given, receives how many positions the text filled before the blank fill.
read_result read_fixed_line(std::int32_t unit, std::span<char, line_field_length> field,
                            std::size_t* text_length = nullptr);

// Writes the characters of text, byte for byte, then CR LF.
void write_exact_line(std::int32_t unit, std::string_view text);

// Writes text as free-format lines: a blank and at most 79 characters each.
void write_free_line(std::int32_t unit, std::string_view text);

// Flushes and closes the unit; the file remains as written. A file written
// whole beside it takes its new content here, in one step.
void close_unit(std::int32_t unit);

// close_unit for every connected unit, in slot order.
void close_all_units();

// Gives up every new content not yet in its file: each file stays as it was
// before the run. fatal_io_error calls it before the report.
void abandon_unfinished_outputs();

// The name the unit was opened under, cut or blank-filled to the field;
// "UNKNOWN" when the unit is not connected.
void unit_file_name(std::int32_t unit, std::span<char> field);

}  // namespace korvan
