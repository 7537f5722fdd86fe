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

constexpr std::string_view prompt_line = "File name missing or blank - please enter file name\r\n";
constexpr std::string_view prompt_unit = "UNIT ";
constexpr std::string_view prompt_end = "? ";

// Appends a byte of the reply; bytes past the 259th are read and dropped.
struct reply_collector {
    std::string text;
    std::size_t seen = 0;
    char last = '\0';
    void add(char c) {
        if (text.size() < file_name_max) text.push_back(c);
        ++seen;
        last = c;
    }
};

// One reply: a line of standard input without its line end. A console gives
// the line in one read; a file or a pipe is read byte by byte so that nothing
// after the line is taken from it. Input that can give nothing at all (no
// stream, the null device, the end of a pipe) ends the run: asking again
// could never be answered.
std::string read_reply() {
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
    // CR LF ends a line as LF alone does; the CR goes when it was kept.
    if (reply.last == '\r' && reply.seen <= file_name_max) reply.text.pop_back();
    return std::move(reply.text);
}

void ask_by_typed_prompt(std::int32_t unit) {
    std::string prompt(prompt_line);
    prompt += prompt_unit;
    prompt += std::to_string(static_cast<std::uint32_t>(unit));
    prompt += prompt_end;
    current_streams().write_output(prompt);
    set_file_name(read_reply());
}

}  // namespace

void set_command_arguments(std::vector<std::string> arguments) {
    command_arguments = std::move(arguments);
    argument_cursor = 1;
}

file_chooser install_file_chooser(file_chooser chooser) {
    return std::exchange(installed_chooser, chooser);
}

void set_file_name(std::string_view text) {
    const std::size_t n = std::min(text.size(), file_name_max);
    std::memcpy(file_name_buffer, text.data(), n);
    file_name_buffer[n] = '\0';
}

std::string_view current_file_name() { return {file_name_buffer, std::strlen(file_name_buffer)}; }

void trim_name() { set_file_name(std::string(without_surrounding_blanks(current_file_name()))); }

void resolve_blank_name(std::int32_t unit) {
    if (argument_cursor >= 0 && static_cast<std::size_t>(argument_cursor) < command_arguments.size()) {
        set_file_name(command_arguments[static_cast<std::size_t>(argument_cursor)]);
        ++argument_cursor;
        trim_name();
    } else if (installed_chooser != nullptr) {
        installed_chooser(unit);
        return;
    }
    while (current_file_name().empty()) {
        ask_by_typed_prompt(unit);
        trim_name();
    }
}

}  // namespace korvan
