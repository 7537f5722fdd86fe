#include "config/units.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "config/devices.hpp"
#include "config/io_error.hpp"
#include "config/links.hpp"
#include "config/naming.hpp"
#include "config/platform.hpp"
#include "config/replacement.hpp"
#include "config/standard_streams.hpp"
#include "config/text_field.hpp"

namespace korvan {
namespace {

enum class target_kind { file, system_device, standard_output, standard_error, null_device };

struct text_stream {
    bool in_use = false;
    std::int32_t unit = 0;
    std::string name;
    platform::handle handle = platform::no_handle;
    target_kind target = target_kind::file;
    device connected_device = device::none;
    std::optional<platform::file_identity> identity;
    char buffer[stream_buffer_size];
    std::size_t position = 0;       // next byte to read or to write
    std::size_t filled = 0;         // valid bytes while reading
    std::uint64_t file_offset = 0;  // file offset of buffer[0]
    bool write_mode = false;
    bool at_end = false;
    // Opened read-write: the file can be written whole beside it, replacing
    // it at the close. Any other file is written in place.
    bool replaceable = false;
    bool created = false;     // the open created the file
    replacement new_content;  // while active, the written bytes go there
    // With administrator rights, the file's folder, held from the open until
    // the file has its new content.
    folder_hold folder;
};

std::array<text_stream, stream_slots> stream_table;

text_stream* find_stream(std::int32_t unit) {
    for (auto& s : stream_table) {
        if (s.in_use && s.unit == unit) return &s;
    }
    return nullptr;
}

// A failure that a system call reported: its own code goes along.
[[noreturn]] void system_failure(int number, io_operation operation, std::string_view name) {
    fatal_io_error(number, operation, name, platform::last_system_error());
}

text_stream& connected_stream(std::int32_t unit, io_operation operation) {
    text_stream* s = find_stream(unit);
    if (s == nullptr) {
        fatal_io_error(operation == io_operation::reading ? error_number::read_failed : error_number::write_refused,
                       operation, "");
    }
    return *s;
}

bool owns_handle(const text_stream& s) {
    return s.target == target_kind::file || s.target == target_kind::system_device;
}

// Writes out what the buffer holds. The pending bytes are given up even when
// the write fails, so that the closes after the report do not fail on them again.
int write_pending(text_stream& s) {
    const std::string_view pending(s.buffer, s.position);
    s.position = 0;
    if (pending.empty()) return 0;
    switch (s.target) {
        case target_kind::file:
        case target_kind::system_device: {
            const platform::handle to = s.new_content.active() ? s.new_content.file : s.handle;
            if (int error = platform::write_block(to, pending.data(), pending.size())) return error;
            break;
        }
        case target_kind::standard_output:
        case target_kind::standard_error: {
            using to = standard_streams::output_stream;
            const to stream = s.target == target_kind::standard_output ? to::output : to::error;
            if (int error = current_streams().write(stream, pending)) return error;
            break;
        }
        case target_kind::null_device: break;
    }
    s.file_offset += pending.size();
    return 0;
}

void flush(text_stream& s) {
    if (int error = write_pending(s)) system_failure(error, io_operation::writing, s.name);
}

void append(text_stream& s, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), stream_buffer_size - s.position);
        std::memcpy(s.buffer + s.position, bytes.data(), n);
        s.position += n;
        bytes.remove_prefix(n);
        if (s.position == stream_buffer_size) flush(s);
    }
}

void end_line(text_stream& s) {
    append(s, line_end);
    // Devices show each line as it is written, so a console sees the
    // configuration before the stop line.
    if (s.target != target_kind::file) flush(s);
}

// Gives up what the stream wrote beside its file: the temporary goes, and
// so does a file its own open created, so the name is as before the run.
// The stream then writes nowhere; its close has nothing left to do.
void give_up_new_content(text_stream& s) {
    abandon_replacement(s.new_content);
    if (s.target != target_kind::file) return;
    if (s.handle != platform::no_handle) platform::close_file(std::exchange(s.handle, platform::no_handle));
    if (s.created && s.identity && platform::identity_of_name(s.name.c_str()) == s.identity) {
        platform::remove_file(s.name.c_str());
    }
    s.folder.release();
    s.target = target_kind::null_device;
}

