// quorvel end to end: the real program, started with its streams connected
// to the test. Rows that depend on the raw command line are Windows-only.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "expected_texts.hpp"
#include "folder_names.hpp"
#include "quorvel_fixture.hpp"
#include "staged_links.hpp"

namespace korvan::testing {
namespace {

constexpr std::string_view open_label = ": OPEN(";
constexpr std::string_view write_label = ": WRITE(";
constexpr std::string_view close_label = ": CLOSE(";

#ifdef _WIN32
constexpr const char* sep = "\\";
#else
constexpr const char* sep = "/";
#endif

// Names from the arguments or the typed prompt; the output is always out.cfg.
struct naming_case {
    const char* what;
    std::vector<std::string> arguments;
    std::string replies;
    std::string expected_output;  // on standard output
};

const naming_case naming_cases[] = {
    {"two arguments, no prompt", {"in.cfg", "out.cfg"}, "", stop_text},
    {"a third argument is never looked at", {"in.cfg", "out.cfg", "third.cfg"}, "", stop_text},
    {"blanks around the names are dropped", {"  in.cfg  ", " out.cfg"}, "", stop_text},
    {"one argument names the input", {"in.cfg"}, "out.cfg\r\n", prompt(11) + stop_text},
    {"no argument: both prompts", {}, "in.cfg\r\nout.cfg\n", prompt(10) + prompt(11) + stop_text},
    {"an empty argument is used up", {"", "out.cfg"}, "in.cfg\n", prompt(10) + stop_text},
    {"a blank argument is used up", {"   ", "out.cfg"}, "in.cfg\n", prompt(10) + stop_text},
    {"empty and blank replies repeat the whole prompt",
     {},
     "\r\n   \nin.cfg\n  out.cfg  \n",
     prompt(10) + prompt(10) + prompt(10) + prompt(11) + stop_text},
};

TEST_F(quorvel_run, names_its_files_by_arguments_then_by_prompt) {
    for (const auto& c : naming_cases) {
        SCOPED_TRACE(c.what);
        write_file("in.cfg", sample_input);
        std::filesystem::remove(file("third.cfg"));
        std::filesystem::remove(file("out.cfg"));

        const child_result r = run(c.arguments, c.replies);
        EXPECT_EQ(r.exit_status, 0);
        EXPECT_EQ(r.output, c.expected_output);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(read_file("out.cfg"), sample_output);
        EXPECT_EQ(read_file("in.cfg"), sample_input);
        // Opening a missing file creates it, so an untouched third file stays missing.
        EXPECT_FALSE(std::filesystem::exists(file("third.cfg")));
    }
}

TEST_F(quorvel_run, reads_the_whole_input_before_asking_for_the_output) {
    // Larger than several blocks, so a partly read input would show.
    std::string input;
    for (int i = 1; i <= 300; ++i) input += "/* line " + std::to_string(i) + " of the original */\r\n";
    write_file("in.cfg", input);

    auto child = child_process::start({"in.cfg"}, folder);
    ASSERT_TRUE(child.wait_for_output(prompt(11))) << child.output_so_far();
    EXPECT_FALSE(exists("out.cfg"));
    {
        // Replaced while the prompt waits; quorvel shares the file for writing.
        std::ofstream changed(file("in.cfg"), std::ios::binary | std::ios::trunc);
        changed << "changed\r\n";
    }
    child.send("out.cfg\n");
    const child_result r = child.finish();

    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(read_file("out.cfg"), input + appended_lines);
}

TEST_F(quorvel_run, replaces_a_longer_existing_output) {
    std::string old_output;
    for (int i = 0; i < 200; ++i) old_output += "old line that must go away\r\n";
    write_file("in.cfg", sample_input);
    write_file("out.cfg", old_output);

    const child_result r = run({"in.cfg", "out.cfg"});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(read_file("out.cfg"), sample_output);
}

// The old output is replaced whole; nothing else is left in the folder.
TEST_F(quorvel_run, a_replaced_output_leaves_nothing_else_behind) {
    write_file("in.cfg", sample_input);
    write_file("out.cfg", std::string(20000, 'o'));

    const child_result r = run({"in.cfg", "out.cfg"});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(read_file("out.cfg"), sample_output);
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"in.cfg", "out.cfg"}));
}

