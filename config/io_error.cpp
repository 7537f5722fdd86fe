/*
 * Holds the one failure report a program installs and sends every failed file operation through
 * it: unfinished outputs are abandoned, the report runs, and the process aborts if the report ever
 * returns. Also builds a report's texts: the heading, the operation label, the error message and
 * the link line.
 */
#include "config/io_error.hpp"

#include <cstdlib>
#include <utility>

#include "config/units.hpp"

namespace korvan {
namespace {

// Null until a program installs one; with none installed, a failure goes straight from abandoning
// outputs to abort.
failure_report installed_report = nullptr;

}  // namespace

failure_report install_failure_report(failure_report report) { return std::exchange(installed_report, report); }

void fatal_io_error(int number, io_operation operation, std::string_view name, std::uint32_t system_code) {
    fatal_io_failure(io_failure{number, operation, std::string(name), system_code});
}

void fatal_io_failure(io_failure failure) {
    // A failed run changes no output: whatever happens after the report,
    // even an end without any close.
    abandon_unfinished_outputs();
    if (installed_report != nullptr) installed_report(failure);
    // A report that returns has broken its promise; never carry on after a failure.
    std::abort();
}

std::string_view operation_label(io_operation operation) {
    switch (operation) {
        case io_operation::opening: return ": OPEN(";
        case io_operation::reading: return ": READ(";
        case io_operation::writing: return ": WRITE(";
        case io_operation::closing: return ": CLOSE(";
        case io_operation::removing: return ": DELETE(";
    }
    // Reached only by a value outside the enumeration, which falls back to the opening label.
    return ": OPEN(";
}

std::string_view error_message(int number) {
    switch (number) {
        case error_number::invalid_request: return "the name or the request is not valid";
        case error_number::already_connected: return "the file is already open on another unit";
        case error_number::access_refused: return "access to the file was refused";
        case error_number::file_exists: return "the file appeared while it was being created";
        case error_number::not_found: return "the file, its folder or its drive was not found";
        case error_number::too_many_files: return "too many files are open";
        case error_number::no_free_slot: return "too many units are connected";
        case error_number::write_refused: return "writing to the file was refused";
        case error_number::disk_full: return "the disk is full";
        case error_number::read_failed: return "the file could not be read";
        case error_number::input_ended: return "the input ended before a file name was given";
        case error_number::out_of_memory: return "there is not enough memory to hold the input";
        // Any number outside error_number has no text and gives an empty view.
        default: return {};
    }
}

std::string link_refusal_text(std::string_view link) {
    // The lead already ends in a blank, so the link is appended directly.
    std::string text(link_refusal_lead);
    text += link;
    return text;
}

std::string failure_heading(int number, io_operation operation) {
    std::string heading = "F0000";
    // Digits are written from the right into places 4 down to 1: 6416 gives "F6416". A number of
    // more than four digits keeps only its last four (12345 gives "F2345"), and 0 or less leaves
    // "F0000".
    for (std::size_t p = heading.size() - 1; p > 0 && number > 0; --p, number /= 10) {
        heading[p] = static_cast<char>('0' + number % 10);
    }
    heading += operation_label(operation);
    return heading;
}

}  // namespace korvan
