#pragma once
// Turns SAS's configuration (unit 10) into a product's configuration
// (unit 11): every line without its trailing blanks, the product's folder
// option before every "-SET sasroot " line, the product's options appended.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "option_sets.hpp"

namespace korvan {

inline constexpr std::int32_t config_input_unit = 10;
inline constexpr std::int32_t config_output_unit = 11;
inline constexpr std::string_view velko_config_name = "c:\\korvan\\korvan.cfg";

// Every line read, without its trailing blanks, in the order read. Lines of
// any length and any number of lines are kept whole: a configuration never
// loses a line.
class line_table {
public:
    std::size_t count() const { return ends_.size(); }
    std::string_view line(std::size_t row) const;  // row from 1
    void add(std::string_view line);

private:
    std::string text_;               // the lines one after the other
    std::vector<std::size_t> ends_;  // where each line ends in text_
};

// Reads unit 10 to its end. Running out of memory for the lines is a failed
// read of unit 10, raised before anything is written.
line_table read_config_lines();

// Writes the lines with the set's folder and appended options to unit 11.
void write_config_lines(const line_table& lines, const option_set& options);

// Reads unit 10, only then opens unit 11 by output_name, and writes it.
void rewrite_sas_config(const option_set& options, std::string_view output_name);

// The SASV9.CFG beside the given sas.exe.
std::string derive_config_path(std::string_view sas_path);

// velko: reads the SASV9.CFG beside sas_path, writes c:\korvan\korvan.cfg,
// closes unit 11 and leaves unit 10 connected.
void write_velko_config(std::string_view sas_path);

}  // namespace korvan