TEST_F(quorvel_run, creates_a_missing_input_empty) {
    const child_result r = run({"missing.cfg", "out.cfg"});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.output, stop_text);
    ASSERT_TRUE(exists("missing.cfg"));
    EXPECT_EQ(read_file("missing.cfg"), "");
    EXPECT_EQ(read_file("out.cfg"), appended_lines);
}

TEST_F(quorvel_run, connects_device_names) {
    write_file("in.cfg", sample_input);

    const child_result to_null = run({"in.cfg", "NUL"});
    EXPECT_EQ(to_null.exit_status, 0);
    EXPECT_EQ(to_null.output, stop_text);
    EXPECT_EQ(to_null.error, "");

    const child_result from_null = run({"nul", "out.cfg"});
    EXPECT_EQ(from_null.exit_status, 0);
    EXPECT_EQ(read_file("out.cfg"), appended_lines);

    const child_result to_console = run({"in.cfg", "con"});
    EXPECT_EQ(to_console.exit_status, 0);
    EXPECT_EQ(to_console.output, sample_output + stop_text);

    // Nothing but the two files written above appeared in the folder.
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"in.cfg", "out.cfg"}));
}

// Failed file operations: report on standard error, status 1.
struct failure_case {
    const char* what;
    std::vector<std::string> arguments;
    std::string replies;
    std::string expected_output;
    std::string expected_error;
};

TEST_F(quorvel_run, reports_a_failed_open_and_ends_with_status_1) {
    const failure_case cases[] = {
        {"end of input at the first prompt", {}, "", prompt(10), report(6501, open_label, "")},
        {"end of input at the second prompt",
         {"in.cfg"},
         "  \n",
         prompt(11) + prompt(11),
         report(6501, open_label, "")},
        {"the same file twice", {"in.cfg", "in.cfg"}, "", "", report(6413, open_label, "in.cfg")},
        {"the console twice, once named USER", {"con", "user"}, "", "", report(6413, open_label, "CON")},
        {"an input name of 262 characters",
         {std::string(262, 'n'), "out.cfg"},
         "",
         "",
         report(6412, open_label, std::string(259, 'n'))},
        {"an output name of 260 characters",
         {"in.cfg", std::string(260, 'o')},
         "",
         "",
         report(6412, open_label, std::string(259, 'o'))},
#ifdef _WIN32
        {"the same file spelled another way", {"in.cfg", ".\\IN.CFG"}, "", "", report(6413, open_label, ".\\IN.CFG")},
#else
        {"the same file spelled another way", {"in.cfg", "./in.cfg"}, "", "", report(6413, open_label, "./in.cfg")},
#endif
        {"output in a missing folder",
         {"in.cfg", std::string("missing") + sep + "out.cfg"},
         "",
         "",
         report(6416, open_label, std::string("missing") + sep + "out.cfg")},
#ifdef _WIN32
        {"a name no file may hold", {"in.cfg", "out?.cfg"}, "", "", report(6412, open_label, "out?.cfg")},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("in.cfg", sample_input);

        const child_result r = run(c.arguments, c.replies);
        EXPECT_EQ(r.exit_status, 1);
        EXPECT_EQ(r.output, c.expected_output);
        EXPECT_EQ(r.error, c.expected_error);
        EXPECT_EQ(read_file("in.cfg"), sample_input);
        EXPECT_FALSE(exists("out.cfg"));
        // Nothing was created, under a cut name or any other.
        EXPECT_EQ(names_in(folder), std::set<std::string>{"in.cfg"});
    }
}

