// The whole dialogue of velko's main routine through scripted services, on a
// scratch folder. The file names c:\korvan\... and d:\... are plain names of
// files in that folder here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "config/io_error.hpp"
#include "config/naming.hpp"
#include "config/rewriter.hpp"
#include "config/units.hpp"
#include "expected_texts.hpp"
#include "folder_names.hpp"
#include "installer/dialogue/main_routine.hpp"
#include "module_fixture.hpp"
#include "scripted_dialogs.hpp"

namespace korvan::installer {
namespace {

namespace fs = std::filesystem;
namespace expected = testing::expected;
using testing::scripted_dialogs;
using testing::stopped;

// not_shown is 0, the answer scripted for a box that could not be shown. In these cases it lets
// the scan go on after the welcome or a confirmation, but stops at the not-sas.exe box.
constexpr std::int32_t yes = answer_yes, no = answer_no, ok = answer_ok, not_shown = 0;
const std::string korvan_cfg = "c:\\korvan\\korvan.cfg";
const std::string carica_bat = "c:\\korvan\\carica.bat";
const std::string program_files_sas = "C:\\Program Files\\SAS\\SAS 9.1\\sas.exe";

// The path the scan queries for a drive letter. It is 32 characters long, which is why the
// confirmation text is compared on its first 32.
std::string template_path(char letter) { return expected::searched_sas_path(letter); }

// Keeps the trailing backslash, so "c:\\a\\sas.exe" gives "c:\\a\\". A path with no backslash
// gives an empty string, because npos + 1 is 0.
std::string folder_of(const std::string& path) { return path.substr(0, path.rfind('\\') + 1); }

// The blanks pad a short command line. For example, the 32-character drive path gets 23 blanks and
// the 36-character Program Files path gets 19, each reaching 55 characters.
std::string ordinary_batch(const std::string& path, int trailing_blanks) {
    return expected::carica_bat(path, trailing_blanks);
}

// Each test runs with a folder of its own, named by process id and test name, as the current
// directory. File names such as c:\korvan\korvan.cfg therefore land there.
class velko_dialogue : public ::testing::Test {
protected:
    scripted_dialogs services;

    void SetUp() override {
        home_ = fs::current_path();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        work_ = fs::temp_directory_path() / ("velko_flow_" + std::to_string(getpid()) + "_" + test->name());
        fs::remove_all(work_);
        fs::create_directories(work_);
        fs::current_path(work_);
        // Must be set before the hook below: the lambda captures nothing and reaches the services
        // only through this static pointer.
        active_ = &services;
        // I/O failures are thrown as io_failure, so a test can catch one that escapes the run.
        install_failure_report([](const io_failure& failure) { throw failure; });
        install_file_chooser([](std::int32_t unit) { active_->choose(unit); });
        set_command_arguments({"velko"});
    }

    void TearDown() override {
        close_all_units();
        fs::current_path(home_);
        fs::remove_all(work_);
    }

    // The main routine ends only through stop_program throwing stopped. A return is a failure and
    // yields -1.
    std::int32_t run() {
        try {
            velko_main(services);
        } catch (const stopped& stop) {
            EXPECT_TRUE(services.chooser_titles.empty()) << "the main routine reaches the chooser only through an open";
            return stop.exit_code;
        }
        ADD_FAILURE() << "velko_main returned";
        return -1;
    }

    // Between two runs of one test, as between two processes.
    void end_process() {
        close_all_units();
        set_command_arguments({"velko"});
    }

    // A new run on a PC where velko has written nothing yet.
    void start_afresh() {
        // A fresh scripted_dialogs drops the answers, files and records of the previous case.
        services = {};
        end_process();
        // The previous case's outputs are removed so expect_nothing_written judges this run alone.
        fs::remove(korvan_cfg);
        fs::remove(carica_bat);
    }

