#include "config/io_error.hpp"

#include <array>
#include <cstdlib>
#include <utility>

namespace korvan {
namespace {

failure_report installed_report = nullptr;

struct numbered_message {
    int number;
    std::string_view text;
};

constexpr std::array messages{
    numbered_message{error_number::invalid_request, "the name or the request is not valid"},
    numbered_message{error_number::already_connected, "the file is already open on another unit"},
    numbered_message{error_number::access_refused, "access to the file was refused"},
    numbered_message{error_number::file_exists, "the file appeared while it was being created"},
    numbered_message{error_number::not_found, "the file, its folder or its drive was not found"},
    numbered_message{error_number::too_many_files, "too many files are open"},
    numbered_message{error_number::no_free_slot, "too many units are connected"},
    numbered_message{error_number::write_refused, "writing to the file was refused"},
    numbered_message{error_number::disk_full, "the disk is full"},
    numbered_message{error_number::read_failed, "the file could not be read"},
    numbered_message{error_number::input_ended, "the input ended before a file name was given"},
    numbered_message{error_number::out_of_memory, "there is not enough memory to hold the input"},
};

}  // namespace

failure_report install_failure_report(failure_report report) {
    return std::exchange(installed_report, report);
}

void fatal_io_error(int number, io_operation operation, std::string_view name, std::uint32_t system_code) {
    if (installed_report != nullptr) {
        installed_report(io_failure{number, operation, std::string(name), system_code});
    }
    // A report that returns has broken its promise; never carry on after a failure.
    std::abort();
}

std::string_view operation_label(io_operation operation) {
    switch (operation) {
        case io_operation::opening: return ": OPEN(";
        case io_operation::reading: return ": READ(";
        case io_operation::writing: return ": WRITE(";
        case io_operation::closing: return ": CLOSE(";
    }
    return ": OPEN(";
}

std::string_view error_message(int number) {
    for (const auto& m : messages) {
        if (m.number == number) return m.text;
    }
    return {};
}

std::string failure_heading(int number, io_operation operation) {
    std::string heading = "F0000";
    for (std::size_t p = heading.size() - 1; p > 0 && number > 0; --p, number /= 10) {
        heading[p] = static_cast<char>('0' + number % 10);
    }
    heading += operation_label(operation);
    return heading;
}

}  // namespace korvan
