// A DLL planted beside a running program, and the program made to load it
// by bare name, as a program does that loads a DLL it expects in the
// system: velko once its welcome box shows, quorvel once it waits at its
// typed prompt. A remote thread started at LoadLibraryA does the loading;
// the planted DLL leaves a mark when it is loaded. Both programs keep the
// search in the system folder, so no mark appears. The control, this test
// program itself waiting for input, keeps the usual search and must show the
// mark, or the test would prove nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "expected_texts.hpp"
#include "ui_driver.hpp"

namespace {

namespace fs = std::filesystem;
namespace ui = korvan::testing::ui;
namespace expected = korvan::testing::expected;

// A name no Windows has a DLL of.
constexpr std::string_view planted_name = "korvan_planted.dll";
constexpr std::string_view control_switch = "--wait-for-input";
constexpr std::string_view control_prompt = "waiting? ";
constexpr std::string_view quorvel_prompt = "? ";

fs::path build_file(const char* unix_path) { return fs::path(ui::windows_path(unix_path)); }

// A folder of its own holding the program and the planted DLL.
fs::path lay_out(std::string_view what, const fs::path& program) {
    const fs::path folder = fs::temp_directory_path() / ("korvan-planting-" + std::string(what));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(program, folder / program.filename());
    fs::copy_file(build_file(PLANTED_DLL), folder / planted_name);
    return folder;
}

// What came of LoadLibraryA(planted_name) run by a thread of the process.
struct planting {
    bool thread_ran = false;
    bool loaded = false;
};

planting load_planted_dll(DWORD process_id) {
    planting result;
    const HANDLE process = OpenProcess(
        PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ,
        FALSE, process_id);
    if (process == nullptr) return result;
    const std::string name(planted_name);
    void* remote_name = VirtualAllocEx(process, nullptr, name.size() + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote_name != nullptr && WriteProcessMemory(process, remote_name, name.c_str(), name.size() + 1, nullptr)) {
        // kernel32 lies at the same address in every process of the session.
        const auto load_library = reinterpret_cast<LPTHREAD_START_ROUTINE>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA")));
        if (const HANDLE thread = CreateRemoteThread(process, nullptr, 0, load_library, remote_name, 0, nullptr)) {
            DWORD module = 0;
            result.thread_ran =
                WaitForSingleObject(thread, 20000) == WAIT_OBJECT_0 && GetExitCodeThread(thread, &module);
            result.loaded = module != 0;
            CloseHandle(thread);
        }
    }
    CloseHandle(process);
    return result;
}

// A program of the console kind, started in its folder with pipes for its
// standard input and output, as quorvel is started by a script.
class piped_program {
public:
    piped_program(const fs::path& program, const std::string& arguments, const fs::path& folder) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE child_input = nullptr, child_output = nullptr;
        CreatePipe(&child_input, &input_, &inherit, 0);
        CreatePipe(&output_, &child_output, &inherit, 0);
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput = child_input;
        start.hStdOutput = child_output;
        start.hStdError = child_output;
        std::string line = "\"" + program.string() + "\"" + arguments;
        started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.string().c_str(),
                                  &start, &info_);
        CloseHandle(child_input);
        CloseHandle(child_output);
    }
    ~piped_program() {
        if (input_) CloseHandle(input_);
        CloseHandle(output_);
        if (started_) {
            if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
            CloseHandle(info_.hThread);
            CloseHandle(info_.hProcess);
        }
    }
    piped_program(const piped_program&) = delete;
    piped_program& operator=(const piped_program&) = delete;

    bool started() const { return started_; }
    DWORD id() const { return info_.dwProcessId; }

    // Reads until what came ends with tail; false when the output ends first.
    bool wait_for_output(std::string_view tail) {
        char c = 0;
        DWORD got = 0;
        while (!output_so_far_.ends_with(tail)) {
            if (!ReadFile(output_, &c, 1, &got, nullptr) || got == 0) return false;
            output_so_far_ += c;
        }
        return true;
    }
    // Ends its input, as a script's last line would; the exit status.
    std::optional<DWORD> end_input_and_wait() {
        CloseHandle(input_);
        input_ = nullptr;
        DWORD status = 0;
        if (WaitForSingleObject(info_.hProcess, 20000) != WAIT_OBJECT_0) return std::nullopt;
        GetExitCodeProcess(info_.hProcess, &status);
        return status;
    }

private:
    bool started_ = false;
    PROCESS_INFORMATION info_{};
    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    std::string output_so_far_;
};

// Plants the DLL beside a program that waits at a prompt on its standard
// streams, makes it load the DLL, then ends its input.
void plant_beside_piped(std::string_view what, const fs::path& program, const std::string& arguments,
                        std::string_view prompt, bool mark_expected, DWORD exit_status) {
    const fs::path folder = lay_out(what, program);
    piped_program run(folder / program.filename(), arguments, folder);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.wait_for_output(prompt));
    const planting planted = load_planted_dll(run.id());
    EXPECT_TRUE(planted.thread_ran);
    EXPECT_EQ(planted.loaded, mark_expected);
    EXPECT_EQ(fs::exists(folder / "planted.mark"), mark_expected);
    EXPECT_EQ(run.end_input_and_wait(), std::optional<DWORD>(exit_status));
}

TEST(dll_planting, control_without_the_hardening_loads_the_planted_dll) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    plant_beside_piped("control", self, " " + std::string(control_switch), control_prompt, true, 0);
}

TEST(dll_planting, quorvel_at_its_typed_prompt_does_not_load_it) {
    // No argument: quorvel asks for unit 10's name; its input's end is F6501.
    plant_beside_piped("quorvel", build_file(QUORVEL_EXE), "", quorvel_prompt, false, 1);
}

TEST(dll_planting, velko_at_its_welcome_box_does_not_load_it) {
    const fs::path folder = lay_out("velko", build_file(VELKO_EXE));
    ui::start_options options;
    const std::string velko = (folder / "velko.exe").string();
    options.command_line = "\"" + velko + "\"";
    options.working_directory = folder.string();
    const ui::velko_process process(velko, options);
    const ui::dialog welcome = process.wait_for_box(expected::velko_caption);
    ASSERT_NE(welcome.window, nullptr);
    const planting planted = load_planted_dll(process.id());
    EXPECT_TRUE(planted.thread_ran);
    EXPECT_FALSE(planted.loaded);
    EXPECT_FALSE(fs::exists(folder / "planted.mark"));
    // No to the welcome ends the run normally.
    ASSERT_TRUE(welcome.press("&No"));
    const ui::dialog end = process.wait_for_box("velko");
    ASSERT_NE(end.window, nullptr);
    ASSERT_TRUE(end.press("&Yes"));
    EXPECT_EQ(process.wait_for_exit(), std::optional<DWORD>(0));
}

}  // namespace

int main(int argc, char** argv) {
    // The control: a program without the hardening, waiting at a prompt.
    if (argc == 2 && argv[1] == control_switch) {
        std::cout << control_prompt << std::flush;
        std::string line;
        while (std::getline(std::cin, line)) {}
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
