#include "installer/services/run_log.hpp"

#include <cstdlib>
#include <ctime>

#include "config/units.hpp"

namespace korvan::installer {

std::string log_time_prefix() {
    const std::time_t now = std::time(nullptr);
    char text[32] = {};
    const std::tm* local = std::localtime(&now);
    if (local == nullptr || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S ", local) == 0) {
        return "0000-00-00T00:00:00 ";
    }
    return text;
}

std::optional<io_failure> run_log::open(std::string_view name) {
    name_ = name;
    const bool existing = platform::entry_exists(name_.c_str());
    const platform::open_outcome opened = platform::open_file(name_.c_str(), existing, platform::access::write_only);
    int error = opened.error;
    // An earlier log is replaced.
    if (error == 0 && existing) error = platform::cut_file(opened.file, 0);
    if (error != 0) {
        const std::uint32_t system_code = platform::last_system_error();
        if (opened.file != platform::no_handle) platform::close_file(opened.file);
        return io_failure{error, io_operation::opening, name_, system_code};
    }
    file_ = opened.file;
    return std::nullopt;
}

void run_log::write(std::string_view event) {
    std::optional<io_failure> failed;
    {
        std::lock_guard hold(lock_);
        if (file_ == platform::no_handle) return;
        std::string line = log_time_prefix();
        line += event;
        line += line_end;
        if (const int error = platform::write_block(file_, line.data(), line.size()); error != 0) {
            failed = io_failure{error, io_operation::writing, name_, platform::last_system_error()};
            // Broken: nothing more is written, the report included.
            platform::close_file(file_);
            file_ = platform::no_handle;
        }
    }
    if (failed) {
        on_failure_(*failed);
        std::abort();  // the end of a failed log does not return
    }
}

void run_log::close() {
    std::lock_guard hold(lock_);
    if (file_ == platform::no_handle) return;
    platform::close_file(file_);
    file_ = platform::no_handle;
}

}  // namespace korvan::installer
