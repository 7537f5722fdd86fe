// velko.exe end to end, as its user meets it: one row per scenario, each
// played by one routine in a Wine prefix that run_scenario.sh lays out from
// the row's layout (drives, SAS folders, c:\korvan holding files of an
// earlier run). CMake reads each row's name and layout from this file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "expected_texts.hpp"
#include "ui_driver.hpp"

namespace {

namespace ui = korvan::testing::ui;
namespace expected = korvan::testing::expected;

const std::string velko_exe = "c:\\flow\\velko.exe";
const std::string korvan_cfg = "c:\\korvan\\korvan.cfg";
const std::string carica_bat = "c:\\korvan\\carica.bat";
const std::string program_files_sas = "C:\\Program Files\\SAS\\SAS 9.1\\sas.exe";
const std::string program_files_config = "C:\\Program Files\\SAS\\SAS 9.1\\SASV9.CFG";
// A sas.exe whose path has 259 characters, as the layout word "deep_sas"
// places it: its SASV9.CFG has 261, too many to open.
const std::string deep_folder = "c:\\deep\\" + std::string(100, 'p') + "\\" + std::string(142, 'q') + "\\";
const std::string deep_sas = deep_folder + "sas.exe";

const std::string velko(expected::velko_caption), path(expected::path_caption), welcome(expected::welcome),
    choose(expected::choose), not_sas(expected::not_sas), farewell(expected::farewell), no_file(expected::no_file_text),
    no_file_caption(expected::no_file_caption),
    run_time_error(expected::run_time_error_caption), chooser_777 = expected::chooser_title(777);

std::string confirm(char drive) { return expected::confirmation(expected::searched_sas_path(drive)); }

// c:\korvan as the layout word "korvan" leaves it.
const std::string earlier_korvan_cfg = "old korvan.cfg\r\n";
const std::string earlier_carica_bat = "old carica.bat\r\n";
// korvan.cfg from the SASV9.CFG that the layout word "config" places.
const std::string korvan_config =
    "/* SAS */\r\n"
    "\r\n"
    "  -SASINITIALFOLDER \"c:\\korvan\"\r\n"
    "-SET sasroot \"c:\\Programmi\\SAS\\SAS 9.1\"\r\n"
    "/* end */\r\n" +
    std::string(expected::velko_appended);

enum class act {
    box,           // the box's text is the row's text
    box_matching,  // the box's text matches the row's text as a regular expression
    chooser,       // the row's text, when there is one, is typed as the file's name
};

// A dialog to wait for, what it shows, and the button pressed.
struct step {
    act kind;
    std::string caption;
    std::string text;
    std::string button;
};

// What a file holds after the run; nothing when it does not exist.
struct expected_file {
    std::string path;
    std::optional<std::string> bytes;
};

struct scenario {
    const char* name;
    const char* layout;          // words of run_scenario.sh
    std::string arguments = {};  // after velko's quoted path on its command line
    std::vector<step> steps;     // up to the end-of-run prompt
    int exit_code;               // shown in the prompt, and the exit status
    std::vector<expected_file> files;
    int runs = 1;
};

using enum act;
const std::vector<expected_file> untouched = {{korvan_cfg, earlier_korvan_cfg}, {carica_bat, earlier_carica_bat}};

std::vector<expected_file> written(const std::string& config, const std::string& sas_path, int trailing_blanks) {
    return {{korvan_cfg, config}, {carica_bat, expected::carica_bat(sas_path, trailing_blanks)}};
}

// clang-format off
const scenario scenarios[] = {
    {.name = "d_and_c_yes", .layout = "drives=d sas=dc config=d other_config=c korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, expected::searched_sas_path('d'), 23)},
    // c: holds sas.exe too, but the refusal leads straight to choosing.
    {.name = "d_and_c_no", .layout = "drives=d sas=dc config=d other_config=c korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&No"}, {box, velko, choose, "&No"}},
     .exit_code = 0, .files = untouched},
    {.name = "only_z", .layout = "drives=z sas=z config=z korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('z'), "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, expected::searched_sas_path('z'), 23)},
    {.name = "never_searched", .layout = "drives=abjkwxyd sas=abjkwxy korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&No"}},
     .exit_code = 0, .files = untouched},
    {.name = "upper_case", .layout = "drives=d SAS.EXE=d korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&No"}},
     .exit_code = 0, .files = untouched},
    {.name = "choose_program_files", .layout = "program_files korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"}, {chooser, chooser_777, program_files_sas, "&Open"},
               {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, program_files_sas, 19)},
    {.name = "choose_config_yes", .layout = "program_files korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"}, {chooser, chooser_777, program_files_config, "&Open"},
               {box, velko, not_sas, "&Yes"}, {box, velko, choose, "&Yes"}, {chooser, chooser_777, program_files_sas, "&Open"},
               {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, program_files_sas, 19)},
    {.name = "choose_config_no", .layout = "program_files korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"}, {chooser, chooser_777, program_files_config, "&Open"},
               {box, velko, not_sas, "&No"}},
     .exit_code = 0, .files = untouched},
    {.name = "chooser_given_up", .layout = "korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"}, {chooser, chooser_777, "", "Cancel"},
               {box, no_file_caption, no_file, "&Yes"}},
     .exit_code = 1, .files = untouched},
    {.name = "korvan_missing", .layout = "drives=d sas=d config=d",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"},
               {box_matching, run_time_error, "^F6416: OPEN\\(\\)", "OK"}},
     .exit_code = 1, .files = {{korvan_cfg, std::nullopt}, {carica_bat, std::nullopt}}},
    // SASV9.CFG is created empty beside sas.exe.
    {.name = "config_missing", .layout = "drives=d sas=d korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = {{korvan_cfg, std::string(expected::velko_appended)},
                               {carica_bat, expected::carica_bat(expected::searched_sas_path('d'), 23)},
                               {"d:\\Programmi\\SAS\\SAS 9.1\\SASV9.CFG", ""}}},
    // No chooser: the argument names the file.
    {.name = "argument", .layout = "program_files korvan", .arguments = " \"" + program_files_sas + "\"",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, program_files_sas, 19)},
    {.name = "two_runs", .layout = "drives=d sas=dc config=d other_config=c korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, expected::searched_sas_path('d'), 23), .runs = 2},
    // c:\korvan on a full disk: korvan.cfg cannot be written, carica.bat is
    // left as it was. Skipped where a disk cannot be mounted.
    {.name = "disk_full", .layout = "drives=d sas=d long_config=d korvan_on_full_disk",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"},
               {box_matching, run_time_error, "^F6422: (WRITE|CLOSE)\\(", "OK"}},
     .exit_code = 1, .files = {{carica_bat, earlier_carica_bat}}},
    // The configuration beside a 259-character sas.exe path cannot be named:
    // refused whole, and no file is made under a cut name.
    {.name = "configuration_name_too_long", .layout = "deep_sas korvan", .arguments = " \"" + deep_sas + "\"",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"},
               {box_matching, run_time_error, "^F6412: OPEN\\(\\)", "OK"}},
     .exit_code = 1, .files = {{korvan_cfg, earlier_korvan_cfg}, {carica_bat, earlier_carica_bat},
                               {deep_folder + "SASV9.C", std::nullopt}}},
};
// clang-format on

