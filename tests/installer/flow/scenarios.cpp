// velko.exe end to end, as its user meets it: one test per scenario, each
// run by run_scenario.sh in a Wine prefix laid out for it (drives, SAS
// folders, c:\korvan holding files of an earlier run).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "ui_driver.hpp"

namespace {

namespace ui = korvan::testing::ui;

// Drives velko.exe through its message boxes and open-file dialog with the UI driver, then checks
// the exact bytes it leaves in c:\korvan. Each test starts one process with start(), answers the
// boxes in the order velko shows them, may fill the chooser, and ends with finish() or
// end_prompt(), which also check the exit status. SetUp reads korvan.cfg and carica.bat before
// anything starts, so expect_korvan_untouched can compare them afterwards. require throws and
// stops a test when a window it needs never comes, while EXPECT_EQ reports a wrong text and lets
// the run go on.
const std::string velko_exe = "c:\\flow\\velko.exe";
const char* const korvan_cfg = "c:\\korvan\\korvan.cfg";
const char* const carica_bat = "c:\\korvan\\carica.bat";
const std::string program_files_sas = "C:\\Program Files\\SAS\\SAS 9.1\\sas.exe";
const std::string program_files_config = "C:\\Program Files\\SAS\\SAS 9.1\\SASV9.CFG";

const std::string welcome = "Installazione Velko per SAS 9:\r\r    continuo?";
const std::string choose =
    "Seleziona il sas.exe\r Nella prossima maschera cambia il tipo file a (*,*) \r"
    " e attraverso i folder seleziona il file sas.exe\r Continuo?";
const std::string not_sas = "Il file selezionato non \xE8 sas.exe!\r continuo?";
const std::string farewell = "A fine programma rispondi Si\r e attendi la fine del SaS";
const std::string path_caption = "Il path completo del SAS \xE8";
const std::string chooser_title = "Open: Select File for Unit 777";

// The six lines velko appends to SAS's configuration.
const std::string appended =
    "  -nologo\r\n"
    "  -sascontrol nosystemmenu\r\n"
    "  -awstitle \"VELKO - Allocazione Multivariata\"\r\n"
    "  -SASINITIALFOLDER \"c:\\korvan\"\r\n"
    "  -initcmd \"af c=korvan.appl.primo.frame;toolclose;wwindowbar off;awsmaximize;\r\n"
    "   command close;\"\r\n";
// korvan.cfg from the SASV9.CFG that run_scenario.sh places.
const std::string korvan_config =
    "/* SAS */\r\n"
    "\r\n"
    "  -SASINITIALFOLDER \"c:\\korvan\"\r\n"
    "-SET sasroot \"c:\\Programmi\\SAS\\SAS 9.1\"\r\n"
    "/* end */\r\n" +
    appended;

// Builds carica.bat as three CRLF lines; trailing_blanks pads the first line to 80 characters. For
// d:\Programmi\SAS\SAS 9.1\sas.exe (32 characters): 2 + 32 + 23 = 57, plus 23 blanks gives 80.
// Then come 80 blanks and 43 blanks, so the file has 82 + 82 + 45 = 209 bytes. The Program Files
// path has 36 characters, which is why its rows pass 19.
std::string batch_for(const std::string& path, int trailing_blanks) {
    return " \"" + path + "\" c:\\korvan\\importa.sas" + std::string(trailing_blanks, ' ') + "\r\n" +
           std::string(80, ' ') + "\r\n" + std::string(43, ' ') + "\r\n";
}

// Binary mode keeps the CRLFs. A file that cannot be opened gives nullopt, not "", so "missing"
// (korvan_missing) and "created empty" (config_missing) stay apart.
std::optional<std::string> contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A step the scenario cannot go on without.
void require(bool done, const std::string& what) {
    if (!done) throw std::runtime_error(what);
}

// Where velko looks for sas.exe on a drive, as it is spelt in its boxes and in carica.bat.
std::string searched_path(char drive) { return std::string(1, drive) + ":\\Programmi\\SAS\\SAS 9.1\\sas.exe"; }

// The exact text of the path box that offers the sas.exe found on this drive.
std::string confirmation(char drive) { return searched_path(drive) + " \r\r         Continuo?"; }

class velko_run : public ::testing::Test {
protected:
    // Optional because velko_process cannot be copied and is built only in start(); emplacing
    // again destroys the earlier process, which ends it if it still runs.
    std::optional<ui::velko_process> velko;
    std::optional<std::string> old_config, old_batch;

