// Starts the native quorvel with fork and execv; its arguments go as argv.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>
#include <utility>

#include "launcher.hpp"

namespace korvan::testing {

// Kept on the heap so that the reader threads' references to output and error stay valid when a
// child_process is moved; finish joins those threads before the state can go away.
struct child_process::state {
    pid_t pid = -1;
    int input = -1;  // our end of the child's standard input
    collected_bytes output;
    collected_bytes error;
    std::thread output_reader;
    std::thread error_reader;
    bool finished = false;
    child_result result;
};

namespace {

// The loop ends when read returns 0 at end of file or -1 on an error; marking the bytes closed
// then wakes any wait_for_tail still waiting.
void read_all(int fd, collected_bytes& into) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, std::size_t(got));
    close(fd);
    into.close();
}

struct pipe_ends {
    int read_end = -1;
    int write_end = -1;
};

pipe_ends make_pipe() {
    int fds[2];
    // With close-on-exec, no pipe end leaks into the child through execv; dup2 in the child gives
    // a copy without that flag to the descriptor it fills.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    return {fds[0], fds[1]};
}

// In the child: fd becomes source, or is closed when there is none.
void connect(int source, int fd) {
    // A missing source closes the descriptor, so the child starts with that stream absent.
    if (source == -1)
        close(fd);
    else
        dup2(source, fd);
}

}  // namespace

std::string quorvel_path() { return QUORVEL_PATH; }

child_process::child_process(std::unique_ptr<state> s) : state_(std::move(s)) {}
child_process::child_process(child_process&&) noexcept = default;
// A child that was never finished is still waited for, or killed, and its readers joined; a
// moved-from object has no state and does nothing.
child_process::~child_process() {
    if (state_ && !state_->finished) finish();
}

child_process child_process::start(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                                   const child_streams& streams) {
    signal(SIGPIPE, SIG_IGN);  // a reply sent after the child ended must not end the test
    auto s = std::make_unique<state>();

    const std::string program = quorvel_path();
    std::vector<char*> argv;
    // execv takes char* pointers but does not change the strings; argv[0] is the program's path,
    // followed by the arguments and the null that ends the list.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Built before fork, so the child only calls chdir, dup2, execv and _exit.
    const std::string directory = folder.string();

    int child_input = -1;
    if (streams.input == child_streams::input_mode::pipe) {
        const pipe_ends p = make_pipe();
        child_input = p.read_end;
        s->input = p.write_end;
    } else if (streams.input == child_streams::input_mode::file) {
        // If open fails it returns -1, which connect treats as no input, so the child starts
        // without standard input.
        child_input = open(streams.input_file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    pipe_ends out;
    // An output file wins over the output flag; read_end stays -1, so no reader is started and the
    // output bytes are closed at once.
    if (!streams.output_file.empty())
        out.write_end = open(streams.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    else if (streams.output)
        out = make_pipe();
    const pipe_ends err = streams.error ? make_pipe() : pipe_ends{};

    s->pid = fork();
    if (s->pid == 0) {
        // The child reports a failed chdir as status 126 and a failed execv as 127, and finish
        // hands these on as exit_status.
        if (chdir(directory.c_str()) != 0) _exit(126);
        connect(child_input, 0);
        connect(out.write_end, 1);
        connect(err.write_end, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // Our copies of the child's ends must be closed, or the readers would never see end of file
    // after the child ends; this also happens before a failed fork throws.
    for (int fd : {child_input, out.write_end, err.write_end})
        if (fd != -1) close(fd);
    if (s->pid < 0) throw std::runtime_error("fork");

    // Streams without a reader are closed at once, so waiting on them returns immediately instead
    // of running until the time limit.
    if (out.read_end != -1)
        s->output_reader = std::thread(read_all, out.read_end, std::ref(s->output));
    else
        s->output.close();
    if (err.read_end != -1)
        s->error_reader = std::thread(read_all, err.read_end, std::ref(s->error));
    else
        s->error.close();
    return child_process(std::move(s));
}

void child_process::send(std::string_view bytes) {
    // With SIGPIPE ignored, writing to a child that has ended fails with an error that is dropped,
    // instead of ending the test.
    if (state_->input != -1) (void)!write(state_->input, bytes.data(), bytes.size());
}

void child_process::close_input() {
    // Setting -1 makes a second close_input, or the one in finish, do nothing.
    if (state_->input != -1) close(std::exchange(state_->input, -1));
}

bool child_process::wait_for_output(std::string_view tail) {
    return state_->output.wait_for_tail(tail, child_time_limit);
}

std::string child_process::output_so_far() const { return state_->output.bytes(); }

child_result child_process::finish() {
    state& s = *state_;
    // Repeated calls return the stored result, which the destructor relies on.
    if (s.finished) return s.result;
    close_input();
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + child_time_limit;
    // Polls every 2 ms; past the time limit the child is killed and then reaped with a blocking
    // wait.
    while (waitpid(s.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(s.pid, SIGKILL);
            waitpid(s.pid, &status, 0);
            s.result.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal reports 128 plus that signal, so one killed by SIGKILL (9) gives
    // 137.
    s.result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The readers stop at end of file, which comes once the child and everything holding its pipe
    // ends have closed them.
    if (s.output_reader.joinable()) s.output_reader.join();
    if (s.error_reader.joinable()) s.error_reader.join();
    s.result.output = s.output.bytes();
    s.result.error = s.error.bytes();
    s.finished = true;
    return s.result;
}

}  // namespace korvan::testing
