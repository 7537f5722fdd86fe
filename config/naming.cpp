#include "config/naming.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "config/io_error.hpp"
#include "config/standard_streams.hpp"
#include "config/text_field.hpp"

namespace korvan {

char file_name_buffer[file_name_capacity] = {};
std::int32_t argument_cursor = 1;

namespace {

std::vector<std::string> command_arguments;
file_chooser installed_chooser = nullptr;
bool name_too_long = false;
bool name_typed = false;

// Stores the part of a name that fits, without trailing blanks: the name
// opened, or the one a refusal of a name too long reports.
void keep_name(std::string_view text, bool too_long) {
    set_file_name(without_trailing_blanks(text.substr(0, file_name_max)));
    name_too_long = too_long;
}

constexpr std::string_view prompt_line = "File name missing or blank - please enter file name\r\n";
constexpr std::string_view prompt_unit = "UNIT ";
constexpr std::string_view prompt_end = "? ";

// Collects a reply as take_file_name would see it: the name ends at a zero
// byte, leading blanks are skipped, at most 259 characters are kept, and a
// non-blank character past them marks the reply too long. A CR is held back
// until the next byte shows whether it belongs to the CR LF that ends the line.
struct reply_collector {
    std::string text;
    bool too_long = false;
    bool held_cr = false;
    bool past_zero = false;

    void add(char c) {
        if (held_cr) {
            held_cr = false;
            keep('\r');
        }
        if (c == '\r') {
            held_cr = true;
        } else {
            keep(c);
        }
    }
    void keep(char c) {
        past_zero = past_zero || c == '\0';
        if (past_zero || (text.empty() && c == blank)) return;
        if (text.size() < file_name_max) {
            text.push_back(c);
        } else if (c != blank) {
            too_long = true;
        }
    }
};

// One reply: a line of standard input without its line end. A console gives
// the line in one read; a file or a pipe is read byte by byte so that nothing
// after the line is taken from it. Input that can give nothing at all (no
// stream, the null device, the end of a pipe) ends the run: asking again
// could never be answered.
reply_collector read_reply() {
    standard_streams& streams = current_streams();
    const auto kind = streams.input();
    if (kind == standard_streams::input_kind::absent) {
        fatal_io_error(error_number::input_ended, io_operation::opening, "");
    }
    reply_collector reply;
    bool any = false;
    char chunk[file_name_capacity];
    const std::size_t step = kind == standard_streams::input_kind::console ? sizeof chunk : 1;
    for (;;) {
        const long got = streams.read_input(chunk, step);
        if (got < 0) fatal_io_error(error_number::read_failed, io_operation::opening, "");
        if (got == 0) {
            // A last line without its line end is still a line.
            if (!any) fatal_io_error(error_number::input_ended, io_operation::opening, "");
            break;
        }
        any = true;
        const std::string_view bytes(chunk, static_cast<std::size_t>(got));
        const std::size_t lf = bytes.find('\n');
        for (char c : bytes.substr(0, lf)) reply.add(c);
        if (lf != std::string_view::npos) break;
    }
    // CR LF ends a line as LF alone does: a CR held at the end goes.
    return reply;
}

void ask_by_typed_prompt(std::int32_t unit) {
    std::string prompt(prompt_line);
    prompt += prompt_unit;
    prompt += std::to_string(static_cast<std::uint32_t>(unit));
    prompt += prompt_end;
    current_streams().write_output(prompt);
    const reply_collector reply = read_reply();
    keep_name(reply.text, reply.too_long);
}

}  // namespace

void set_command_arguments(std::vector<std::string> arguments) {
    command_arguments = std::move(arguments);
    argument_cursor = 1;
}

file_chooser install_file_chooser(file_chooser chooser) { return std::exchange(installed_chooser, chooser); }

void set_file_name(std::string_view text) {
    const std::size_t n = std::min(text.size(), file_name_max);
    std::memcpy(file_name_buffer, text.data(), n);
    file_name_buffer[n] = '\0';
    name_too_long = false;
}

void take_file_name(std::string_view text) {
    text = without_surrounding_blanks(text.substr(0, text.find('\0')));
    keep_name(text, text.size() > file_name_max);
}

bool file_name_too_long() { return name_too_long; }

std::string_view current_file_name() { return {file_name_buffer, std::strlen(file_name_buffer)}; }

bool name_typed_at_prompt() { return name_typed; }

void resolve_blank_name(std::int32_t unit) {
    name_typed = false;
    if (argument_cursor >= 0 && static_cast<std::size_t>(argument_cursor) < command_arguments.size()) {
        take_file_name(command_arguments[static_cast<std::size_t>(argument_cursor)]);
        ++argument_cursor;
    } else if (installed_chooser != nullptr) {
        installed_chooser(unit);
        return;
    }
    while (current_file_name().empty() && !name_too_long) {
        ask_by_typed_prompt(unit);
        name_typed = true;
    }
}

}  // namespace korvan