    // Read before start(), so the values are what the prefix held before velko ran.
    void SetUp() override {
        old_config = contents(korvan_cfg);
        old_batch = contents(carica_bat);
    }

    void start(const std::string& arguments = "") {
        ui::start_options options;
        // The executable's path is quoted, so every arguments string must begin with its own
        // blank.
        options.command_line = "\"" + velko_exe + "\"" + arguments;
        velko.emplace(velko_exe, options);
    }

    // The next box: its caption and text as shown, then the button pressed.
    void answer(const std::string& caption, const std::string& text, const std::string& button) {
        const ui::dialog box = velko->wait_for_box(caption);
        require(box.window != nullptr, "no box \"" + caption + "\" showing \"" + text + "\"");
        // The whole text must match, not only its start.
        EXPECT_EQ(box.text(), text);
        require(box.press(button), "no " + button + " in \"" + caption + "\"");
        // Waiting for the box to close keeps the next wait for a box with the same caption
        // ("Velko") from finding the one just answered.
        require(ui::wait_until([&] { return !box.is_open(); }), "\"" + caption + "\" stays open");
    }

    void choose_in_dialog(const std::string& name) {
        const ui::dialog chooser = velko->wait_for_chooser(chooser_title);
        require(chooser.window != nullptr, "no file chooser");
        // The full path typed into the name box names the file at once, so the file type need not
        // be changed.
        chooser.set_file_name(name);
        require(chooser.press("&Open"), "no Open in the file chooser");
        require(ui::wait_until([&] { return !chooser.is_open(); }), "the file chooser stays open");
    }

    // The farewell, the end-of-run prompt and the exit status.
    void finish(int exit_code) {
        // Only a run that ends with 0 shows the farewell before the end-of-run prompt.
        if (exit_code == 0) answer("Velko", farewell, "OK");
        end_prompt(exit_code);
    }

    void end_prompt(int exit_code) {
        // This caption is lower-case "velko", unlike the boxes captioned "Velko".
        answer("velko", "Program Terminated with exit code " + std::to_string(exit_code) + "\nExit Window?", "&Yes");
        EXPECT_EQ(velko->wait_for_exit(), std::optional<DWORD>(exit_code));
    }

    void expect_korvan_untouched() {
        EXPECT_EQ(contents(korvan_cfg), old_config);
        EXPECT_EQ(contents(carica_bat), old_batch);
    }

