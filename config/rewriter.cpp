#include "config/rewriter.hpp"

#include <algorithm>
#include <new>

#include "config/io_error.hpp"
#include "config/naming.hpp"
#include "config/text_field.hpp"
#include "config/units.hpp"

namespace korvan {
namespace {

constexpr std::string_view sasroot_head = "-SET sasroot ";
constexpr std::string_view config_file_name = "SASV9.CFG";

// The first 13 positions of a stored line; positions past its end hold the
// byte 0, so a line of 12 characters never passes the sasroot test.
bool passes_sasroot_test(std::string_view line) {
    char line_head[sasroot_head.size()] = {};
    std::copy_n(line.begin(), std::min(line.size(), sizeof line_head), line_head);
    return texts_equal({line_head, sizeof line_head}, sasroot_head);
}

}  // namespace

std::string_view line_table::line(std::size_t row) const {
    const std::size_t begin = row == 1 ? 0 : ends_[row - 2];
    return std::string_view(text_).substr(begin, ends_[row - 1] - begin);
}

void line_table::add(std::string_view line) {
    text_ += line;
    ends_.push_back(text_.size());
}

line_table read_config_lines() {
    line_table lines;
    text_field<line_field_length> line_field;
    for (;;) {
        line_field.clear();
        std::size_t text_length = 0;
        if (read_fixed_line(config_input_unit, line_field.span(), &text_length) == read_result::end_of_input) break;
        try {
            // Past the text the field holds only blank fill.
            lines.add(without_trailing_blanks(line_field.view().substr(0, text_length)));
        } catch (const std::bad_alloc&) {
            lines = {};  // the report needs a little memory of its own
            text_field<file_name_capacity> name;
            unit_file_name(config_input_unit, name.span());
            fatal_io_error(error_number::out_of_memory, io_operation::reading, without_trailing_blanks(name.view()));
        }
    }
    return lines;
}

void write_config_lines(const line_table& lines, const option_set& options) {
    for (std::size_t j = 1; j <= lines.count(); ++j) {
        const std::string_view line = lines.line(j);
        if (passes_sasroot_test(line)) write_free_line(config_output_unit, options.folder_option);
        write_exact_line(config_output_unit, line);
    }
    for (const std::string_view text : options.appended_options) write_free_line(config_output_unit, text);
}

void rewrite_sas_config(const option_set& options, std::string_view output_name) {
    const line_table lines = read_config_lines();
    open_by_name(config_output_unit, output_name);
    write_config_lines(lines, options);
}

// SASV9.CFG takes the place of the file-name part, so the configuration read
// is the one beside the chosen sas.exe whatever the folders are called.
std::string derive_config_path(std::string_view sas_path) {
    sas_path = without_trailing_blanks(sas_path);
    const std::size_t separator = sas_path.find_last_of("\\/:");
    std::string config_path(separator == std::string_view::npos ? std::string_view{}
                                                                : sas_path.substr(0, separator + 1));
    config_path += config_file_name;
    return config_path;
}

void write_velko_config(std::string_view sas_path) {
    open_by_name(config_input_unit, derive_config_path(sas_path));
    rewrite_sas_config(velko_option_set, velko_config_name);
    close_unit(config_output_unit);
}

}  // namespace korvan
