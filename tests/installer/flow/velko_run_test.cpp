// velko.exe end to end, as its user meets it: one row per scenario, each
// played by one routine in a Wine prefix that run_scenario.sh lays out from
// the row's layout (drives, SAS folders, c:\korvan holding files of an
// earlier run). CMake reads each row's name and layout from this file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "expected_texts.hpp"
#include "folder_names.hpp"
#include "log_events.hpp"
#include "ui_driver.hpp"

namespace {

namespace ui = korvan::testing::ui;
namespace expected = korvan::testing::expected;

const std::string velko_exe = "c:\\flow\\velko.exe";
const std::string korvan_cfg = "c:\\korvan\\korvan.cfg";
const std::string carica_bat = "c:\\korvan\\carica.bat";
// sas.exe where the layout words program_files, program_files_x86 and
// elsewhere_sas place it; no search looks in the last.
const std::string program_files_sas = "C:\\Program Files\\SAS\\SAS 9.1\\sas.exe";
const std::string program_files_x86_sas = "C:\\Program Files (x86)\\SAS\\SAS 9.1\\sas.exe";
const std::string elsewhere_sas = "C:\\SAS\\SAS 9.1\\sas.exe";
const std::string elsewhere_config = "C:\\SAS\\SAS 9.1\\SASV9.CFG";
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
    close_frame,   // the box's text is the row's text; the frame is closed meanwhile
};

// How the run ends after its steps.
enum class ending {
    prompt,   // the end-of-run prompt, answered Yes
    at_once,  // no end-of-run prompt
    unseen,   // there are no steps, and no window of velko's is ever visible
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
    ending end = ending::prompt;
    // The events of velko_log in order, without their times; not looked at
    // when empty.
    std::vector<std::string> log = {};
    bool log_holds_more = false;  // other events may come between those
    // What velko writes to its standard error, given one; none when empty.
    std::optional<std::string> error_output = {};
    // Environment variables set for velko's process alone.
    std::vector<std::pair<std::string, std::string>> environment = {};
    std::string working_directory = {};  // velko's current folder; empty: the driver's
    // Every name c:\korvan holds after the run; not looked at when empty.
    std::set<std::string> korvan_holds = {};
};

// The log velko is told to keep, and the file standing for its standard error.
const std::string velko_log = "c:\\flow\\velko.log";
const std::string log_switch = " /LOG=" + velko_log;
const std::string error_output_file = "c:\\flow\\stderr.txt";

// A text on one line of the log: a carriage return as \r, a line feed as \n.
std::string one_line(std::string_view text) {
    std::string line;
    for (char c : text) line += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return line;
}

std::string log_start(const std::string& mode, const std::string& arguments) {
    return "velko " VELKO_VERSION ", " + mode + " run, command line: \"" + velko_exe + "\"" + arguments;
}