#ifdef _WIN32
// Another process holds the file without sharing it: access is refused.
TEST_F(quorvel_run, a_file_held_without_sharing_is_refused) {
    for (const std::string held : {"in.cfg", "out.cfg"}) {
        SCOPED_TRACE(held);
        write_file("in.cfg", sample_input);
        write_file("out.cfg", "old\r\n");
        const HANDLE h = CreateFileA(file(held).string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        const child_result r = run({"in.cfg", "out.cfg"});
        CloseHandle(h);
        EXPECT_EQ(r.exit_status, 1);
        EXPECT_EQ(r.error, report(6414, open_label, held));
        EXPECT_EQ(read_file("in.cfg"), sample_input);
        EXPECT_EQ(read_file("out.cfg"), "old\r\n");
    }
}

// Another program holds the output open, sharing reading and writing but
// not its removal: the new content cannot take its name. The run fails at
// the close and the old file stays.
TEST_F(quorvel_run, an_output_held_open_by_another_program_is_kept) {
    write_file("in.cfg", sample_input);
    write_file("out.cfg", "old\r\n");
    const HANDLE h = CreateFileA(file("out.cfg").string().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    const child_result r = run({"in.cfg", "out.cfg"});
    CloseHandle(h);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.output, stop_text);
    EXPECT_EQ(r.error, report(6421, close_label, "out.cfg"));
    EXPECT_EQ(read_file("out.cfg"), "old\r\n");
    // Wine's replacement leaves a file of its own ("rf1a2b.tmp") at each
    // refused try; Windows leaves none.
    const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    std::set<std::string> names = names_in(folder);
    if (wine)
        std::erase_if(names, [](const std::string& name) { return name.starts_with("rf") && name.ends_with(".tmp"); });
    EXPECT_EQ(names, (std::set<std::string>{"in.cfg", "out.cfg"}));
}
#endif

// With administrator rights (natively as root, under Wine always), beside
// the links tests/with-links.sh makes: an output that a link stands in
// fails with 6412 and a line naming the link; nothing is written anywhere.
TEST_F(quorvel_run, writes_nothing_through_a_link) {
    namespace fs = std::filesystem;
    const staged_links links = links_made_for_the_test();
    ASSERT_FALSE(links.folder.empty()) << "KORVAN_LINKS is not set: run through tests/with-links.sh";
    const fs::path other = links.real() / "other.cfg", second = links.real() / "second.cfg";
    std::ofstream(other, std::ios::binary) << "other\r\n";
    fs::create_hard_link(other, second);
    struct row {
        const char* what;
        fs::path output;
        fs::path link;
        std::string_view label;
    };
    const row rows[] = {
        {"a new output in a linked folder", links.linked_folder() / "out.cfg", links.linked_folder(), open_label},
        {"an output in a linked folder", links.linked_folder() / "target.cfg", links.linked_folder(), write_label},
        {"an output that is a symbolic link", links.linked_file(), links.linked_file(), write_label},
        {"an output with a second hard link", second, second, write_label},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        write_file("in.cfg", sample_input);
        const child_result run_result = run({"in.cfg", r.output.string()});
        EXPECT_EQ(run_result.exit_status, 1);
        EXPECT_EQ(run_result.output, "");
        EXPECT_EQ(run_result.error, report(6412, r.label, r.output.string()) + "- " +
                                        std::string(expected::link_refusal_lead) + r.link.string() + "\r\n");
        EXPECT_EQ(names_in(folder), std::set<std::string>{"in.cfg"});
        EXPECT_EQ(read_file("in.cfg"), sample_input);
        EXPECT_EQ(names_in(links.folder), (std::set<std::string>{"linked-file.cfg", "linked-folder", "real"}));
        EXPECT_EQ(names_in(links.real()), (std::set<std::string>{"other.cfg", "second.cfg", "target.cfg"}));
        EXPECT_EQ(bytes_of(links.target()), "target\r\n");
        EXPECT_EQ(bytes_of(links.linked_file()), "target\r\n");
        EXPECT_EQ(bytes_of(second), "other\r\n");
    }
    fs::remove(other);
    fs::remove(second);
}

#ifndef _WIN32
// Without administrator rights (an ordinary user): a symbolic link keeps its
// link and its target is replaced whole; a file with a second hard link is
// written in place, so both names hold the new configuration.
TEST_F(quorvel_run, without_administrator_rights_links_keep_what_they_link) {
    namespace fs = std::filesystem;
    ASSERT_NE(::geteuid(), 0u) << "run as an ordinary user (tests/run-unprivileged.sh)";
    fs::create_directory(file("real"));
    write_file("real/target.cfg", "old\r\n");
    fs::create_symlink(file("real") / "target.cfg", file("out.cfg"));
    write_file("in.cfg", sample_input);
    const child_result through_link = run({"in.cfg", "out.cfg"});
    EXPECT_EQ(through_link.exit_status, 0);
    EXPECT_EQ(through_link.error, "");
    EXPECT_TRUE(fs::is_symlink(file("out.cfg")));
    EXPECT_EQ(read_file("real/target.cfg"), sample_output);
    EXPECT_EQ(names_in(file("real")), std::set<std::string>{"target.cfg"});

    fs::create_hard_link(file("real") / "target.cfg", file("second.cfg"));
    write_file("in.cfg", "/* other */\r\n");
    const child_result through_hard_link = run({"in.cfg", "second.cfg"});
    EXPECT_EQ(through_hard_link.exit_status, 0);
    EXPECT_EQ(read_file("second.cfg"), "/* other */\r\n" + appended_lines);
    EXPECT_EQ(read_file("real/target.cfg"), "/* other */\r\n" + appended_lines);
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"in.cfg", "out.cfg", "real", "second.cfg"}));
}
#endif

