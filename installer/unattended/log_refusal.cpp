/*
 * Checks a log name against the files the run uses and, on a match, builds the refusal: an
 * invalid-request failure at opening that carries the log's name, and a line naming the matched
 * file. Velko's own files are checked before the log opens, and the sas.exe and its derived config
 * path once the search settles.
 */
#include "installer/unattended/log_refusal.hpp"

#include <string>

#include "config/rewriter.hpp"
#include "installer/dialogue/velko_texts.hpp"
#include "installer/services/log_texts.hpp"
#include "installer/unattended/same_file.hpp"

namespace korvan::installer {
namespace {

// Velko's files, which its log must never be.
constexpr std::string_view velko_files[] = {velko_config_name, batch_file_name, sas_program_name};

// The line is the shared before-text, then the matched file as spelt in the list, then the
// after-text that tells velko's files from SAS's.
log_refusal refusal(std::string_view log_name, std::string_view file, std::string_view after) {
    return {io_failure{error_number::invalid_request, io_operation::opening, std::string(log_name)},
            std::string(log_text::log_is_run_file_before) + std::string(file) + std::string(after)};
}

}  // namespace

std::optional<log_refusal> log_over_velko_file(std::string_view log_name) {
    for (const std::string_view file : velko_files) {
        if (same_file(log_name, file)) return refusal(log_name, file, log_text::log_is_run_file_after);
    }
    return std::nullopt;
}

std::optional<log_refusal> log_over_sas_file(std::string_view log_name, std::string_view sas_path) {
    const std::string sas_files[] = {std::string(sas_path), derive_config_path(sas_path)};
    for (const std::string& file : sas_files) {
        if (same_file(log_name, file)) return refusal(log_name, file, log_text::log_is_sas_file_after);
    }
    return std::nullopt;
}

}  // namespace korvan::installer
