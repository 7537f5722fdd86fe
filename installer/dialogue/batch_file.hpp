#pragma once
// carica.bat: one command that runs the chosen sas.exe on importa.sas.
#include <string>
#include <string_view>

namespace korvan::installer {

inline constexpr std::size_t batch_line_length = 200;

// The command: the path of sas.exe in double quotes, in the code page the
// command interpreter reads, "%" doubled; then the SAS program to run.
std::string batch_command(std::string_view path);

// Writes the batch file for path under name on unit 12 and closes it. A
// command that fits the first line is written as one 200-character
// free-format line (three lines, 209 bytes); a longer one goes whole on the
// first line, followed by the same two blank lines.
void write_batch_file(std::string_view path, std::string_view name);

}  // namespace korvan::installer