TEST_F(quorvel_run, without_standard_input_a_prompt_ends_the_run) {
    child_streams no_input;
    no_input.input = child_streams::input_mode::absent;
    const child_result r = run({}, "", no_input);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.error, report(6501, open_label, ""));
}

TEST_F(quorvel_run, an_input_that_is_a_folder_ends_the_run) {
    std::filesystem::create_directory(file("folder"));
    const child_result r = run({"folder", "out.cfg"});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_TRUE(r.error.starts_with("\r\nrun-time error F")) << r.error;
    EXPECT_FALSE(exists("out.cfg"));
}

// Failed writes of the output, each provoked for real: a read-only file, a
// device that refuses writes, a full disk (a small file system that the
// test's wrapper mounts and names in KORVAN_FULL_DISK).
enum class failing_output {
    read_only,        // an existing file of the run's folder, made read-only
    as_named,         // the name as it stands
    on_full_disk,     // a file of that name on the full disk
    stdout_full_disk  // a console name; standard output is a file on the full disk
};

struct write_failure_case {
    const char* name;  // the row's name; wrappers pick rows by it
    failing_output kind = failing_output::as_named;
    std::string output{};
    std::string old_output{};  // read_only, on_full_disk: the file's bytes before the run
    bool large_input = false;  // more lines than the full disk can take
    bool fill_disk = false;    // nothing left free before the run
    int number = 0;
    std::vector<std::string_view> labels{};  // the report names one of these
    std::string reported_name{};             // empty: the output's name
};

void PrintTo(const write_failure_case& c, std::ostream* out) { *out << c.name; }

// clang-format off
const write_failure_case write_failure_cases[] = {
    // Not empty: the first write, which cuts the file, fails.
    {.name = "read_only_not_empty", .kind = failing_output::read_only, .output = "out.cfg",
     .old_output = "old\r\n", .number = 6421, .labels = {write_label}},
    // Empty: the lines wait in the buffer and the close at the stop fails;
    // the output is lost, so the run must not end with status 0.
    {.name = "read_only_empty", .kind = failing_output::read_only, .output = "empty.cfg", .number = 6421,
     .labels = {close_label}},
#ifdef __linux__
    {.name = "dev_full_at_the_close", .output = "/dev/full", .number = 6422, .labels = {close_label}},
#endif
    {.name = "full_disk_larger_output", .kind = failing_output::on_full_disk, .output = "out.cfg",
     .large_input = true, .number = 6422, .labels = {write_label}},
    {.name = "full_disk_at_the_close", .kind = failing_output::on_full_disk, .output = "out.cfg",
     .fill_disk = true, .number = 6422, .labels = {close_label}},
    // An earlier output stays byte for byte: the new one never took its name.
    {.name = "full_disk_keeps_the_old_output", .kind = failing_output::on_full_disk, .output = "out.cfg",
     .old_output = "/* an earlier output */\r\n-nologo\r\n", .large_input = true, .number = 6422,
     .labels = {write_label}},
    {.name = "full_disk_at_the_close_keeps_the_old_output", .kind = failing_output::on_full_disk,
     .output = "out.cfg", .old_output = "/* an earlier output */\r\n", .fill_disk = true, .number = 6422,
     .labels = {close_label}},
    {.name = "full_disk_standard_output_con", .kind = failing_output::stdout_full_disk, .output = "CON",
     .fill_disk = true, .number = 6422, .labels = {write_label, close_label}, .reported_name = "CON"},
    {.name = "full_disk_standard_output_user", .kind = failing_output::stdout_full_disk, .output = "USER",
     .fill_disk = true, .number = 6422, .labels = {write_label, close_label}, .reported_name = "CON"},
    {.name = "full_disk_standard_output_con_txt", .kind = failing_output::stdout_full_disk, .output = "con.txt",
     .fill_disk = true, .number = 6422, .labels = {write_label, close_label}, .reported_name = "con.txt"},
};
// clang-format on

