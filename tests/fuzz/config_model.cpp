/*
 * Works out, from the input bytes alone, the text a rewritten configuration should hold, and keeps
 * the real rewrite behind one call so that a fuzz target can compare the two. The expected text is
 * built from delivered_lines, with every line ended by CRLF, and extra options are added as free
 * lines: a leading blank, wrapped at 79 bytes.
 */
#include "config_model.hpp"

#include "config/rewriter.hpp"
#include "config/units.hpp"

namespace korvan::fuzzing {
namespace {

constexpr std::size_t kept_text = 500;
constexpr std::size_t free_line_width = 79;
constexpr std::string_view sasroot_head = "-SET sasroot ";
constexpr std::string_view line_end = "\r\n";

// Cuts the text into 79-byte chunks, each on its own line that opens with a blank; a 158-byte text
// gives two full lines and then a third holding only the blank and CRLF.
void add_free_line(std::string& out, std::string_view text) {
    out += ' ';
    while (text.size() >= free_line_width) {
        out += text.substr(0, free_line_width);
        out += line_end;
        out += ' ';
        text.remove_prefix(free_line_width);
    }
    out += text;
    out += line_end;
}

}  // namespace

std::vector<std::string_view> delivered_lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        const std::string_view line = bytes.substr(0, lf);
        // The CR cut comes before the 500-byte limit.
        lines.push_back(line.substr(0, line.find('\r')).substr(0, kept_text));
        // A last line without LF takes all the rest; "a\n" gives one line, and empty input gives
        // none.
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
    return lines;
}

std::string expected_output(std::string_view bytes, const option_set& options) {
    std::string out;
    for (std::string_view text : delivered_lines(bytes)) {
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        if (text.starts_with(sasroot_head)) add_free_line(out, options.folder_option);
        out += text;
        out += line_end;
    }
    for (const std::string_view text : options.appended_options) add_free_line(out, text);
    return out;
}

void rewrite_through_module(const option_set& options, std::string_view output_name) {
    const line_table lines = read_config_lines();
    open_by_name(config_output_unit, output_name);
    write_config_lines(lines, options);
}

}  // namespace korvan::fuzzing