    static void put(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR LF exactly as given.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::optional<std::string> contents(const std::string& name) {
        // A file that cannot be opened gives nullopt, which is distinct from an empty file.
        std::ifstream in(name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void expect_nothing_written() {
        EXPECT_FALSE(contents(korvan_cfg)) << "korvan.cfg written";
        EXPECT_FALSE(contents(carica_bat)) << "carica.bat written";
    }

private:
    // Static because the installed chooser hook has no captures and can reach the services only
    // through this pointer.
    static inline scripted_dialogs* active_ = nullptr;
    fs::path home_, work_;
};

// The scan ends at the first sas.exe confirmed, at the first refused, or
// after the 19th drive; every case here goes on to the choosing box and its No.
TEST_F(velko_dialogue, scan_order_and_its_ways_out) {
    struct scan_case {
        const char* what;
        std::map<char, std::string> stored;  // drive -> name stored at the template path
        std::vector<std::int32_t> answers;
        std::string queried;
        std::string offered;
    };
    // The 19 drive letters in the order they are queried: d before c, and a, b, j, k, w, x and y
    // never.
    const std::string all = "dcefghilmnopqrstuvz";
    const scan_case cases[] = {
        {"nothing anywhere", {}, {yes, no}, all, ""},
        {"d refused, c never offered", {{'d', "sas.exe"}, {'c', "sas.exe"}}, {yes, no, no}, "d", "d"},
        {"only on z", {{'z', "sas.exe"}}, {yes, no, no}, all, "z"},
        {"SAS.EXE is not sas.exe", {{'d', "SAS.EXE"}, {'c', "sas.exe"}}, {yes, no, no}, "dc", "c"},
        {"drives never searched",
         {{'a', "sas.exe"},
          {'b', "sas.exe"},
          {'j', "sas.exe"},
          {'k', "sas.exe"},
          {'w', "sas.exe"},
          {'x', "sas.exe"},
          {'y', "sas.exe"}},
         {yes, no},
         all,
         ""},
        {"unshown confirmation goes on", {{'d', "sas.exe"}, {'c', "sas.exe"}}, {yes, not_shown, no, no}, "dc", "dc"},
        {"unshown welcome goes on", {}, {not_shown, no}, all, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services = {};
        // The map holds the name the query reports at each path. "SAS.EXE" shows that the
        // comparison with sas.exe is case-sensitive.
        for (const auto& [letter, name] : c.stored) services.files[template_path(letter)] = name;
        services.answers.assign(c.answers.begin(), c.answers.end());

        EXPECT_EQ(run(), 0);

        std::vector<std::string> queried;
        for (char letter : c.queried) queried.push_back(template_path(letter));
        EXPECT_EQ(services.queries, queried);
        // The welcome box, one confirmation per offered drive, then the choosing box. For example,
        // "d refused" expects 3 boxes for the answers yes, no, no.
        ASSERT_EQ(services.boxes.size(), c.offered.size() + 2);
        for (std::size_t i = 0; i < c.offered.size(); ++i) {
            // The index is shifted by one to skip the welcome box.
            EXPECT_EQ(services.boxes[i + 1].caption, expected::path_caption);
            EXPECT_EQ(services.boxes[i + 1].text.substr(0, 32), template_path(c.offered[i]));
        }
        EXPECT_EQ(services.boxes.back().text, expected::choose);
        EXPECT_EQ(services.boxes.back().caption, expected::velko_caption);
        EXPECT_EQ(services.boxes.back().style, expected::information_style);
        // No at the choosing box ends with exit code 0 without showing the chooser.
        EXPECT_EQ(services.chooser_calls, 0);
        expect_nothing_written();
    }
}

TEST_F(velko_dialogue, welcome_no_stops_before_the_scan) {
    services.answers = {no};
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, expected::welcome);
    EXPECT_EQ(services.boxes[0].caption, expected::velko_caption);
    EXPECT_EQ(services.boxes[0].style, expected::question_style);
    EXPECT_TRUE(services.queries.empty());
}

TEST_F(velko_dialogue, confirmation_text_bytes) {
    services.files[template_path('d')] = "sas.exe";
    services.answers = {yes, no, no};
    run();
    ASSERT_GE(services.boxes.size(), 2u);
    // The confirmation text is a 250-character field: the text, a NUL, then blanks up to 250.
    std::string text = expected::confirmation("d:\\Programmi\\SAS\\SAS 9.1\\sas.exe");
    text += '\0';
    text.resize(250, ' ');
    EXPECT_EQ(services.boxes[1].text, text);
    EXPECT_EQ(services.boxes[1].caption, expected::path_caption);
    EXPECT_EQ(services.boxes[1].style, expected::question_style);
}

TEST_F(velko_dialogue, yes_on_d_writes_both_files_from_d) {
    const std::string d_sas = template_path('d');
    services.files[d_sas] = "sas.exe";
    services.files[template_path('c')] = "sas.exe";
    put(folder_of(d_sas) + "SASV9.CFG", "-from d\r\n");
    put(folder_of(template_path('c')) + "SASV9.CFG", "-from c\r\n");
    set_command_arguments({"velko", "unused.exe"});
    services.answers = {yes, yes, ok};

    EXPECT_EQ(run(), 0);

    // The scan stops at the first confirmed drive, so c is never queried even though it holds
    // sas.exe.
    EXPECT_EQ(services.queries, std::vector<std::string>{d_sas});
    EXPECT_EQ(services.chooser_calls, 0);
    // The cursor still at 1 shows the extra argument was never read, because the choosing step was
    // never reached.
    EXPECT_EQ(argument_cursor, 1) << "the argument serves only the choosing";
    ASSERT_EQ(services.boxes.size(), 3u);
    EXPECT_EQ(services.boxes[2].text, expected::farewell);
    EXPECT_EQ(services.boxes[2].caption, expected::velko_caption);
    EXPECT_EQ(services.boxes[2].style, expected::notice_style);
    // rfind at position 0 checks that korvan.cfg begins with d's SASV9.CFG and not c's.
    EXPECT_EQ(contents(korvan_cfg).value_or("").rfind("-from d\r\n", 0), 0u);
    EXPECT_EQ(contents(carica_bat), ordinary_batch(d_sas, 23));
    EXPECT_EQ(contents(carica_bat).value_or("").size(), expected::carica_bat_size);
}

TEST_F(velko_dialogue, choosing_program_files_sas_exe) {
    services.files[program_files_sas] = "sas.exe";
    put(folder_of(program_files_sas) + "SASV9.CFG", "-from program files\r\n");
    services.chooser_results = {program_files_sas};
    // Welcome Yes, Yes at the choosing box to open the chooser, then OK at the farewell.
    services.answers = {yes, yes, ok};

    EXPECT_EQ(run(), 0);

    EXPECT_EQ(services.chooser_calls, 1);
    // The chosen path is queried last, after the 19 drives that found nothing.
    EXPECT_EQ(services.queries.back(), program_files_sas);
    const std::string velko{expected::velko_caption};
    // No confirmation box appears, since the scan offered nothing, so every box carries the same
    // caption.
    EXPECT_EQ(services.captions(), (std::vector<std::string>{velko, velko, velko}));
    EXPECT_EQ(contents(korvan_cfg).value_or("").rfind("-from program files\r\n", 0), 0u);
    EXPECT_EQ(contents(carica_bat), ordinary_batch(program_files_sas, 19));
}

// Picking a file that is not sas.exe asks whether to go on: Yes chooses
// again, any other answer stops with nothing written.
TEST_F(velko_dialogue, choosing_another_file_and_the_retry) {
    const std::string cfg = "C:\\Program Files\\SAS\\SAS 9.1\\sasv9.cfg";
    struct retry_case {
        const char* what;
        std::vector<std::int32_t> answers;
        std::int32_t exit_code;
        bool written;
    };
    const retry_case cases[] = {
        {"yes, then sas.exe", {yes, yes, yes, yes, ok}, 0, true},
        {"no", {yes, yes, no}, 0, false},
        {"box not shown", {yes, yes, not_shown}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_afresh();
        services.files[cfg] = "sasv9.cfg";
        services.files[program_files_sas] = "sas.exe";
        // The first pick is the configuration file; the second, used only after Yes, is sas.exe.
        services.chooser_results = {cfg, program_files_sas};
        services.answers.assign(c.answers.begin(), c.answers.end());

        EXPECT_EQ(run(), c.exit_code);

        ASSERT_GE(services.boxes.size(), 3u);
        EXPECT_EQ(services.boxes[2].text, expected::not_sas);
        EXPECT_EQ(services.boxes[2].caption, expected::velko_caption);
        EXPECT_EQ(services.boxes[2].style, expected::question_style);
        if (c.written) {
            // After Yes at the not-sas.exe box, the choosing box is shown again as the fourth box.
            EXPECT_EQ(services.boxes[3].text, expected::choose);
            EXPECT_EQ(contents(carica_bat), ordinary_batch(program_files_sas, 19));
        } else {
            expect_nothing_written();
        }
    }
}

TEST_F(velko_dialogue, chooser_given_up_ends_with_1) {
    // No chooser result is scripted here, and the run is expected to end with exit code 1 after
    // one chooser call.
    services.answers = {yes, yes};
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(services.chooser_calls, 1);
    expect_nothing_written();
}

// A choosing box that cannot be shown leaves path as the scan left it.
TEST_F(velko_dialogue, unshown_choosing_box_checks_the_path_unchanged) {
    services.answers = {yes, not_shown, no};
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(services.chooser_calls, 0);
    // 19 drive queries and one more on the path the scan left, which is the z template path.
    ASSERT_EQ(services.queries.size(), 20u);
    EXPECT_EQ(services.queries.back(), template_path('z'));
    EXPECT_EQ(services.boxes.back().text, expected::not_sas);
}

TEST_F(velko_dialogue, argument_in_place_of_the_chooser) {
    services.files[program_files_sas] = "sas.exe";
    // The blanks around the argument are trimmed before it is queried, since the run finds the
    // file under its plain name.
    set_command_arguments({"velko", "  " + program_files_sas + "  "});
    services.answers = {yes, yes, ok};
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(services.chooser_calls, 0);
    EXPECT_EQ(contents(carica_bat), ordinary_batch(program_files_sas, 19));
}

// The chosen file's own path counts, whatever its folders are called and
// however the name's letters were typed; a long path is not cut.
TEST_F(velko_dialogue, the_chosen_file_own_path_is_written_whole) {
    const std::string long_folder = "c:\\" + std::string(200, 'p') + "\\";
    const std::string paths[] = {
        "c:\\sas.exe\\bin\\sas.exe",
        "c:\\SAS\\SAS.EXE",
        long_folder + "sas.exe",
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        services = {};
        end_process();
        services.files[path] = "sas.exe";
        put(folder_of(path) + "SASV9.CFG", "-beside\r\n");
        services.chooser_results = {path};
        services.answers = {yes, yes, ok};

        EXPECT_EQ(run(), 0);

        EXPECT_EQ(contents(korvan_cfg).value_or("").rfind("-beside\r\n", 0), 0u);
        const std::string batch = contents(carica_bat).value_or("");
        // The first path.size() + 25 bytes are the leading blank, two quotes, a blank and the
        // 21-character script name around the path. A path cut anywhere therefore differs here.
        EXPECT_EQ(batch.substr(0, path.size() + 25), expected::batch_command(path));
    }
}

// A sas.exe whose SASV9.CFG beside it has a name too long to open is
// refused whole: nothing is read from a cut name, nothing is written.
TEST_F(velko_dialogue, a_configuration_name_too_long_to_open_stops_the_run) {
    // Nested folders, so that each name part stays within the system's limit.
    std::string folder = fs::current_path().string();
    while (folder.size() < 259 - 8 - 101) folder += "/" + std::string(100, 'p');
    // The last part is sized so that folder plus "/sas.exe" is exactly 259. For example, a start
    // of 40 characters grows to 242 through two 101-character parts, then takes 8 q's.
    folder += "/" + std::string(259 - 8 - folder.size() - 1, 'q');
    fs::create_directories(folder);
    // SASV9.CFG beside this file would need 251 + 10 = 261 characters.
    const std::string path = folder + "/sas.exe";
    ASSERT_EQ(path.size(), 259u);
    services.files[path] = "sas.exe";
    services.chooser_results = {path};
    services.answers = {yes, yes};

    try {
        run();
        ADD_FAILURE() << "the run went on";
    } catch (const io_failure& failure) {
        // The open of that over-long name must fail with 6412 rather than go on with a shortened
        // name.
        EXPECT_EQ(failure.number, 6412);
        EXPECT_EQ(failure.operation, io_operation::opening);
    }
    expect_nothing_written();
    EXPECT_EQ(testing::names_in(folder), std::set<std::string>{"sas.exe"});  // no SASV9.C made from a cut name
}

// The run tells where its sas.exe came from and each file it wrote; a run
// told not to scan goes from the welcome straight to choosing.
TEST_F(velko_dialogue, tells_the_sas_exe_used_and_the_files_written) {
    const std::string d_sas = template_path('d');
    const struct {
        const char* what;
        bool scan;
        std::vector<std::string> arguments;
        std::vector<std::optional<std::string>> chosen;
        std::vector<std::string> queried;
        run_event source;
        std::string used;
    } cases[] = {
        {"found on d", true, {}, {}, {d_sas}, run_event::sas_exe_from_scan, d_sas},
        {"argument, no scan",
         false,
         {program_files_sas},
         {},
         {program_files_sas},
         run_event::sas_exe_from_argument,
         program_files_sas},
        {"chooser, no scan",
         false,
         {},
         {program_files_sas},
         {program_files_sas},
         run_event::sas_exe_from_chooser,
         program_files_sas},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services = {};
        end_process();
        // With scan off, the only query is the path that came from the argument or the chooser.
        services.scan = c.scan;
        services.files[d_sas] = "sas.exe";
        services.files[program_files_sas] = "sas.exe";
        std::vector<std::string> arguments{"velko"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        set_command_arguments(arguments);
        services.chooser_results.assign(c.chosen.begin(), c.chosen.end());
        services.answers = {yes, yes, ok};

        EXPECT_EQ(run(), 0);

        EXPECT_EQ(services.queries, c.queried);
        using note = std::pair<run_event, std::string>;
        // Notes come in a fixed order: where sas.exe came from, then korvan.cfg, then carica.bat.
        EXPECT_EQ(services.notes, (std::vector<note>{{c.source, c.used},
                                                     {run_event::file_written, korvan_cfg},
                                                     {run_event::file_written, carica_bat}}));
    }
}

// After the drives, sas.exe below the folders Windows names for programs is
// offered just as a drive's is; the drives come first, and a value that
// names no folder from a drive letter is not looked in.
TEST_F(velko_dialogue, program_folders_after_the_drives) {
    const std::string x86_sas = "C:\\Program Files (x86)\\SAS\\SAS 9.1\\sas.exe";
    const std::string d_sas = template_path('d');
    const struct {
        const char* what;
        std::map<std::string, std::string> environment;
        std::vector<std::string> stored;
        std::vector<std::int32_t> answers;
        std::string offered;  // empty: none
        std::string used;     // empty: nothing written, the choosing box last
        std::string from;
    } cases[] = {
        {"in the folder ProgramFiles names",
         {{"ProgramFiles", "C:\\Program Files"}},
         {program_files_sas},
         {yes, yes, ok},
         program_files_sas,
         program_files_sas,
         "ProgramFiles"},
        {"in the folder ProgramFiles(x86) names",
         {{"ProgramFiles", "C:\\Program Files"}, {"ProgramFiles(x86)", "C:\\Program Files (x86)"}},
         {x86_sas},
         {yes, yes, ok},
         x86_sas,
         x86_sas,
         "ProgramFiles(x86)"},
        {"No at its box: choosing",
         {{"ProgramFiles", "C:\\Program Files"}},
         {program_files_sas},
         {yes, no, no},
         program_files_sas,
         "",
         ""},
        {"a drive first",
         {{"ProgramFiles", "C:\\Program Files"}},
         {program_files_sas, d_sas},
         {yes, yes, ok},
         d_sas,
         d_sas,
         ""},
        {"a relative value", {{"ProgramFiles", "Program Files"}}, {program_files_sas}, {yes, no}, "", "", ""},
        {"a blank value", {{"ProgramFiles", "  "}}, {program_files_sas}, {yes, no}, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_afresh();
        services.environment = c.environment;
        for (const auto& stored : c.stored) {
            services.files[stored] = "sas.exe";
            put(folder_of(stored) + "SASV9.CFG", "-beside\r\n");
        }
        services.answers.assign(c.answers.begin(), c.answers.end());

        EXPECT_EQ(run(), 0);

        if (c.offered.empty()) {
            // Only the 19 drive queries: a relative or blank value names no folder to look in.
            EXPECT_EQ(services.queries.size(), 19u) << "only the drives";
        } else {
            ASSERT_GE(services.boxes.size(), 2u);
            std::string text = expected::confirmation(c.offered);
            text += '\0';
            text.resize(250, ' ');
            EXPECT_EQ(services.boxes[1].text, text);
            EXPECT_EQ(services.boxes[1].caption, expected::path_caption);
            EXPECT_EQ(services.boxes[1].style, expected::question_style);
        }
        if (c.used.empty()) {
            EXPECT_EQ(services.boxes.back().text, expected::choose);
            expect_nothing_written();
        } else {
            EXPECT_EQ(services.queries.back(), c.used);
            // The blank count is 55 minus the path length. For example, the 42-character x86 path
            // gets 13.
            EXPECT_EQ(contents(carica_bat), ordinary_batch(c.used, 55 - static_cast<int>(c.used.size())));
            ASSERT_FALSE(services.notes.empty());
            EXPECT_EQ(services.notes[0], std::make_pair(run_event::sas_exe_from_scan, c.used));
            // note_sources records the environment variable the path came from, and is empty for a
            // drive.
            EXPECT_EQ(services.note_sources[0], c.from);
        }
    }
}

// A path longer than the confirmation box's 250 characters is offered whole.
TEST_F(velko_dialogue, a_long_program_folder_is_offered_whole) {
    const std::string folder = "C:\\" + std::string(230, 'p');
    // 3 + 230 + 20 = 253 characters, over the 250-character field, so the text is neither padded
    // nor cut.
    const std::string sas = folder + "\\SAS\\SAS 9.1\\sas.exe";
    services.environment = {{"ProgramFiles", folder}};
    services.files[sas] = "sas.exe";
    services.answers = {yes, no, no};
    EXPECT_EQ(run(), 0);
    ASSERT_GE(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[1].text, expected::confirmation(sas) + '\0');
}

// A blank argument leads to the typed prompt: the name typed is told as typed.
TEST_F(velko_dialogue, a_name_typed_at_the_prompt_is_told_as_typed) {
    testing::scripted_streams typed;
    typed.input_bytes = program_files_sas + "\r\n";
    install_standard_streams(&typed);
    services.files[program_files_sas] = "sas.exe";
    put(folder_of(program_files_sas) + "SASV9.CFG", "-beside\r\n");
    // A blank argument leads to the typed prompt, which reads the CR LF line from the scripted
    // streams.
    set_command_arguments({"velko", " "});
    services.scan = false;
    services.answers = {yes, yes, ok};
    EXPECT_EQ(run(), 0);
    install_standard_streams(nullptr);
    ASSERT_FALSE(services.notes.empty());
    EXPECT_EQ(services.notes[0], std::make_pair(run_event::sas_exe_typed, program_files_sas));
}

// Between the runs only the process state is reset; the first run's outputs stay on disk, so the
// second run writes over them.
TEST_F(velko_dialogue, two_runs_leave_the_same_files) {
    std::string first_cfg, first_bat;
    for (int run_number = 1; run_number <= 2; ++run_number) {
        services = {};
        end_process();
        services.files[template_path('d')] = "sas.exe";
        put(folder_of(template_path('d')) + "SASV9.CFG", "-a\r\n-SET sasroot \"x\"\r\n");
        services.answers = {yes, yes, ok};
        ASSERT_EQ(run(), 0);
        if (run_number == 1) {
            first_cfg = contents(korvan_cfg).value_or("");
            first_bat = contents(carica_bat).value_or("");
        }
    }
    // Writing over the earlier files must give identical bytes, with nothing left over from
    // before.
    EXPECT_EQ(contents(korvan_cfg), first_cfg);
    EXPECT_EQ(contents(carica_bat), first_bat);
}

}  // namespace
}  // namespace korvan::installer
