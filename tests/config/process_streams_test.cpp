// The typed prompt and the console device on the process's real standard
// streams: a pipe for the input, a file for the output.
#include <string>

#include "config/naming.hpp"
#include "config/units.hpp"
#include "module_fixture.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace korvan {
namespace {

// Standard input from a pipe holding bytes, standard output into a file,
// both put back at the end.
class redirected_streams {
public:
    // On Windows the standard handles are swapped with SetStdHandle. On POSIX, descriptors 0 and 1
    // are first copied with dup and then replaced with dup2. The whole input is written into the
    // pipe before anything reads, so it must fit in the pipe's buffer.
    redirected_streams(const std::string& input, const std::string& output_file) {
#ifdef _WIN32
        saved_in_ = GetStdHandle(STD_INPUT_HANDLE);
        saved_out_ = GetStdHandle(STD_OUTPUT_HANDLE);
        HANDLE write_end = nullptr;
        CreatePipe(&read_end_, &write_end, nullptr, 0);
        DWORD done = 0;
        WriteFile(write_end, input.data(), static_cast<DWORD>(input.size()), &done, nullptr);
        // With the write end closed, a read past the given bytes reports end of input, which the
        // prompt tests depend on.
        CloseHandle(write_end);
        out_ = CreateFileA(output_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        SetStdHandle(STD_INPUT_HANDLE, read_end_);
        SetStdHandle(STD_OUTPUT_HANDLE, out_);
#else
        saved_in_ = ::dup(0);
        saved_out_ = ::dup(1);
        int fds[2];
        if (::pipe(fds) == 0) {
            (void)!::write(fds[1], input.data(), input.size());
            ::close(fds[1]);
            ::dup2(fds[0], 0);
            ::close(fds[0]);
        }
        // The output file is created or truncated, so afterwards it holds only what the test
        // wrote.
        const int out = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::close(out);
#endif
    }
    // The saved handles or descriptors go back in place before the pipe and the output file are
    // released, so the output file is complete when the test reads it after the scope ends.
    ~redirected_streams() {
#ifdef _WIN32
        SetStdHandle(STD_INPUT_HANDLE, saved_in_);
        SetStdHandle(STD_OUTPUT_HANDLE, saved_out_);
        CloseHandle(read_end_);
        CloseHandle(out_);
#else
        ::dup2(saved_in_, 0);
        ::dup2(saved_out_, 1);
        ::close(saved_in_);
        ::close(saved_out_);
#endif
    }

private:
#ifdef _WIN32
    // The handles saved at construction, plus the pipe's read end and the output file, which the
    // destructor closes.
    HANDLE saved_in_, saved_out_, read_end_ = nullptr, out_ = nullptr;
#else
    int saved_in_, saved_out_;
#endif
};

// With the redirection in place, the code under test then reads the pipe and writes the output
// file.
class process_own_streams : public testing::module_test {
protected:
    void SetUp() override {
        module_test::SetUp();
        install_standard_streams(nullptr);  // the process's own
    }
};

// Unit 10's blank open prompts, gets the blank line, prompts again and takes the name. Unit 11's
// blank open prompts, finds the pipe at its end and fails with 6501, naming no file. That gives
// three prompts, two of them for unit 10.
TEST_F(process_own_streams, the_prompt_is_answered_through_a_pipe_and_ends_with_it) {
    const std::string out = path("stdout.bin");
    const std::string name = path("typed.cfg");
    {
        redirected_streams redirect("  \r\n" + name + "\r\n", out);
        open_by_name(10, " ");
        const auto failure = KORVAN_EXPECT_FAILURE(open_by_name(11, " "));
        EXPECT_EQ(failure.number, 6501);
        EXPECT_EQ(failure.name, "");
    }
    EXPECT_EQ(read_file(out),
              "File name missing or blank - please enter file name\r\nUNIT 10? "
              "File name missing or blank - please enter file name\r\nUNIT 10? "
              "File name missing or blank - please enter file name\r\nUNIT 11? ");
    // The name typed for unit 10 was opened, so the file exists.
    close_all_units();
    EXPECT_TRUE(std::filesystem::exists(name));
}

TEST_F(process_own_streams, the_console_device_writes_to_standard_output_unchanged) {
    const std::string out = path("stdout.bin");
    {
        redirected_streams redirect("", out);
        open_by_name(11, "con");
        write_exact_line(11, "-SET sasroot \"c:\\x\"");
        write_free_line(11, " -nologo");
        close_unit(11);
    }
    // The exact line comes out as given, backslash and quotes included; the free line gains its
    // leading blank. Each ends in CR LF.
    EXPECT_EQ(read_file(out), "-SET sasroot \"c:\\x\"\r\n  -nologo\r\n");
}

}  // namespace
}  // namespace korvan