// A box and its answer in the log; shown is false in an unattended run.
std::vector<std::string> logged_box(const std::string& caption, std::string_view text, const std::string& answer,
                                    bool shown = true) {
    return {"box \"" + caption + (shown ? "\": " : "\" (not shown): ") + one_line(text),
            (shown ? "answer: " : "answer (unattended): ") + answer};
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::string d_sas = expected::searched_sas_path('d');
// /S on a PC without Velko's importa.sas, in its log and on its standard error.
const std::vector<std::string> importa_missing = {
    "run-time error F6416: OPEN(c:\\korvan\\importa.sas) - the file, its folder or its drive was not found",
    "importa.sas is missing: Velko's own files must be in c:\\korvan first"};
const std::string importa_missing_output = importa_missing[0] + "\r\n" + importa_missing[1] + "\r\n";
// /LOG= naming korvan.cfg: refused on standard error, and interactively in the box.
const std::string log_is_korvan_cfg_output =
    "run-time error F6412: OPEN(c:\\korvan\\korvan.cfg) - the name or the request is not valid\r\n"
    "the log cannot be c:\\korvan\\korvan.cfg, one of velko's own files\r\n";
const std::string log_is_korvan_cfg_box =
    "F6412: OPEN() - the name or the request is not valid\r\r"
    "the log cannot be c:\\korvan\\korvan.cfg, one of velko's own files";

// Every place /S looks in, as its "no sas.exe to use" line names them: the
// drives, then the folder the prefix's ProgramFiles names.
std::string none_found_line() {
    std::string line = "no sas.exe to use: none found; looked for ";
    for (const char letter : std::string("dcefghilmnopqrstuvz")) line += expected::searched_sas_path(letter) + ", ";
    return line + program_files_sas;
}

// The same when every sas.exe found could have been placed by someone other
// than an administrator.
std::string none_trusted_line() {
    std::string line = "no sas.exe to use: none that only an administrator could have placed; looked for ";
    for (const char letter : std::string("dcefghilmnopqrstuvz")) line += expected::searched_sas_path(letter) + ", ";
    return line + program_files_sas;
}

// A sas.exe found on c: that the unattended run passes over, and why.
const std::string c_sas = expected::searched_sas_path('c');
std::vector<std::string> passed_over_c(const std::string& why) {
    return joined({{"looked for " + c_sas + ": found sas.exe", "box \"" + path + "\" (not shown): " + one_line(confirm('c')),
                    "sas.exe not taken: " + c_sas + ": " + why +
                        "; unattended, velko takes only a SAS that no one but an administrator could have placed",
                    "answer (unattended): none, passed over"}});
}
const std::string planted_sas = "C:\\Programmi\\SAS\\SAS 9.1\\sas.exe";

// The middle of a run that takes sas.exe on d: and writes both files.
std::vector<std::string> logged_d_run(bool shown) {
    return joined({logged_box(velko, welcome, "Yes", shown),
                   {"looked for " + d_sas + ": found sas.exe"},
                   logged_box(path, confirm('d'), "Yes", shown),
                   {"sas.exe used: " + d_sas + " (found on the drives)",
                    "written " + korvan_cfg + ": " + std::to_string(korvan_config.size()) + " bytes",
                    "written " + carica_bat + ": 209 bytes"},
                   logged_box(velko, farewell, "OK", shown)});
}

// What /U and the link and log rows look at.
const std::string importa_sas = "c:\\korvan\\importa.sas";
const std::string velko_importa = "/* Velko */\r\n";
const std::string outside_target = "c:\\outside\\target.cfg";
const std::string program_files_config = "C:\\Program Files\\SAS\\SAS 9.1\\SASV9.CFG";
// sas.exe in Program Files, spelt with its folders' short names as Wine
// makes them (from each long name alone).
const std::string program_files_sas_short = "C:\\PROG~FBU\\SAS\\SAS_~AUJ.1\\sas.exe";
// SASV9.CFG as run_scenario.sh places it.
const std::string sas_config = "/* SAS */   \r\n\r\n-SET sasroot \"c:\\Programmi\\SAS\\SAS 9.1\"\r\n/* end */\r\n";
// c:\korvan a link to c:\outside\korvan: the files there as they were.
const std::vector<expected_file> linked_korvan_untouched = {{"c:\\outside\\korvan\\korvan.cfg", earlier_korvan_cfg},
                                                            {"c:\\outside\\korvan\\carica.bat", earlier_carica_bat},
                                                            {"c:\\outside\\korvan\\importa.sas", velko_importa}};
const std::string not_a_log = ": it exists and holds no earlier velko log";
const std::string sas_file = ", a file of the SAS this run uses";
const std::string quotes_line =
    "a path with blanks needs double quotes around it, as in \"/LOG=C:\\Documents and Settings\\x\\velko.log\"\r\n";

std::string link_line(const std::string& link) { return std::string(expected::link_refusal_lead) + link; }
// A refusal through a link, in the log: the failure, then the link.
std::vector<std::string> refused_through_link(const std::string& operation, const std::string& name,
                                              const std::string& link) {
    return {"run-time error F6412: " + operation + "(" + name + ") - the name or the request is not valid",
            link_line(link)};
}
std::string refused_through_link_output(const std::string& operation, const std::string& name,
                                        const std::string& link) {
    const auto lines = refused_through_link(operation, name, link);
    return lines[0] + "\r\n" + lines[1] + "\r\n";
}
// A refused log, on standard error.
std::string log_refused_output(const std::string& log_name, const std::string& why) {
    return "run-time error F6412: OPEN(" + log_name + ") - the name or the request is not valid\r\n" + why + "\r\n";
}

using enum act;
const std::vector<expected_file> untouched = {{korvan_cfg, earlier_korvan_cfg}, {carica_bat, earlier_carica_bat}};

std::vector<expected_file> written(const std::string& config, const std::string& sas_path, int trailing_blanks) {
    return {{korvan_cfg, config}, {carica_bat, expected::carica_bat(sas_path, trailing_blanks)}};
}

std::vector<expected_file> joined_files(std::vector<expected_file> files, const std::vector<expected_file>& more) {
    files.insert(files.end(), more.begin(), more.end());
    return files;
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
    {.name = "choose_elsewhere", .layout = "elsewhere_sas korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"}, {chooser, chooser_777, elsewhere_sas, "&Open"},
               {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, elsewhere_sas, 33)},
    {.name = "choose_config_yes", .layout = "elsewhere_sas korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"}, {chooser, chooser_777, elsewhere_config, "&Open"},
               {box, velko, not_sas, "&Yes"}, {box, velko, choose, "&Yes"}, {chooser, chooser_777, elsewhere_sas, "&Open"},
               {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, elsewhere_sas, 33)},
    {.name = "choose_config_no", .layout = "elsewhere_sas korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"}, {chooser, chooser_777, elsewhere_config, "&Open"},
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
    {.name = "argument", .layout = "elsewhere_sas korvan", .arguments = " \"" + elsewhere_sas + "\"",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, elsewhere_sas, 33)},
    {.name = "two_runs", .layout = "drives=d sas=dc config=d other_config=c korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, expected::searched_sas_path('d'), 23), .runs = 2},
    // c:\korvan on a full disk: korvan.cfg cannot be written, carica.bat is
    // left as it was. Skipped where a disk cannot be mounted.
    {.name = "disk_full", .layout = "drives=d sas=d long_config=d korvan_on_full_disk",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"},
               {box_matching, run_time_error, "^F6422: (WRITE|CLOSE)\\(", "OK"}},
     .exit_code = 1, .files = {{carica_bat, earlier_carica_bat}}},
    // Unattended, on a full disk: both earlier files stay whole, and nothing
    // is left beside them.
    {.name = "unattended_disk_full", .layout = "drives=d sas=d long_config=d korvan_on_full_disk",
     .arguments = " /S", .steps = {}, .exit_code = 1, .files = untouched, .end = ending::unseen,
     .korvan_holds = {"carica.bat", "filler", "importa.sas", "korvan.cfg"}},
    // Room for korvan.cfg alone: it is replaced, then carica.bat fails and
    // stays as it was.
    {.name = "unattended_disk_full_at_carica_bat", .layout = "drives=d sas=d config=d korvan_room_for_one_file",
     .arguments = " /S", .steps = {}, .exit_code = 1,
     .files = {{korvan_cfg, korvan_config}, {carica_bat, earlier_carica_bat}}, .end = ending::unseen,
     .error_output = "run-time error F6422: CLOSE(c:\\korvan\\carica.bat) - the disk is full\r\n",
     .korvan_holds = {"carica.bat", "filler", "importa.sas", "korvan.cfg"}},
    // The configuration beside a 259-character sas.exe path cannot be named:
    // refused whole, and no file is made under a cut name.
    // Unattended: nothing shown, the scan's sas.exe taken, the same files.
    {.name = "unattended_d", .layout = "drives=d sas=dc config=d other_config=c korvan", .arguments = " /S" + log_switch,
     .steps = {}, .exit_code = 0, .files = written(korvan_config, d_sas, 23), .end = ending::unseen,
     .log = joined({{log_start("unattended", " /S" + log_switch)}, logged_d_run(false), {"exit status 0"}})},
    // The path given wins; no drive holds SAS.
    {.name = "unattended_argument", .layout = "elsewhere_sas korvan", .arguments = " /s \"" + elsewhere_sas + "\"",
     .steps = {}, .exit_code = 0, .files = written(korvan_config, elsewhere_sas, 33), .end = ending::unseen},
    {.name = "unattended_no_sas", .layout = "drives=d korvan", .arguments = " /S",
     .steps = {}, .exit_code = 2, .files = untouched, .end = ending::unseen},
    // The scan's first sas.exe is a folder: not taken, nor is the one on c: after it.
    {.name = "unattended_sas_folder", .layout = "drives=d sas_folder=d sas=c config=dc korvan",
     .arguments = " /S" + log_switch, .steps = {}, .exit_code = 2, .files = untouched, .end = ending::unseen,
     .log = {"no sas.exe to use: \"" + d_sas + "\" is not a file named sas.exe", "exit status 2"}, .log_holds_more = true},
    {.name = "unattended_not_sas_exe", .layout = "drives=d sas=d config=d elsewhere_sas korvan",
     .arguments = " /S \"" + elsewhere_config + "\"",
     .steps = {}, .exit_code = 2, .files = untouched, .end = ending::unseen},
    // Without c:\korvan, importa.sas is missing too: refused before anything is written.
    {.name = "unattended_korvan_missing", .layout = "drives=d sas=d config=d", .arguments = " /S" + log_switch,
     .steps = {}, .exit_code = 1, .files = {{korvan_cfg, std::nullopt}, {carica_bat, std::nullopt}}, .end = ending::unseen,
     .log = joined({{log_start("unattended", " /S" + log_switch)}, logged_box(velko, welcome, "Yes", false),
                    {"looked for " + d_sas + ": found sas.exe"}, logged_box(path, confirm('d'), "Yes", false),
                    importa_missing, {"exit status 1"}}),
     .error_output = importa_missing_output},
    // A log that cannot be opened ends the run before anything else.
    {.name = "unattended_log_folder_missing", .layout = "drives=d sas=d config=d korvan",
     .arguments = " /S /LOG=c:\\nope\\velko.log",
     .steps = {}, .exit_code = 1, .files = untouched, .end = ending::unseen,
     .error_output = "run-time error F6416: OPEN(c:\\nope\\velko.log) - the file, its folder or its drive was not found\r\n"},
    {.name = "log_folder_missing", .layout = "drives=d sas=d config=d korvan", .arguments = " /LOG=c:\\nope\\velko.log",
     .steps = {{box, run_time_error, "F6416: OPEN() - the file, its folder or its drive was not found", "OK"}},
     .exit_code = 1, .files = untouched, .end = ending::at_once},
    // Today's boxes, each with its answer in the log.
    {.name = "interactive_log", .layout = "drives=d sas=dc config=d other_config=c korvan", .arguments = log_switch,
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, d_sas, 23),
     .log = joined({{log_start("interactive", log_switch)}, logged_d_run(true),
                    logged_box("velko", expected::end_of_run(0), "Yes"), {"exit status 0"}})},
    // The log is whole when the frame is closed in the middle of the run.
    {.name = "log_frame_closed", .layout = "drives=d sas=d config=d korvan", .arguments = log_switch,
     .steps = {{close_frame, velko, welcome, ""}}, .exit_code = 1, .files = untouched, .end = ending::at_once,
     .log = {log_start("interactive", log_switch), logged_box(velko, welcome, "")[0], "exit status 1"},
     .log_holds_more = true},
    // /? shows its box and does nothing else, whatever else is asked.
    {.name = "help", .layout = "drives=d sas=d config=d korvan", .arguments = " /S /?" + log_switch,
     .steps = {{box, velko, expected::help(VELKO_VERSION), "OK"}}, .exit_code = 0,
     .files = joined_files(untouched, {{velko_log, std::nullopt}}), .end = ending::at_once},
    {.name = "configuration_name_too_long", .layout = "deep_sas korvan", .arguments = " \"" + deep_sas + "\"",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&Yes"},
               {box_matching, run_time_error, "^F6412: OPEN\\(\\)", "OK"}},
     .exit_code = 1, .files = {{korvan_cfg, earlier_korvan_cfg}, {carica_bat, earlier_carica_bat},
                               {deep_folder + "SASV9.C", std::nullopt}}},

    // SAS where Windows puts programs: the folders ProgramFiles and
    // ProgramFiles(x86) name, offered as a drive's is, after the drives.
    {.name = "program_files_yes", .layout = "program_files korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, expected::confirmation(program_files_sas), "&Yes"},
               {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, program_files_sas, 19)},
    {.name = "program_files_no", .layout = "program_files korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, expected::confirmation(program_files_sas), "&No"},
               {box, velko, choose, "&No"}},
     .exit_code = 0, .files = untouched},
    {.name = "unattended_program_files", .layout = "program_files korvan", .arguments = " /S" + log_switch,
     .steps = {}, .exit_code = 0, .files = written(korvan_config, program_files_sas, 19), .end = ending::unseen,
     .log = {"looked for " + d_sas + ": nothing there", "looked for " + program_files_sas + ": found sas.exe",
             "sas.exe used: " + program_files_sas + " (found in the folder ProgramFiles names)", "exit status 0"},
     .log_holds_more = true},
    {.name = "program_files_x86_yes", .layout = "program_files_x86 korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, expected::confirmation(program_files_x86_sas), "&Yes"},
               {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, program_files_x86_sas, 13),
     .environment = {{"ProgramFiles(x86)", "C:\\Program Files (x86)"}}},
    {.name = "unattended_program_files_x86", .layout = "program_files_x86 korvan", .arguments = " /S" + log_switch,
     .steps = {}, .exit_code = 0, .files = written(korvan_config, program_files_x86_sas, 13), .end = ending::unseen,
     // Wine, as 64-bit Windows does for a 32-bit program, gives ProgramFiles
     // the value of ProgramFiles(x86) too: one folder, looked in once.
     .log = {"looked for " + program_files_x86_sas + ": found sas.exe", "exit status 0"},
     .log_holds_more = true, .environment = {{"ProgramFiles(x86)", "C:\\Program Files (x86)"}}},
    // A drive place comes first.
    {.name = "drive_before_program_files", .layout = "drives=d sas=d config=d program_files korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, d_sas, 23)},
    {.name = "unattended_drive_before_program_files", .layout = "drives=d sas=d config=d program_files korvan",
     .arguments = " /S", .steps = {}, .exit_code = 0, .files = written(korvan_config, d_sas, 23), .end = ending::unseen},
    // A value that is not a full path from a drive letter is not looked in,
    // not even from the folder it would name relative to c:\.
    {.name = "program_files_relative", .layout = "program_files korvan",
     .steps = {{box, velko, welcome, "&Yes"}, {box, velko, choose, "&No"}},
     .exit_code = 0, .files = untouched, .environment = {{"ProgramFiles", "Program Files"}},
     .working_directory = "c:\\"},
    {.name = "unattended_program_files_relative", .layout = "program_files korvan", .arguments = " /S",
     .steps = {}, .exit_code = 2, .files = untouched, .end = ending::unseen,
     .environment = {{"ProgramFiles", "Program Files"}}, .working_directory = "c:\\"},
    {.name = "unattended_program_files_blank", .layout = "program_files korvan", .arguments = " /S",
     .steps = {}, .exit_code = 2, .files = untouched, .end = ending::unseen,
     .environment = {{"ProgramFiles", "   "}}},
    // A SAS planted where any user may make folders, before the real one: /S
    // passes it over, saying why, and takes the real one.
    {.name = "unattended_planted_open_to_all", .layout = "sas=c other_config=c open=Programmi program_files korvan",
     .arguments = " /S" + log_switch, .steps = {}, .exit_code = 0, .files = written(korvan_config, program_files_sas, 19),
     .end = ending::unseen,
     .log = joined({passed_over_c(planted_sas + " may be changed by Everyone"),
                    {"looked for " + program_files_sas + ": found sas.exe",
                     "sas.exe used: " + program_files_sas + " (found in the folder ProgramFiles names)", "exit status 0"}}),
     .log_holds_more = true},
    {.name = "unattended_planted_by_another_user", .layout = "sas=c other_config=c other_owner=Programmi program_files korvan",
     .arguments = " /S" + log_switch, .steps = {}, .exit_code = 0, .files = written(korvan_config, program_files_sas, 19),
     .end = ending::unseen,
     .log = joined({passed_over_c(planted_sas + " is owned by NT AUTHORITY\\ANONYMOUS LOGON"),
                    {"looked for " + program_files_sas + ": found sas.exe",
                     "sas.exe used: " + program_files_sas + " (found in the folder ProgramFiles names)", "exit status 0"}}),
     .log_holds_more = true},
    // The planted one alone: nothing to take, nothing written.
    {.name = "unattended_planted_alone", .layout = "sas=c other_config=c open=Programmi korvan",
     .arguments = " /S" + log_switch, .steps = {}, .exit_code = 2, .files = untouched, .end = ending::unseen,
     .log = joined({passed_over_c(planted_sas + " may be changed by Everyone"), {none_trusted_line(), "exit status 2"}}),
     .log_holds_more = true, .korvan_holds = {"carica.bat", "importa.sas", "korvan.cfg"}},
    // A path named is taken all the same, with one warning.
    {.name = "unattended_argument_open_to_all", .layout = "elsewhere_sas open=SAS korvan",
     .arguments = " /S \"" + elsewhere_sas + "\"" + log_switch, .steps = {}, .exit_code = 0,
     .files = written(korvan_config, elsewhere_sas, 33), .end = ending::unseen,
     .log = joined({{log_start("unattended", " /S \"" + elsewhere_sas + "\"" + log_switch)},
                    logged_box(velko, welcome, "Yes", false), logged_box(velko, choose, "Yes", false),
                    {"looked for " + elsewhere_sas + ": found sas.exe",
                     "warning: the sas.exe given could have been placed by someone other than an administrator: " +
                         elsewhere_sas + " may be changed by Everyone",
                     "sas.exe used: " + elsewhere_sas + " (given on the command line)",
                     "written " + korvan_cfg + ": " + std::to_string(korvan_config.size()) + " bytes",
                     "written " + carica_bat + ": 209 bytes"},
                    logged_box(velko, farewell, "OK", false), {"exit status 0"}})},
    // c:\korvan open to all: said, and the run goes on.
    {.name = "unattended_korvan_open_to_all", .layout = "program_files korvan open=korvan", .arguments = " /S" + log_switch,
     .steps = {}, .exit_code = 0, .files = written(korvan_config, program_files_sas, 19), .end = ending::unseen,
     .log = {"warning: C:\\korvan may be changed by Everyone: anyone can change importa.sas, which every analyst's SAS "
             "runs",
             "sas.exe used: " + program_files_sas + " (found in the folder ProgramFiles names)", "exit status 0"},
     .log_holds_more = true},
    // SAS.EXE is logged as such, and the 2 names every place looked in.
    {.name = "unattended_upper_case", .layout = "drives=d SAS.EXE=d config=d korvan", .arguments = " /S" + log_switch,
     .steps = {}, .exit_code = 2, .files = untouched, .end = ending::unseen,
     .log = {"looked for " + d_sas + ": SAS.EXE: not sas.exe, letter case differs", none_found_line(), "exit status 2"},
     .log_holds_more = true},
    // Every character the file search takes as a wildcard names no file.
    {.name = "unattended_wildcard", .layout = "drives=d sas=d config=d korvan",
     .arguments = " /S \"d:\\Programmi\\SAS\\SAS 9.1\\sas.ex>\"" + log_switch,
     .steps = {}, .exit_code = 2, .files = untouched, .end = ending::unseen,
     .log = {"no sas.exe to use: \"d:\\Programmi\\SAS\\SAS 9.1\\sas.ex>\" is not a file named sas.exe", "exit status 2"},
     .log_holds_more = true},
    // A PC not ready: /S refuses it and creates nothing; interactively the
    // run goes on as it always did.
    {.name = "unattended_importa_missing", .layout = "drives=d sas=d config=d korvan_without_importa",
     .arguments = " /S" + log_switch, .steps = {}, .exit_code = 1, .files = untouched, .end = ending::unseen,
     .log = joined({importa_missing, {"exit status 1"}}), .log_holds_more = true,
     .error_output = importa_missing_output},
    {.name = "importa_missing", .layout = "drives=d sas=d config=d korvan_without_importa",
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, confirm('d'), "&Yes"}, {box, velko, farewell, "OK"}},
     .exit_code = 0, .files = written(korvan_config, d_sas, 23)},
    {.name = "unattended_config_missing", .layout = "drives=d sas=d korvan", .arguments = " /S" + log_switch,
     .steps = {}, .exit_code = 1,
     .files = joined_files(untouched, {{"d:\\Programmi\\SAS\\SAS 9.1\\SASV9.CFG", std::nullopt}}),
     .end = ending::unseen,
     .log = {"no SASV9.CFG beside the sas.exe used: d:\\Programmi\\SAS\\SAS 9.1\\SASV9.CFG is not a file; this SAS "
             "9.1 needs its administrator, and none is created empty",
             "exit status 1"},
     .log_holds_more = true},
    // A log that would write over one of the run's files is refused first.
    {.name = "unattended_log_is_korvan_cfg", .layout = "drives=d sas=d config=d korvan",
     .arguments = " /S /LOG=c:\\korvan\\korvan.cfg", .steps = {}, .exit_code = 1, .files = untouched,
     .end = ending::unseen, .error_output = log_is_korvan_cfg_output},
    {.name = "log_is_korvan_cfg", .layout = "drives=d sas=d config=d korvan", .arguments = " /LOG=c:\\korvan\\korvan.cfg",
     .steps = {{box, run_time_error, log_is_korvan_cfg_box, "OK"}}, .exit_code = 1, .files = untouched,
     .end = ending::at_once, .error_output = log_is_korvan_cfg_output},
    // Another spelling of the same file.
    {.name = "unattended_log_is_korvan_cfg_spelt_otherwise", .layout = "drives=d sas=d config=d korvan",
     .arguments = " /S /LOG=C:\\KORVAN\\..\\korvan\\KORVAN.CFG", .steps = {}, .exit_code = 1, .files = untouched,
     .end = ending::unseen},
    {.name = "unattended_log_is_importa_sas", .layout = "drives=d sas=d config=d korvan",
     .arguments = " /S /LOG=c:\\korvan\\importa.sas", .steps = {}, .exit_code = 1,
     .files = joined_files(untouched, {{"c:\\korvan\\importa.sas", "/* Velko */\r\n"}}), .end = ending::unseen},

    // /U: velko's two files go, importa.sas and the folder stay; a file
    // already gone counts as removed.
    {.name = "removal", .layout = "korvan", .arguments = " /U /S" + log_switch, .steps = {}, .exit_code = 0,
     .files = {{korvan_cfg, std::nullopt}, {carica_bat, std::nullopt}, {importa_sas, velko_importa}},
     .end = ending::unseen,
     .log = {log_start("unattended", " /U /S" + log_switch), "removed " + korvan_cfg, "removed " + carica_bat,
             "exit status 0"},
     .korvan_holds = {"importa.sas"}},
    {.name = "removal_files_gone", .layout = "korvan_files_gone", .arguments = " /U /S" + log_switch, .steps = {},
     .exit_code = 0, .files = {{korvan_cfg, std::nullopt}, {carica_bat, std::nullopt}}, .end = ending::unseen,
     .log = {log_start("unattended", " /U /S" + log_switch), "nothing to remove: " + korvan_cfg + " is not there",
             "nothing to remove: " + carica_bat + " is not there", "exit status 0"},
     .korvan_holds = {"importa.sas"}},
    // Interactively the same removal, nothing asked, and the usual end.
    {.name = "removal_interactive", .layout = "korvan", .arguments = " /U", .steps = {}, .exit_code = 0,
     .files = {{korvan_cfg, std::nullopt}, {carica_bat, std::nullopt}}, .korvan_holds = {"importa.sas"}},
    // Nothing is removed through a link: the link's target stays, and so
    // does the file after it.
    {.name = "removal_korvan_cfg_symlink", .layout = "korvan korvan_cfg_symlink", .arguments = " /U /S" + log_switch,
     .steps = {}, .exit_code = 1,
     .files = {{korvan_cfg, "target\r\n"}, {outside_target, "target\r\n"}, {carica_bat, earlier_carica_bat}},
     .end = ending::unseen, .log = joined({refused_through_link("DELETE", korvan_cfg, korvan_cfg), {"exit status 1"}}),
     .log_holds_more = true, .error_output = refused_through_link_output("DELETE", korvan_cfg, korvan_cfg)},
    {.name = "removal_korvan_linked", .layout = "korvan_linked", .arguments = " /U /S" + log_switch, .steps = {},
     .exit_code = 1, .files = linked_korvan_untouched, .end = ending::unseen,
     .log = joined({refused_through_link("DELETE", korvan_cfg, "c:\\korvan"), {"exit status 1"}}),
     .log_holds_more = true},
    // /S writes nothing through a link either.
    {.name = "unattended_korvan_linked", .layout = "drives=d sas=d config=d korvan_linked",
     .arguments = " /S" + log_switch, .steps = {}, .exit_code = 1, .files = linked_korvan_untouched,
     .end = ending::unseen, .log = {link_line("c:\\korvan"), "exit status 1"}, .log_holds_more = true},
    {.name = "unattended_korvan_cfg_symlink", .layout = "drives=d sas=d config=d korvan korvan_cfg_symlink",
     .arguments = " /S" + log_switch, .steps = {}, .exit_code = 1,
     .files = {{korvan_cfg, "target\r\n"}, {outside_target, "target\r\n"}, {carica_bat, earlier_carica_bat}},
     .end = ending::unseen, .log = {link_line(korvan_cfg), "exit status 1"}, .log_holds_more = true},
    {.name = "unattended_korvan_cfg_hard_link", .layout = "drives=d sas=d config=d korvan korvan_cfg_hard_link",
     .arguments = " /S" + log_switch, .steps = {}, .exit_code = 1,
     .files = {{korvan_cfg, earlier_korvan_cfg}, {outside_target, earlier_korvan_cfg}, {carica_bat, earlier_carica_bat}},
     .end = ending::unseen, .log = {link_line(korvan_cfg), "exit status 1"}, .log_holds_more = true},
    // A path with blanks that lost its quotes: refused before anything is
    // created, the log included.
    {.name = "unattended_unquoted_log", .layout = "drives=d sas=d config=d korvan",
     .arguments = " /S /LOG=C:\\Documents and Settings\\x\\velko.log", .steps = {}, .exit_code = 1,
     .files = joined_files(untouched, {{"C:\\Documents", std::nullopt}}), .end = ending::unseen,
     .error_output = "/S takes at most one name besides its switches, the sas.exe to use; found: \"and\", "
                     "\"Settings\\x\\velko.log\"\r\n" + quotes_line,
     .korvan_holds = {"carica.bat", "importa.sas", "korvan.cfg"}},
    // The log never overwrites what is not a log: SAS's configuration,
    // its sas.exe (found by the search, spelt otherwise), a korvan.cfg not
    // there yet, any other file.
    {.name = "unattended_log_is_sasv9_cfg", .layout = "program_files korvan",
     .arguments = " /S \"/LOG=" + program_files_config + "\"", .steps = {}, .exit_code = 1,
     .files = joined_files(untouched, {{program_files_config, sas_config}}), .end = ending::unseen,
     .error_output = log_refused_output(program_files_config,
                                        "the log cannot be " + program_files_config + not_a_log)},
    {.name = "unattended_log_is_sas_exe", .layout = "program_files korvan",
     .arguments = " /S \"/LOG=c:/program files/sas/sas 9.1/SAS.EXE\"", .steps = {}, .exit_code = 1,
     .files = joined_files(untouched, {{program_files_sas, ""}}), .end = ending::unseen,
     .error_output = log_refused_output("c:/program files/sas/sas 9.1/SAS.EXE",
                                        "the log cannot be " + program_files_sas + sas_file)},
    {.name = "log_is_sas_exe", .layout = "program_files korvan", .arguments = " /LOG=" + program_files_sas_short,
     .steps = {{box, velko, welcome, "&Yes"}, {box, path, expected::confirmation(program_files_sas), "&Yes"},
               {box, run_time_error,
                "F6412: OPEN() - the name or the request is not valid\r\rthe log cannot be " + program_files_sas +
                    sas_file, "OK"}},
     .exit_code = 1, .files = joined_files(untouched, {{program_files_sas, ""}})},
    {.name = "unattended_log_is_new_korvan_cfg", .layout = "drives=d sas=d config=d korvan_files_gone",
     .arguments = " /S /LOG=\\\\?\\c:\\korvan\\korvan.cfg", .steps = {}, .exit_code = 1,
     .files = {{korvan_cfg, std::nullopt}, {carica_bat, std::nullopt}}, .end = ending::unseen,
     .error_output = log_refused_output("\\\\?\\c:\\korvan\\korvan.cfg",
                                        "the log cannot be c:\\korvan\\korvan.cfg, one of velko's own files"),
     .korvan_holds = {"importa.sas"}},
    {.name = "unattended_log_is_other_file", .layout = "drives=d sas=d config=d korvan notes",
     .arguments = " /S /LOG=c:\\outside\\notes.txt", .steps = {}, .exit_code = 1,
     .files = joined_files(untouched, {{"c:\\outside\\notes.txt", "notes\r\n"}}), .end = ending::unseen,
     .error_output = log_refused_output("c:\\outside\\notes.txt",
                                        "the log cannot be c:\\outside\\notes.txt" + not_a_log)},
    // An earlier, longer log is replaced whole.
    {.name = "unattended_log_replaces_earlier_log", .layout = "drives=d sas=dc config=d other_config=c korvan earlier_log",
     .arguments = " /S" + log_switch, .steps = {}, .exit_code = 0, .files = written(korvan_config, d_sas, 23),
     .end = ending::unseen,
     .log = joined({{log_start("unattended", " /S" + log_switch)}, logged_d_run(false), {"exit status 0"}})},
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
        case box:
        case close_frame: EXPECT_EQ(d.text(), s.text); break;
        case box_matching: EXPECT_TRUE(std::regex_search(d.text(), std::regex(s.text))) << d.text(); break;
        case chooser:
            if (!s.text.empty()) d.set_file_name(s.text);
            break;
    }
    if (s.kind == close_frame)
        process.close_frame();
    else if (s.kind == chooser && s.button == "Cancel")
        d.press_id(IDCANCEL);
    else
        require(d.press(s.button), "no " + s.button + " in \"" + s.caption + "\"");
    require(ui::wait_until([&] { return !d.is_open(); }), "\"" + s.caption + "\" stays open");
}

