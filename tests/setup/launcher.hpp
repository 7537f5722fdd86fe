#pragma once
// Starts quorvel as a child process with its standard streams connected to
// the test, and collects what it writes. Tests only.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::testing {

struct child_streams {
    enum class input_mode { pipe, absent, file };
    input_mode input = input_mode::pipe;
    std::filesystem::path input_file;   // for input_mode::file
    bool output = true;                 // false: started without standard output
    std::filesystem::path output_file;  // set: standard output goes to this new file
    bool error = true;                  // false: started without standard error
};

struct child_result {
    int exit_status = -1;
    bool timed_out = false;
    std::string output;
    std::string error;
};

// Bytes read from one of the child's pipes, filled by a reader thread.
class collected_bytes {
public:
    void append(const char* bytes, std::size_t n);
    void close();
    // Waits until the bytes end with tail, or the pipe is closed, or time runs out.
    bool wait_for_tail(std::string_view tail, std::chrono::milliseconds timeout);
    std::string bytes() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string bytes_;
    bool closed_ = false;
};

inline constexpr std::chrono::seconds child_time_limit{60};

class child_process {
public:
    // Native: the arguments after the program's name, as argv.
    // Windows: a command line made of the program's quoted path and the
    // arguments, each in double quotes.
    static child_process start(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                               const child_streams& streams = {});
#ifdef _WIN32
    // The exact command line (argument 0 included) handed to CreateProcessA.
    static child_process start_raw(const std::string& command_line, const std::filesystem::path& folder,
                                   const child_streams& streams = {});
#endif

    child_process(child_process&&) noexcept;
    ~child_process();

    void send(std::string_view bytes);
    void close_input();
    // True once standard output ends with tail.
    bool wait_for_output(std::string_view tail);
    std::string output_so_far() const;
    // Closes the input, waits for the end (killing the child after the time
    // limit) and gives back the status and everything written.
    child_result finish();

    struct state;

private:
    explicit child_process(std::unique_ptr<state> s);
    std::unique_ptr<state> state_;
};

// The path of the program under test, as the platform names it.
std::string quorvel_path();

}  // namespace korvan::testing
