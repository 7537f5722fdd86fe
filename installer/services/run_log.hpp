#pragma once
// The log of a velko run (/LOG=file): one line per event, each starting with
// the local date and time to the second and a blank, code page 1252 with
// CR LF. The log has its own writer, outside the units: a failure of the log
// never goes back through the log.
//
// The log never overwrites what is not a log: it goes to a new file, an
// empty one or one that holds an earlier velko log, and with administrator
// rights never through a link. Its file is opened at the start and left as
// it was until the run's files are known (settle): until then its lines wait
// in memory, so that a log named like the sas.exe or SASV9.CFG the search
// finds can still be refused with that file untouched. From then on every
// line goes to the file at once.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "config/io_error.hpp"
#include "config/links.hpp"
#include "config/platform.hpp"

namespace korvan::installer {

// Why the log was not opened: the failure, and for a file that holds
// something other than a velko log, the line that says so.
struct log_refusal {
    io_failure failure;
    std::string why;
};

class run_log {
public:
    // Ends the run when the log cannot be written; it must not return.
    using failure_end = void (*)(const io_failure& failure);

    explicit run_log(failure_end on_failure) : on_failure_(on_failure) {}
    run_log(const run_log&) = delete;
    run_log& operator=(const run_log&) = delete;

    // Opens the log, its file left as it was: nothing, or why it could not be.
    std::optional<log_refusal> open(std::string_view name);

    // The run's files are known and the log is none of them: the file is
    // emptied and takes the lines so far; each later line goes to it at once.
    void settle();

    // The log names one of the run's files: closed with nothing written, and
    // a file that its open created is removed. Later events go nowhere.
    void abandon();

    // Writes the event as one line. Without a log, or once it is closed or
    // broken, nothing happens.
    void write(std::string_view event);

    // After the last line: settled if it was not yet, then closed; later
    // events go nowhere.
    void close();

    // The name the log was opened under; empty without a log.
    std::string name() const;

private:
    // Writes bytes to the file; on a failure the log is broken.
    std::optional<io_failure> put(std::string_view bytes);
    std::optional<io_failure> settle_held();
    // The log's name is a file's, not a device's: it has a folder to hold.
    bool names_a_disk_file() const;
    // Closes the file, if open, and lets its folder go.
    void drop_file();
    void end_with(const std::optional<io_failure>& failed);

    mutable std::mutex lock_;
    failure_end on_failure_;
    platform::handle file_ = platform::no_handle;
    std::string name_;
    folder_hold folder_;
    bool settled_ = false;
    bool created_ = false;    // the open made the file
    std::string held_lines_;  // written before the log settled
};

// "2026-05-31T14:05:09 ": the local time a line starts with.
std::string log_time_prefix();

// The first line of a file holds the start of a velko log: the time, then
// "velko ", its version and the mode of the run.
bool starts_velko_log(std::string_view first_line);

}  // namespace korvan::installer
