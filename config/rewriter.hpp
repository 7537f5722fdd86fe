#pragma once
// Turns SAS's configuration (unit 10) into a product's configuration
// (unit 11): every line without its trailing blanks, the product's folder
// option before every "-SET sasroot " line, the product's options appended.
#include <cstdint>
#include <string>
#include <string_view>

#include "option_sets.hpp"

namespace korvan {

inline constexpr std::int32_t config_input_unit = 10;
inline constexpr std::int32_t config_output_unit = 11;
inline constexpr std::string_view velko_config_name = "c:\\korvan\\korvan.cfg";

// Reads unit 10 to its end into the line table.
void read_config_lines();

// Writes the stored lines with the set's folder and appended options to unit 11.
void write_config_lines(const option_set& options);

// Reads unit 10, only then opens unit 11 by output_name, and writes it.
void rewrite_sas_config(const option_set& options, std::string_view output_name);

// The SASV9.CFG beside the given sas.exe.
std::string derive_config_path(std::string_view sas_path);

// velko: reads the SASV9.CFG beside sas_path, writes c:\korvan\korvan.cfg,
// closes unit 11 and leaves unit 10 connected.
void write_velko_config(std::string_view sas_path);

// The stored lines; for tests, which also empty the table between cases.
std::size_t line_count();
std::string_view stored_line(std::size_t row);  // row from 1
void clear_line_table();

}  // namespace korvan
