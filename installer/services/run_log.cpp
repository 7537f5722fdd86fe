#include "installer/services/run_log.hpp"

#include <cstdlib>
#include <ctime>

#include "config/devices.hpp"
#include "config/units.hpp"
#include "installer/services/log_texts.hpp"

namespace korvan::installer {
namespace {

// Enough of a file to hold the first line of a velko log up to its mode.
constexpr std::size_t first_line_looked_at = 512;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DDThh:mm:ss ", digits where the pattern has 9.
bool has_time_prefix(std::string_view line) {
    constexpr std::string_view shape = "9999-99-99T99:99:99 ";
    if (line.size() < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == '9' ? !is_digit(line[i]) : line[i] != shape[i]) return false;
    }
    return true;
}

// The file's first bytes, up to its first line's end; nothing for a file
// that cannot be read (it is then no log that velko can recognise).
std::optional<std::string> first_line_of(platform::handle file) {
    char bytes[first_line_looked_at];
    std::size_t got = 0;
    if (platform::read_block(file, bytes, sizeof bytes, got) != 0) return std::nullopt;
    std::string_view start(bytes, got);
    return std::string(start.substr(0, start.find_first_of("\r\n")));
}

}  // namespace

std::string log_time_prefix() {
    const std::time_t now = std::time(nullptr);
    char text[32] = {};
    const std::tm* local = std::localtime(&now);
    if (local == nullptr || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S ", local) == 0) {
        return "0000-00-00T00:00:00 ";
    }
    return text;
}

bool starts_velko_log(std::string_view first_line) {
    if (!has_time_prefix(first_line)) return false;
    const std::string_view event = first_line.substr(log_time_prefix().size());
    if (!event.starts_with(log_text::start_program)) return false;
    // The version has no comma; the mode follows it.
    const std::size_t comma = event.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view after_version = event.substr(comma);
    return after_version.starts_with(log_text::start_interactive) ||
           after_version.starts_with(log_text::start_unattended);
}

std::optional<log_refusal> run_log::open(std::string_view name) {
    std::lock_guard hold(lock_);
    name_ = name;
    settled_ = false;
    created_ = false;
    held_lines_.clear();
    const auto refused = [&](int number, std::uint32_t system_code, std::string link = {}, std::string why = {}) {
        folder_.release();
        return log_refusal{io_failure{number, io_operation::opening, name_, system_code, std::move(link)},
                           std::move(why)};
    };
    // With administrator rights the log is never written through a link: its
    // folder is held until the log is closed, so that it cannot become one.
    // A device has no folder; no name fails at the open, as ever.
    if (platform::has_administrator_rights() && names_a_disk_file()) {
        const platform::open_outcome folder = platform::hold_folder(name_.c_str());
        if (folder.error != 0) return refused(folder.error, platform::last_system_error());
        folder_ = folder_hold(folder.file);
        if (std::string link = output_link_in_the_way(name_); !link.empty()) {
            return refused(error_number::invalid_request, 0, std::move(link));
        }
    }
    const bool existing = platform::entry_exists(name_.c_str());
    const platform::open_outcome opened = platform::open_file(name_.c_str(), existing, platform::access::read_write);
    if (opened.error != 0) return refused(opened.error, platform::last_system_error());
    created_ = !existing;
    // An existing file is taken only when it is empty or an earlier log.
    if (existing && platform::is_disk_file(opened.file)) {
        const std::optional<std::string> first_line = first_line_of(opened.file);
        if (!first_line || (!first_line->empty() && !starts_velko_log(*first_line))) {
            platform::close_file(opened.file);
            return refused(
                error_number::invalid_request, 0, {},
                std::string(log_text::log_not_a_log_before) + name_ + std::string(log_text::log_not_a_log_after));
        }
    }
    file_ = opened.file;
    return std::nullopt;
}

std::string run_log::name() const {
    std::lock_guard hold(lock_);
    return file_ == platform::no_handle ? std::string() : name_;
}

std::optional<io_failure> run_log::put(std::string_view bytes) {
    if (const int error = platform::write_block(file_, bytes.data(), bytes.size()); error != 0) {
        const io_failure failed{error, io_operation::writing, name_, platform::last_system_error()};
        // Broken: nothing more is written, the report included.
        drop_file();
        return failed;
    }
    return std::nullopt;
}

std::optional<io_failure> run_log::settle_held() {
    if (file_ == platform::no_handle || settled_) return std::nullopt;
    settled_ = true;
    // The first write: a link that came meanwhile is refused too.
    if (std::string link = names_a_disk_file() ? output_link_in_the_way(name_) : std::string(); !link.empty()) {
        drop_file();
        return io_failure{error_number::invalid_request, io_operation::writing, name_, 0, std::move(link)};
    }
    // An earlier log is replaced.
    if (const int error = platform::cut_file(file_, 0); error != 0) {
        const io_failure failed{error, io_operation::writing, name_, platform::last_system_error()};
        drop_file();
        return failed;
    }
    const std::string lines = std::exchange(held_lines_, {});
    return put(lines);
}

bool run_log::names_a_disk_file() const { return !name_.empty() && match_device_name(name_) == device::none; }

void run_log::drop_file() {
    if (file_ != platform::no_handle) platform::close_file(file_);
    file_ = platform::no_handle;
    folder_.release();
}

void run_log::end_with(const std::optional<io_failure>& failed) {
    if (!failed) return;
    on_failure_(*failed);
    std::abort();  // the end of a failed log does not return
}

void run_log::settle() {
    std::optional<io_failure> failed;
    {
        std::lock_guard hold(lock_);
        failed = settle_held();
    }
    end_with(failed);
}

void run_log::abandon() {
    std::lock_guard hold(lock_);
    if (file_ == platform::no_handle) return;
    const auto identity = platform::identity_of(file_);
    platform::close_file(file_);
    file_ = platform::no_handle;
    held_lines_.clear();
    // A file the log made is removed, unless something else took its name.
    if (created_ && !settled_ && identity && platform::identity_of_name(name_.c_str()) == identity) {
        platform::remove_file(name_.c_str());
    }
    folder_.release();
}

void run_log::write(std::string_view event) {
    std::optional<io_failure> failed;
    {
        std::lock_guard hold(lock_);
        if (file_ == platform::no_handle) return;
        std::string line = log_time_prefix();
        line += event;
        line += line_end;
        if (!settled_)
            held_lines_ += line;
        else
            failed = put(line);
    }
    end_with(failed);
}

void run_log::close() {
    std::optional<io_failure> failed;
    {
        std::lock_guard hold(lock_);
        failed = settle_held();
        drop_file();
    }
    end_with(failed);
}

}  // namespace korvan::installer