// Cuts the file at the byte after the last one read, so that a file written
// after it was opened holds exactly the lines written. A file that was not
// read is written whole beside it instead, and keeps its old content until
// the close.
void enter_write_mode(text_stream& s) {
    if (s.write_mode) return;
    // With administrator rights nothing is written through a link.
    if (s.target == target_kind::file) refuse_output_through_link(s.name, io_operation::writing);
    const std::uint64_t cut_at = s.file_offset + s.position;
    if (s.target == target_kind::file && s.replaceable && cut_at == 0) {
        if (int error = begin_replacement(s.name.c_str(), s.handle, s.new_content)) {
            system_failure(error, io_operation::writing, s.name);
        }
    }
    if (s.target == target_kind::file && !s.new_content.active()) {
        if (int error = platform::cut_file(s.handle, cut_at)) system_failure(error, io_operation::writing, s.name);
    }
    s.file_offset = cut_at;
    s.position = 0;
    s.filled = 0;
    s.write_mode = true;
}

// Refills the buffer; false at the end of the input.
bool refill(text_stream& s) {
    s.file_offset += s.filled;
    s.position = 0;
    s.filled = 0;
    std::size_t got = 0;
    switch (s.target) {
        case target_kind::file:
        case target_kind::system_device:
            if (platform::read_block(s.handle, s.buffer, stream_buffer_size, got) != 0) {
                system_failure(error_number::read_failed, io_operation::reading, s.name);
            }
            break;
        case target_kind::standard_output: {  // the console reads what is typed
            const long n = current_streams().read_input(s.buffer, stream_buffer_size);
            if (n < 0) fatal_io_error(error_number::read_failed, io_operation::reading, s.name);
            got = static_cast<std::size_t>(n);
            break;
        }
        case target_kind::standard_error:
        case target_kind::null_device: break;
    }
    s.filled = got;
    if (got == 0) s.at_end = true;
    return got != 0;
}

// The next byte without taking it; nothing at the end of the input.
std::optional<char> peek(text_stream& s) {
    if (s.position == s.filled && (s.at_end || !refill(s))) return std::nullopt;
    return s.buffer[s.position];
}

text_stream& free_slot(std::string_view name) {
    for (auto& s : stream_table) {
        if (!s.in_use) return s;
    }
    fatal_io_error(error_number::no_free_slot, io_operation::opening, name);
}

// Any number of units share the null device; every other device and every
// file stands in one unit only, whatever name it was opened under.
void refuse_if_connected(device d, const char* name) {
    std::optional<platform::file_identity> id;
    if (d == device::null) return;
    if (d == device::none) {
        id = platform::identity_of_name(name);
        if (!id) return;  // no such file yet
    }
    for (const auto& other : stream_table) {
        if (!other.in_use) continue;
        const bool same = d == device::none ? other.identity == id : other.connected_device == d;
        if (same) fatal_io_error(error_number::already_connected, io_operation::opening, name);
    }
}

void connect_device(text_stream& s, device d, std::string_view name) {
    switch (d) {
        case device::standard_output: s.target = target_kind::standard_output; break;
        case device::standard_error: s.target = target_kind::standard_error; break;
        case device::null: s.target = target_kind::null_device; break;
        default: {
            const auto opened = platform::open_system_device(d);
            if (opened.error != 0) system_failure(opened.error, io_operation::opening, name);
            s.target = target_kind::system_device;
            s.handle = opened.file;
            break;
        }
    }
    s.connected_device = d;
}

void connect_file(text_stream& s, const char* name) {
    // Read-write, then read-only, then write-only; each try decides afresh
    // whether to open the existing file or to create a new one.
    constexpr platform::access tries[] = {platform::access::read_write, platform::access::read_only,
                                          platform::access::write_only};
    folder_hold folder = hold_output_folder(name, io_operation::opening);
    int error = 0;
    for (const auto how : tries) {
        const bool existing = platform::entry_exists(name);
        // Creating the file is its first write: never through a link.
        if (!existing) refuse_output_through_link(name, io_operation::opening);
        const auto opened = platform::open_file(name, existing, how);
        if (opened.error == 0) {
            s.folder = std::move(folder);
            s.target = target_kind::file;
            s.handle = opened.file;
            s.identity = platform::identity_of(opened.file);
            s.replaceable = how == platform::access::read_write;
            s.created = !existing;
            s.write_mode = false;  // the first write starts the new content
            return;
        }
        error = opened.error;
        // The creation met a name that the existence test did not see, and
        // still does not: a link to nothing, not a file that appeared.
        if (error == error_number::file_exists && !platform::entry_exists(name)) error = error_number::not_found;
    }
    system_failure(error, io_operation::opening, name);
}

}  // namespace

