/*
 * Builds the one command of carica.bat from the chosen sas.exe path and writes it to the batch
 * unit, so that the whole command stays on a single line. For example, the quoted
 * "C:\Programmi\SAS\SAS 9.1\sas.exe" is 34 characters; with the 22-character argument the command
 * is 56, which fits the 79 of a free-format line.
 */
#include "installer/dialogue/batch_file.hpp"

#include "config/text_field.hpp"
#include "config/units.hpp"
#include "installer/dialogue/oem_text.hpp"
#include "installer/dialogue/velko_texts.hpp"

namespace korvan::installer {

std::string batch_command(std::string_view path) {
    // Trailing blanks of the fixed-width path field are dropped first, so that the closing quote
    // follows the last real character.
    std::string oem{without_trailing_blanks(path)};
    convert_to_oem(oem);
    std::string command = "\"";
    for (char c : oem) {
        // cmd expands "%" even inside double quotes.
        if (c == '%') command += '%';
        command += c;
    }
    command += '"';
    command += sas_program_argument;
    return command;
}

void write_batch_file(std::string_view path, std::string_view name) {
    const std::string command = batch_command(path);
    open_by_name(batch_unit, name);
    // A command of up to 79 characters goes out as one 200-character field: the text, then blanks.
    if (command.size() <= free_line_width) {
        const text_field<batch_line_length> batch_line{command};
        write_free_line(batch_unit, batch_line.view());
    } else {
        // Cut across two lines, cmd would run two halves.
        write_exact_line(batch_unit, " " + command);
        // 200 - 79 = 121 blanks, the rest of the field, written as the same two blank lines that
        // the short branch ends with.
        write_free_line(batch_unit, std::string(batch_line_length - free_line_width, blank));
    }
    close_unit(batch_unit);
}

}  // namespace korvan::installer