    void expect_written(const std::string& config, const std::string& batch) {
        EXPECT_EQ(contents(korvan_cfg), config);
        EXPECT_EQ(contents(carica_bat), batch);
        // value_or("") turns a missing carica.bat into a size mismatch instead of an exception.
        EXPECT_EQ(contents(carica_bat).value_or("").size(), 209u);
    }
};

TEST_F(velko_run, d_and_c_yes) {
    start();
    answer("Velko", welcome, "&Yes");
    answer(path_caption, confirmation('d'), "&Yes");
    finish(0);
    expect_written(korvan_config, batch_for(searched_path('d'), 23));
}

TEST_F(velko_run, d_and_c_no) {
    start();
    answer("Velko", welcome, "&Yes");
    answer(path_caption, confirmation('d'), "&No");
    // c: holds sas.exe too, but the refusal leads straight to choosing.
    answer("Velko", choose, "&No");
    // A refusal to choose still ends with status 0 but shows no farewell.
    end_prompt(0);
    expect_korvan_untouched();
}

TEST_F(velko_run, only_z) {
    start();
    answer("Velko", welcome, "&Yes");
    answer(path_caption, confirmation('z'), "&Yes");
    finish(0);
    expect_written(korvan_config, batch_for(searched_path('z'), 23));
}

TEST_F(velko_run, never_searched) {
    start();
    answer("Velko", welcome, "&Yes");
    answer("Velko", choose, "&No");
    end_prompt(0);
    expect_korvan_untouched();
}

TEST_F(velko_run, upper_case) {
    start();
    answer("Velko", welcome, "&Yes");
    answer("Velko", choose, "&No");
    end_prompt(0);
    expect_korvan_untouched();
}

TEST_F(velko_run, choose_program_files) {
    start();
    answer("Velko", welcome, "&Yes");
    answer("Velko", choose, "&Yes");
    choose_in_dialog(program_files_sas);
    finish(0);
    expect_written(korvan_config, batch_for(program_files_sas, 19));
}

TEST_F(velko_run, choose_config_yes) {
    start();
    answer("Velko", welcome, "&Yes");
    answer("Velko", choose, "&Yes");
    choose_in_dialog(program_files_config);
    answer("Velko", not_sas, "&Yes");
    answer("Velko", choose, "&Yes");
    choose_in_dialog(program_files_sas);
    finish(0);
    expect_written(korvan_config, batch_for(program_files_sas, 19));
}

TEST_F(velko_run, choose_config_no) {
    start();
    answer("Velko", welcome, "&Yes");
    answer("Velko", choose, "&Yes");
    choose_in_dialog(program_files_config);
    answer("Velko", not_sas, "&No");
    end_prompt(0);
    expect_korvan_untouched();
}

TEST_F(velko_run, chooser_given_up) {
    start();
    answer("Velko", welcome, "&Yes");
    answer("Velko", choose, "&Yes");
    const ui::dialog chooser = velko->wait_for_chooser(chooser_title);
    require(chooser.window != nullptr, "no file chooser");
    // Cancel is pressed by its control id, not by its text.
    chooser.press_id(IDCANCEL);
    answer("File Open Error", "A File Must be Selected\r\rTerminate Program?", "&Yes");
    // Giving up on the chooser ends the run with status 1.
    end_prompt(1);
    expect_korvan_untouched();
}

TEST_F(velko_run, korvan_missing) {
    start();
    answer("Velko", welcome, "&Yes");
    answer(path_caption, confirmation('d'), "&Yes");
    // The caption ends with a blank.
    const ui::dialog report = velko->wait_for_box("run-time error ");
    require(report.window != nullptr, "no run-time error box");
    // The first 13 characters are the error code and "OPEN()".
    EXPECT_EQ(report.text().substr(0, 13), "F6416: OPEN()");
    require(report.press("OK"), "no OK in the run-time error box");
    end_prompt(1);
    // Converted to bool, the optionals must be empty, so neither file may exist.
    EXPECT_FALSE(contents(korvan_cfg));
    EXPECT_FALSE(contents(carica_bat));
}

TEST_F(velko_run, config_missing) {
    start();
    answer("Velko", welcome, "&Yes");
    answer(path_caption, confirmation('d'), "&Yes");
    finish(0);
    // With no SASV9.CFG to copy, korvan.cfg holds only the appended lines.
    expect_written(appended, batch_for(searched_path('d'), 23));
    EXPECT_EQ(contents("d:\\Programmi\\SAS\\SAS 9.1\\SASV9.CFG"), "") << "created empty beside sas.exe";
}

TEST_F(velko_run, argument) {
    // The quoted path after a blank is velko's single argument.
    start(" \"" + program_files_sas + "\"");
    answer("Velko", welcome, "&Yes");
    answer("Velko", choose, "&Yes");
    // No chooser: the argument names the file.
    finish(0);
    expect_written(korvan_config, batch_for(program_files_sas, 19));
}

TEST_F(velko_run, two_runs) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // Each pass starts a new process; the second pass must leave the same bytes, so the files
        // are written over, not added to.
        start();
        answer("Velko", welcome, "&Yes");
        answer(path_caption, confirmation('d'), "&Yes");
        finish(0);
        expect_written(korvan_config, batch_for(searched_path('d'), 23));
    }
}

}  // namespace