// Fails once if any window of the process becomes visible before it ends.
void watch_that_nothing_shows(const ui::velko_process& process) {
    while (process.running()) {
        const auto shown = process.visible_windows();
        if (!shown.empty()) {
            char title[256] = {};
            GetWindowTextA(shown.front(), title, sizeof title);
            ADD_FAILURE() << "a window of velko's is visible: \"" << title << "\"";
            return;
        }
        Sleep(2);
    }
}

void expect_log(const scenario& row) {
    if (row.log.empty()) return;
    const auto events = korvan::testing::log_events(contents(velko_log).value_or(""));
    if (!row.log_holds_more) {
        EXPECT_EQ(events, row.log);
        return;
    }
    // In order, and the last one last.
    auto from = events.begin();
    for (const auto& event : row.log) {
        from = std::find(from, events.end(), event);
        ASSERT_NE(from, events.end()) << "the log lacks, in its place: " << event;
    }
    EXPECT_EQ(events.back(), row.log.back());
}

void play(const scenario& row) {
    for (int run = 1; run <= row.runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ui::start_options options;
        options.command_line = "\"" + velko_exe + "\"" + row.arguments;
        options.environment = row.environment;
        options.working_directory = row.working_directory;
        if (row.error_output) options.error_file = error_output_file;
        const auto started = std::chrono::steady_clock::now();
        const ui::velko_process process(velko_exe, options);
        if (row.end == ending::unseen) watch_that_nothing_shows(process);
        for (const step& s : row.steps) take(process, s);
        // The end-of-run prompt is captioned with the frame's title.
        if (row.end == ending::prompt) take(process, {box, "velko", expected::end_of_run(row.exit_code), "&Yes"});
        EXPECT_EQ(process.wait_for_exit(), std::optional<DWORD>(row.exit_code));
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        std::printf("velko ran %lld ms\n", static_cast<long long>(took.count()));
        for (const auto& file : row.files) {
            const auto bytes = contents(file.path);
            EXPECT_EQ(bytes, file.bytes) << file.path;
            if (file.path == carica_bat && file.bytes != earlier_carica_bat && file.bytes) {
                EXPECT_EQ(bytes.value_or("").size(), expected::carica_bat_size);
            }
        }
        if (!row.korvan_holds.empty()) {
            EXPECT_EQ(korvan::testing::names_in("c:\\korvan"), row.korvan_holds);
        }
        expect_log(row);
        if (row.error_output) {
            EXPECT_EQ(contents(error_output_file), row.error_output);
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
