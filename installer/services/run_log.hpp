#pragma once
// The log of a velko run (/LOG=file): one line per event, each starting with
// the local date and time to the second and a blank, code page 1252 with
// CR LF. Every line goes to the file at once, so the log is whole however
// the process ends. The log has its own writer, outside the units: a failure
// of the log never goes back through the log.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "config/io_error.hpp"
#include "config/platform.hpp"

namespace korvan::installer {

class run_log {
public:
    // Ends the run when the log cannot be written; it must not return.
    using failure_end = void (*)(const io_failure& failure);

    explicit run_log(failure_end on_failure) : on_failure_(on_failure) {}
    run_log(const run_log&) = delete;
    run_log& operator=(const run_log&) = delete;

    // Opens the log, replacing an earlier one: nothing, or why it could not be.
    std::optional<io_failure> open(std::string_view name);

    // Writes the event as one line. Without a log, or once it is closed or
    // broken, nothing happens.
    void write(std::string_view event);

    // After the last line: the file is closed, later events go nowhere.
    void close();

private:
    std::mutex lock_;
    failure_end on_failure_;
    platform::handle file_ = platform::no_handle;
    std::string name_;
};

// "2026-05-31T14:05:09 ": the local time a line starts with.
std::string log_time_prefix();

}  // namespace korvan::installer