std::optional<std::string> contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A step the scenario cannot go on without.
void require(bool done, const std::string& what) {
    if (!done) throw std::runtime_error(what);
}

void take(const ui::velko_process& process, const step& s) {
    const ui::dialog d = s.kind == chooser ? process.wait_for_chooser(s.caption) : process.wait_for_box(s.caption);
    require(d.window != nullptr, "no \"" + s.caption + "\" showing \"" + s.text + "\"");
    switch (s.kind) {
        case box: EXPECT_EQ(d.text(), s.text); break;
        case box_matching: EXPECT_TRUE(std::regex_search(d.text(), std::regex(s.text))) << d.text(); break;
        case chooser:
            if (!s.text.empty()) d.set_file_name(s.text);
            break;
    }
    if (s.kind == chooser && s.button == "Cancel")
        d.press_id(IDCANCEL);
    else
        require(d.press(s.button), "no " + s.button + " in \"" + s.caption + "\"");
    require(ui::wait_until([&] { return !d.is_open(); }), "\"" + s.caption + "\" stays open");
}

void play(const scenario& row) {
    for (int run = 1; run <= row.runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ui::start_options options;
        options.command_line = "\"" + velko_exe + "\"" + row.arguments;
        const ui::velko_process process(velko_exe, options);
        for (const step& s : row.steps) take(process, s);
        // The end-of-run prompt is captioned with the frame's title.
        take(process, {box, "velko", expected::end_of_run(row.exit_code), "&Yes"});
        EXPECT_EQ(process.wait_for_exit(), std::optional<DWORD>(row.exit_code));
        for (const auto& file : row.files) {
            const auto bytes = contents(file.path);
            EXPECT_EQ(bytes, file.bytes) << file.path;
            if (file.path == carica_bat && file.bytes != earlier_carica_bat && file.bytes) {
                EXPECT_EQ(bytes.value_or("").size(), expected::carica_bat_size);
            }
        }
    }
}

class velko_run : public ::testing::Test {
public:
    explicit velko_run(const scenario& row) : row_(row) {}
    void TestBody() override { play(row_); }

private:
    const scenario& row_;
};

// Each row is the test velko_run.<name>.
const bool registered = [] {
    for (const scenario& row : scenarios) {
        ::testing::RegisterTest("velko_run", row.name, nullptr, nullptr, __FILE__, __LINE__,
                                [&row]() -> velko_run* { return new velko_run(row); });
    }
    return true;
}();

}  // namespace