void open_by_name(std::int32_t unit, std::string_view name) {
    take_file_name(name);
    if (current_file_name().empty() && !file_name_too_long()) resolve_blank_name(unit);
    // A name cut to fit would open, or create, another file.
    if (file_name_too_long()) {
        fatal_io_error(error_number::invalid_request, io_operation::opening, current_file_name());
    }
    if (is_console_alias(current_file_name())) set_file_name(console_device_name);

    const std::string opened_name(current_file_name());
    if (find_stream(unit) != nullptr) {
        fatal_io_error(error_number::already_connected, io_operation::opening, opened_name);
    }
    const device d = match_device_name(opened_name);
    refuse_if_connected(d, opened_name.c_str());
    // A free slot is made sure of before the system opens or creates anything.
    text_stream& s = free_slot(opened_name);
    s = text_stream{};
    s.unit = unit;
    s.name = opened_name;
    if (d != device::none) {
        connect_device(s, d, opened_name);
    } else {
        connect_file(s, opened_name.c_str());
    }
    s.in_use = true;
}

read_result read_fixed_line(std::int32_t unit, std::span<char, line_field_length> field, std::size_t* text_length) {
    text_stream& s = connected_stream(unit, io_operation::reading);
    if (s.write_mode || !peek(s)) return read_result::end_of_input;

    // The text runs to the first CR or LF; a last line without LF ends where
    // the data ends. Whole runs of the buffer are copied at a time.
    std::size_t length = 0;
    while (length < field.size() && peek(s)) {
        const std::size_t limit = std::min(s.filled - s.position, field.size() - length);
        const char* run = s.buffer + s.position;
        const char* end = static_cast<const char*>(std::memchr(run, '\n', limit));
        const std::size_t before_lf = end != nullptr ? static_cast<std::size_t>(end - run) : limit;
        const char* cr = static_cast<const char*>(std::memchr(run, '\r', before_lf));
        const std::size_t n = cr != nullptr ? static_cast<std::size_t>(cr - run) : before_lf;
        std::memcpy(field.data() + length, run, n);
        length += n;
        s.position += n;
        if (n < limit) break;  // a CR or LF ends the text
    }
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(length), field.end(), blank);
    if (text_length != nullptr) *text_length = length;

    // Everything up to and including the LF is dropped.
    while (peek(s)) {
        const char* run = s.buffer + s.position;
        const void* lf = std::memchr(run, '\n', s.filled - s.position);
        if (lf != nullptr) {
            s.position += static_cast<std::size_t>(static_cast<const char*>(lf) - run) + 1;
            break;
        }
        s.position = s.filled;
    }
    return read_result::line_read;
}

void write_exact_line(std::int32_t unit, std::string_view text) {
    text_stream& s = connected_stream(unit, io_operation::writing);
    enter_write_mode(s);
    append(s, text);
    end_line(s);
}

void write_free_line(std::int32_t unit, std::string_view text) {
    text_stream& s = connected_stream(unit, io_operation::writing);
    enter_write_mode(s);
    append(s, " ");
    while (text.size() >= free_line_width) {
        append(s, text.substr(0, free_line_width));
        end_line(s);
        append(s, " ");
        text.remove_prefix(free_line_width);
    }
    append(s, text);
    end_line(s);
}

void close_unit(std::int32_t unit) {
    text_stream* s = find_stream(unit);
    if (s == nullptr) return;
    // The slot is freed first: a failed close is reported once, and the
    // closes after the report do not meet this unit again.
    s->in_use = false;
    int flush_error = s->write_mode ? write_pending(*s) : 0;
    if (const int seal_error = seal_replacement(s->new_content); flush_error == 0) flush_error = seal_error;
    int close_error = 0;
    // The file's own handle goes before the new content takes its name.
    if (owns_handle(*s)) close_error = platform::close_file(std::exchange(s->handle, platform::no_handle));
    if (s->new_content.active()) {
        if (flush_error == 0 && close_error == 0) close_error = commit_replacement(s->new_content, !s->created);
        if (flush_error != 0 || close_error != 0) give_up_new_content(*s);
    }
    s->folder.release();
    if (flush_error != 0) system_failure(flush_error, io_operation::closing, s->name);
    if (close_error != 0) system_failure(close_error, io_operation::closing, s->name);
}

void close_all_units() {
    for (auto& s : stream_table) {
        if (s.in_use) close_unit(s.unit);
    }
}

void abandon_unfinished_outputs() {
    for (auto& s : stream_table) {
        if (s.in_use && s.new_content.active()) give_up_new_content(s);
    }
}

void unit_file_name(std::int32_t unit, std::span<char> field) {
    const text_stream* s = find_stream(unit);
    assign(field, s != nullptr ? std::string_view(s->name) : std::string_view("UNKNOWN"));
}

}  // namespace korvan
