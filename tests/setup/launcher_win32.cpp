// Starts quorvel.exe through CreateProcessA with an exact command line.
#include <windows.h>

#include <stdexcept>
#include <thread>
#include <utility>

#include "launcher.hpp"

namespace korvan::testing {

// Kept on the heap so that the reader threads' references to output and error stay valid when a
// child_process is moved.
struct child_process::state {
    PROCESS_INFORMATION process{};
    HANDLE input = nullptr;  // our end of the child's standard input
    collected_bytes output;
    collected_bytes error;
    std::thread output_reader;
    std::thread error_reader;
    bool finished = false;
    child_result result;
};

namespace {

// bInheritHandle is TRUE, so the pipes and files made with it can be passed to the child as its
// standard handles.
SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

// A pipe whose child end is inheritable and whose other end is ours.
void make_pipe(HANDLE& child_end, HANDLE& our_end, bool child_reads) {
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inheritable, 0)) throw std::runtime_error("CreatePipe");
    child_end = child_reads ? read_end : write_end;
    our_end = child_reads ? write_end : read_end;
    // Our end must not be inherited: if the child held the write end of its own input, closing
    // ours would never end its reads.
    SetHandleInformation(our_end, HANDLE_FLAG_INHERIT, 0);
}

void read_all(HANDLE pipe, collected_bytes& into) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
    CloseHandle(pipe);
    into.close();
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string quorvel_path() {
    // The build runs on the Linux side; Wine shows its root as drive Z.
    std::string path = QUORVEL_PATH;
    // For example, /build/quorvel.exe becomes Z:\build\quorvel.exe.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

child_process::child_process(std::unique_ptr<state> s) : state_(std::move(s)) {}
child_process::child_process(child_process&&) noexcept = default;
child_process::~child_process() {
    if (state_ && !state_->finished) finish();
}

child_process child_process::start(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                                   const child_streams& streams) {
    // The program's quoted path stands first as argument 0, and each argument follows after a
    // blank.
    std::string line = quoted(quorvel_path());
    for (const auto& a : arguments) line += " " + quoted(a);
    return start_raw(line, folder, streams);
}

child_process child_process::start_raw(const std::string& command_line, const std::filesystem::path& folder,
                                       const child_streams& streams) {
    auto s = std::make_unique<state>();
    HANDLE child_input = nullptr, child_output = nullptr, child_error = nullptr;
    HANDLE our_output = nullptr, our_error = nullptr;

    if (streams.input == child_streams::input_mode::pipe) {
        // A failed CreateFileA leaves INVALID_HANDLE_VALUE as the child's input; the closing loop
        // below skips it.
        make_pipe(child_input, s->input, true);
    } else if (streams.input == child_streams::input_mode::file) {
        child_input = CreateFileA(streams.input_file.string().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inheritable, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (!streams.output_file.empty()) {
        child_output = CreateFileA(streams.output_file.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    } else if (streams.output) {
        make_pipe(child_output, our_output, false);
    }
    // A stream that is turned off keeps a null handle, and no reader is started for it.
    if (streams.error) make_pipe(child_error, our_error, false);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_input;
    startup.hStdOutput = child_output;
    startup.hStdError = child_error;

    const std::string program = quorvel_path();
    std::string line = command_line;  // CreateProcessA may write into it
    const std::string directory = folder.string();
    // Naming the program separately makes CreateProcessA start it however the command line spells
    // argument 0; inheriting handles (TRUE) lets the child get the standard handles.
    const BOOL started = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        directory.c_str(), &startup, &s->process);
    // Our copies of the child's handles are closed whether or not the start worked, so the pipes
    // end when the child does.
    for (HANDLE h : {child_input, child_output, child_error})
        if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!started) throw std::runtime_error("CreateProcessA failed for " + program);

    if (our_output)
        s->output_reader = std::thread(read_all, our_output, std::ref(s->output));
    else
        s->output.close();
    if (our_error)
        s->error_reader = std::thread(read_all, our_error, std::ref(s->error));
    else
        s->error.close();
    return child_process(std::move(s));
}

void child_process::send(std::string_view bytes) {
    DWORD put = 0;
    // The count written and any failure are dropped, as on the POSIX side.
    if (state_->input) WriteFile(state_->input, bytes.data(), DWORD(bytes.size()), &put, nullptr);
}

void child_process::close_input() {
    // Setting null makes a second close_input, or the one in finish, do nothing.
    if (state_->input) CloseHandle(std::exchange(state_->input, nullptr));
}

bool child_process::wait_for_output(std::string_view tail) {
    return state_->output.wait_for_tail(tail, child_time_limit);
}

std::string child_process::output_so_far() const { return state_->output.bytes(); }

child_result child_process::finish() {
    state& s = *state_;
    if (s.finished) return s.result;
    close_input();
    // The 60-second limit becomes 60000 ms for WaitForSingleObject.
    const DWORD limit = DWORD(std::chrono::milliseconds(child_time_limit).count());
    if (WaitForSingleObject(s.process.hProcess, limit) == WAIT_TIMEOUT) {
        // A child killed at the limit reports exit status 999, and timed_out is set.
        TerminateProcess(s.process.hProcess, 999);
        WaitForSingleObject(s.process.hProcess, INFINITE);
        s.result.timed_out = true;
    }
    DWORD status = 0;
    GetExitCodeProcess(s.process.hProcess, &status);
    s.result.exit_status = int(status);
    CloseHandle(s.process.hProcess);
    CloseHandle(s.process.hThread);
    // The readers stop once the child's write ends are closed, which happens when it exits.
    if (s.output_reader.joinable()) s.output_reader.join();
    if (s.error_reader.joinable()) s.error_reader.join();
    s.result.output = s.output.bytes();
    s.result.error = s.error.bytes();
    s.finished = true;
    return s.result;
}

}  // namespace korvan::testing