// Writes to the file until the disk takes no more; false when it took a
// whole MiB, so that a real disk named by mistake is not filled.
bool fill_up(const std::filesystem::path& filler) {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 256; ++i)
        if (!out.write(block.data(), std::streamsize(block.size())) || !out.flush()) return true;
    return false;
}

class quorvel_write_failure : public quorvel_run, public ::testing::WithParamInterface<write_failure_case> {
protected:
    void TearDown() override {
        if (!full_disk.empty()) {
            std::error_code ignored;
            for (const auto& e : std::filesystem::directory_iterator(full_disk, ignored))
                std::filesystem::remove_all(e.path(), ignored);
        }
        quorvel_run::TearDown();
    }

    std::filesystem::path full_disk;
};

TEST_P(quorvel_write_failure, is_reported_and_ends_with_status_1) {
    const write_failure_case& c = GetParam();
    std::string input = sample_input;
    if (c.large_input) {  // about 88 KB, well past the 32 KiB of the wrappers' disk
        for (int i = 1; i <= 480; ++i)
            input += "/* line " + std::to_string(i) + " " + std::string(170, '.') + " */\r\n";
    }
    write_file("in.cfg", input);

    std::string output = c.output;
    child_streams streams;
    if (c.kind == failing_output::read_only) {
        write_file(c.output, c.old_output);
        make_read_only(c.output);
        if (std::ofstream(file(c.output), std::ios::app).is_open())
            GTEST_SKIP() << "read-only files stay writable for this user";
    }
    if (c.kind == failing_output::on_full_disk || c.kind == failing_output::stdout_full_disk) {
        const char* disk = std::getenv("KORVAN_FULL_DISK");
        if (disk == nullptr || *disk == '\0') GTEST_SKIP() << "no full disk: KORVAN_FULL_DISK is not set";
        full_disk = disk;
        if (c.kind == failing_output::on_full_disk && !c.old_output.empty()) {
            std::ofstream(full_disk / c.output, std::ios::binary) << c.old_output;
        }
        if (c.fill_disk) {
            ASSERT_TRUE(fill_up(full_disk / "filler")) << disk << " is not a small disk";
        }
        if (c.kind == failing_output::on_full_disk)
            output = (full_disk / c.output).string();
        else
            streams.output_file = full_disk / "standard-output.txt";
    }

    const child_result r = run({"in.cfg", output}, "", streams);
    const std::string& name = c.reported_name.empty() ? output : c.reported_name;
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 1);
    bool reported = false;
    for (const auto label : c.labels) {
        if (r.error != report(c.number, label, name)) continue;
        reported = true;
        // The stop line comes before the close at the stop, and only then.
        if (streams.output_file.empty()) {
            EXPECT_EQ(r.output, label == close_label ? stop_text : "");
        }
    }
    EXPECT_TRUE(reported) << r.error;
    EXPECT_EQ(read_file("in.cfg"), input);
    if (c.kind == failing_output::read_only) {
        EXPECT_EQ(read_file(c.output), c.old_output);
    }
    if (c.kind == failing_output::on_full_disk) {
        // The old output as it was, or still none; nothing else beside it.
        std::vector<std::string> left;
        // The root of an empty drive lists as missing on Windows.
        std::error_code none;
        for (const auto& e : std::filesystem::directory_iterator(full_disk, none))
            left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected;
        if (c.fill_disk) expected.push_back("filler");
        if (!c.old_output.empty()) expected.push_back(c.output);
        EXPECT_EQ(left, expected);
        if (!c.old_output.empty()) {
            std::ifstream old(full_disk / c.output, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), c.old_output);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(rows, quorvel_write_failure, ::testing::ValuesIn(write_failure_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(quorvel_run, a_missing_standard_stream_loses_only_its_bytes) {
    write_file("in.cfg", sample_input);

    child_streams no_output;
    no_output.output = false;
    const child_result stopped = run({"in.cfg", "out.cfg"}, "", no_output);
    EXPECT_EQ(stopped.exit_status, 0);
    EXPECT_EQ(read_file("out.cfg"), sample_output);
    EXPECT_EQ(read_file("in.cfg"), sample_input);

    child_streams no_error;
    no_error.error = false;
    const child_result failed = run({"in.cfg", "in.cfg"}, "", no_error);
    EXPECT_EQ(failed.exit_status, 1);
    EXPECT_EQ(failed.output, "");
    EXPECT_EQ(read_file("in.cfg"), sample_input);
}

#ifdef _WIN32
// The raw command line, split by the program itself.
struct command_line_case {
    const char* what;
    std::string line;
    std::string replies;
    std::string expected_output;
    std::string failed_name;  // empty: the run writes out.cfg
};

TEST_F(quorvel_run, splits_its_raw_command_line) {
    const command_line_case cases[] = {
        {"plain names", "q in.cfg out.cfg", "", stop_text, ""},
        {"quoted path with blanks", R"(q "C:\Programmi\SAS\SAS 9.1\SASV9.CFG" out.cfg)", "", stop_text, ""},
        {"empty quoted argument", R"(q "" out.cfg)", "in.cfg\n", prompt(10) + stop_text, ""},
        {"escaped quote", R"(q in\"b out.cfg)", "", "", "in\"b"},
        {"even backslashes before a quote", R"(q sub\\"b c")", "out.cfg\n", prompt(11) + stop_text, ""},
        {"doubled quote inside quoting", R"(q "in""b" c)", "", "", "in\"b c"},
        {"unquoted program name ends at a blank", R"(C:\dir\qu"o.exe in.cfg out.cfg")", "", stop_text, ""},
        {"quoted program name ends at its quote", R"("q"in.cfg out.cfg)", "", stop_text, ""},
        {"empty command line", "", "in.cfg\nout.cfg\n", prompt(10) + prompt(11) + stop_text, ""},
        {"tabs and trailing blanks", "q\tin.cfg \t out.cfg \t ", "", stop_text, ""},
        {"quoted blanks around a name", R"(q "  in.cfg  " out.cfg)", "", stop_text, ""},
        {"quoted blanks only", R"(q "   " out.cfg)", "in.cfg\n", prompt(10) + stop_text, ""},
        {"third argument", "q in.cfg out.cfg third.cfg", "", stop_text, ""},
    };
    const std::filesystem::path sas_folder = R"(C:\Programmi\SAS\SAS 9.1)";
    std::filesystem::create_directories(sas_folder);
    std::filesystem::create_directories(file("sub"));
    {
        std::ofstream(sas_folder / "SASV9.CFG", std::ios::binary) << sample_input;
        std::ofstream(file("sub") / "b c", std::ios::binary) << sample_input;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("in.cfg", sample_input);
        std::filesystem::remove(file("out.cfg"));

        auto child = child_process::start_raw(c.line, folder);
        child.send(c.replies);
        const child_result r = child.finish();
        if (c.failed_name.empty()) {
            EXPECT_EQ(r.exit_status, 0);
            EXPECT_EQ(r.output, c.expected_output);
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(read_file("out.cfg"), sample_output);
        } else {
            EXPECT_EQ(r.exit_status, 1);
            EXPECT_NE(r.error.find(std::string(open_label) + c.failed_name + ")\r\n"), std::string::npos) << r.error;
        }
        EXPECT_FALSE(exists("third.cfg"));
    }
    std::filesystem::remove_all(R"(C:\Programmi)");
}
#endif

}  // namespace
}  // namespace korvan::testing
