#pragma once
// The log against the files the run reads or writes: a /LOG= naming one of
// them, however spelt, is refused before anything is written to it, with
// 6412 and a line saying which file it is.
#include <optional>
#include <string_view>

#include "installer/services/run_log.hpp"

namespace korvan::installer {

// Before the log is opened: velko's own files in c:\korvan (korvan.cfg,
// carica.bat, importa.sas).
std::optional<log_refusal> log_over_velko_file(std::string_view log_name);

// Once the search has settled on a sas.exe, before anything is written: that
// sas.exe and the SASV9.CFG beside it.
std::optional<log_refusal> log_over_sas_file(std::string_view log_name, std::string_view sas_path);

}  // namespace korvan::installer
