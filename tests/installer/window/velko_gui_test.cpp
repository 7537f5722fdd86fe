// velko's frame, boxes, file chooser, typed prompt, file information and
// stop, as a user meets them, driven from outside the process.
#include <windows.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "expected_texts.hpp"
#include "ui_driver.hpp"

namespace korvan::testing::ui {
namespace {

using namespace std::chrono_literals;

namespace expected = korvan::testing::expected;

const std::string velko_exe = windows_path(VELKO_EXE);
const std::string probe_exe = windows_path(VELKO_PROBE_EXE);
const std::vector<std::string> yes_no = {"&Yes", "&No"};
const std::vector<std::string> ok_only = {"OK"};
const std::string chooser_777 = expected::chooser_title(777);
const std::string chooser_12 = expected::chooser_title(12);

class velko_gui : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::string(temp) + "velko-" + test->name();
        empty_folder();
        CreateDirectoryA(folder.c_str(), nullptr);
    }

    void TearDown() override { empty_folder(); }

    // The tests make files only, never folders.
    void empty_folder() const {
        WIN32_FIND_DATAA entry;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((folder + "\\" + entry.cFileName).c_str());
            } while (FindNextFileA(search, &entry));
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
    }

    // The probe with a routine, run in the test's folder.
    start_options probe(const std::string& routine, const std::string& arguments = "") const {
        start_options o;
        o.command_line = "velko_probe.exe" + arguments;
        o.working_directory = folder;
        o.environment = {{"VELKO_PROBE", routine}};
        return o;
    }

    // The end-of-run prompt with this exit code, answered Yes: the status.
    static std::optional<DWORD> end_with(const velko_process& p, int code) {
        const dialog prompt = p.wait_for_box("velko_probe");
        EXPECT_TRUE(prompt.is_open());
        EXPECT_EQ(prompt.text(), expected::end_of_run(code));
        EXPECT_EQ(prompt.buttons(), yes_no);
        prompt.press("&Yes");
        return p.wait_for_exit();
    }

    std::string folder;
};

TEST_F(velko_gui, frame_has_its_title_menus_and_status_line) {
    start_options o;
    o.command_line = "velko.exe";
    velko_process p(velko_exe, o);
    ASSERT_NE(p.frame(), nullptr);
    EXPECT_EQ(p.frame_title(), "velko");
    EXPECT_EQ(p.menu_bar(), (std::vector<std::string>{"&File", "&Edit", "&View", "&State", "&Window", "&Help"}));
    for (int menu = 0; menu < 6; ++menu) EXPECT_FALSE(p.menu_commands(menu).empty()) << "menu " << menu;
    EXPECT_EQ(p.status_text(), "Running");
    EXPECT_EQ(p.text_window(), nullptr) << "no text window without the typed prompt";
}

TEST_F(velko_gui, frame_is_shown_in_the_state_the_program_was_started_with) {
    for (const int show : {SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNORMAL}) {
        SCOPED_TRACE(show);
        start_options o = probe("wait");
        o.show_command = show;
        velko_process p(probe_exe, o);
        ASSERT_NE(p.frame(), nullptr);
        EXPECT_EQ(IsIconic(p.frame()) != FALSE, show == SW_SHOWMINIMIZED);
        EXPECT_EQ(IsZoomed(p.frame()) != FALSE, show == SW_SHOWMAXIMIZED);
    }
}

TEST_F(velko_gui, menu_commands_work_and_file_exit_ends_the_run) {
    velko_process p(probe_exe, probe("wait"));
    ASSERT_NE(p.frame(), nullptr);
    ASSERT_TRUE(p.choose_menu_command("&Help", "&About Velko..."));
    const dialog about = p.wait_for_box("About Velko");
    ASSERT_TRUE(about.is_open());
    EXPECT_NE(about.text().find("Version 1.0.0"), std::string::npos) << about.text();
    about.press("OK");
    ASSERT_TRUE(wait_until([&] { return !about.is_open(); }));

    ASSERT_TRUE(p.choose_menu_command("&State", "&Show State..."));
    const dialog state = p.wait_for_box("velko_probe");
    EXPECT_EQ(state.text(), "The installer is running.");
    state.press("OK");
    ASSERT_TRUE(wait_until([&] { return !state.is_open(); }));

    ASSERT_TRUE(p.choose_menu_command("&Window", "Mi&nimize"));
    EXPECT_TRUE(wait_until([&] { return IsIconic(p.frame()) != FALSE; }));
    ASSERT_TRUE(p.choose_menu_command("&Window", "&Restore"));
    EXPECT_TRUE(wait_until([&] { return IsIconic(p.frame()) == FALSE; }));

    // Closing before the run's stop gives it up.
    ASSERT_TRUE(p.choose_menu_command("&File", "E&xit"));
    EXPECT_EQ(p.wait_for_exit(), 1u);
}

TEST_F(velko_gui, boxes_show_their_buttons_and_give_the_answers) {
    for (const auto& [button, answer] : std::vector<std::pair<std::string, std::string>>{{"&Yes", "6"}, {"&No", "7"}}) {
        SCOPED_TRACE(button);
        velko_process p(probe_exe, probe("boxes"));
        const dialog question = p.wait_for_box("Probe question");
        ASSERT_TRUE(question.is_open());
        EXPECT_EQ(question.text(), "First part\r\rafter an empty line");
        EXPECT_EQ(question.buttons(), yes_no);
        EXPECT_EQ(p.status_text(), "Running");
        EXPECT_EQ(IsWindowEnabled(p.frame()), FALSE) << "the frame takes no input while a box is open";
        question.press(button);

        const dialog notice = p.wait_for_box("Probe notice");
        EXPECT_EQ(notice.text(), "Shown up to here");
        EXPECT_EQ(notice.buttons(), ok_only);
        notice.press("OK");

        const dialog answers = p.wait_for_box("Probe");
        EXPECT_EQ(answers.text(), "answers " + answer + " 1");
        answers.press("OK");
        EXPECT_EQ(end_with(p, 0), 0u);
    }
}

TEST_F(velko_gui, chooser_cancelled_then_no_then_yes) {
    velko_process p(probe_exe, probe("open"));
    dialog chooser = p.wait_for_chooser(chooser_777);
    ASSERT_TRUE(chooser.is_open());
    EXPECT_EQ(chooser.file_types(),
              (std::vector<std::string>{"Text files(*.txt)", "Data Files(*.dat)", "All Files(*.*)"}));
    EXPECT_EQ(chooser.selected_file_type(), "Text files(*.txt)");
    EXPECT_EQ(chooser.file_name(), "");
    chooser.press_id(IDCANCEL);

    dialog give_up = p.wait_for_box(expected::no_file_caption);
    ASSERT_TRUE(give_up.is_open());
    EXPECT_EQ(give_up.text(), expected::no_file_text);
    EXPECT_EQ(give_up.buttons(), yes_no);
    give_up.press("&No");

    chooser = p.wait_for_chooser(chooser_777);
    ASSERT_TRUE(chooser.is_open());
    EXPECT_EQ(chooser.file_name(), "");
    chooser.press_id(IDCANCEL);
    p.wait_for_box(expected::no_file_caption).press("&Yes");
    EXPECT_EQ(end_with(p, 1), 1u);
}

TEST_F(velko_gui, a_typed_new_file_is_created_empty_after_the_dialogs_question) {
    const std::string name = folder + "\\chosen.txt";
    velko_process p(probe_exe, probe("open"));
    const dialog chooser = p.wait_for_chooser(chooser_777);
    ASSERT_TRUE(chooser.is_open());
    chooser.set_file_name(name);
    chooser.press_id(IDOK);

    // The dialog's own question, captioned like the dialog.
    const dialog create = p.wait_for_box(chooser_777);
    ASSERT_TRUE(create.is_open());
    EXPECT_EQ(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES) << "created only after the question";
    create.press("&Yes");

    const dialog shown = p.wait_for_box("Probe");
    EXPECT_EQ(shown.text(), "unit 777 [" + name + "]");
    shown.press("OK");
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 0u);

    // The next blank open has no argument left: the chooser again.
    ASSERT_TRUE(p.wait_for_chooser(chooser_12).is_open());
}

TEST_F(velko_gui, one_argument_is_used_without_any_dialog) {
    velko_process p(probe_exe, probe("open", "   arg.txt  "));
    const dialog shown = p.wait_for_box("Probe");
    ASSERT_TRUE(shown.is_open());
    EXPECT_EQ(shown.text(), "unit 777 [arg.txt]");
    EXPECT_TRUE(p.dialogs().size() == 1) << "no chooser before the name";
    shown.press("OK");
    EXPECT_TRUE(p.wait_for_chooser(chooser_12).is_open());
}

TEST_F(velko_gui, a_blank_argument_leads_to_the_typed_prompt_in_the_text_window) {
    const std::string prompt = "File name missing or blank - please enter file name\r\nUNIT 777? ";
    velko_process p(probe_exe, probe("open", " \"   \""));
    ASSERT_TRUE(wait_until([&] { return p.text_window_text() == prompt; })) << p.text_window_text();
    EXPECT_TRUE(IsWindowVisible(p.text_window()));

    p.type_line("  ");
    ASSERT_TRUE(wait_until([&] { return p.text_window_text() == prompt + "  \r\n" + prompt; })) << p.text_window_text();
    p.type_line("typed.txt");
    const dialog shown = p.wait_for_box("Probe");
    EXPECT_EQ(shown.text(), "unit 777 [typed.txt]");
    EXPECT_NE(GetFileAttributesA((folder + "\\typed.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The text window's lines are as tall as the stock fixed-pitch font grown by
// the display's scale, which the test reads in the same prefix. Runs at 96
// and at 144 dpi.
TEST_F(velko_gui, the_text_window_font_grows_with_the_display) {
    velko_process p(probe_exe, probe("open", " \"   \""));
    ASSERT_TRUE(wait_until([&] { return p.text_window_text().ends_with("UNIT 777? "); })) << p.text_window_text();
    const HWND text = p.text_window();
    const auto top_of = [&](WPARAM at) {
        return static_cast<short>(HIWORD(SendMessageA(text, EM_POSFROMCHAR, at, 0)));
    };
    const int line_height = top_of(static_cast<WPARAM>(SendMessageA(text, EM_LINEINDEX, 1, 0))) - top_of(0);

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    SelectObject(screen, GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRICA stock{};
    GetTextMetricsA(screen, &stock);
    ReleaseDC(nullptr, screen);
    const int expected = MulDiv(stock.tmHeight, dpi, 96);
    EXPECT_NEAR(line_height, expected, expected / 8) << dpi << " dpi, stock font " << stock.tmHeight;
}

TEST_F(velko_gui, file_information_of_missing_found_and_then_missing_files) {
    std::ofstream(folder + "\\SAS.EXE", std::ios::binary) << "12345";
    const std::string blanks(255, ' ');
    start_options o = probe("query");
    o.environment.push_back({"VELKO_PROBE_PATHS", "q:\\Programmi\\SAS\\SAS 9.1\\sas.exe|" + folder + "\\sas.exe   |" +
                                                      folder + "\\nothing.exe"});
    // No drive q: in the prefix.
    velko_process p(probe_exe, o);

    dialog shown = p.wait_for_box("Probe");
    // A missing drive is "not found" (-2), not a failed query (-3).
    EXPECT_EQ(shown.text(), "result 0 handle -2 size -1 attributes -1 written no name [" + blanks + "]");
    shown.press("OK");
    ASSERT_TRUE(wait_until([&] { return !shown.is_open(); }));

    shown = p.wait_for_box("Probe");
    const std::string found = shown.text();
    EXPECT_EQ(found.rfind("result 7 handle open size 5 attributes ", 0), 0u) << found;
    EXPECT_NE(found.find(" written yes name [SAS.EXE" + std::string(248, ' ') + "]"), std::string::npos) << found;
    shown.press("OK");
    ASSERT_TRUE(wait_until([&] { return !shown.is_open(); }));

    shown = p.wait_for_box("Probe");
    EXPECT_EQ(shown.text(), "result 0 handle -2 size -1 attributes -1 written no name [" + blanks + "]");
    shown.press("OK");
    EXPECT_EQ(end_with(p, 0), 0u);
}

// Set before anything else and kept for the whole run, with a window or
// without (/S, where the log hears the probe's box).
TEST_F(velko_gui, critical_errors_fail_quietly_in_both_modes) {
    const std::string verdict = "critical errors fail quietly: yes";
    {
        velko_process p(probe_exe, probe("error_mode"));
        const dialog shown = p.wait_for_box("Probe");
        ASSERT_TRUE(shown.is_open());
        EXPECT_EQ(shown.text(), verdict);
        shown.press("OK");
        EXPECT_EQ(end_with(p, 0), 0u);
    }
    const std::string log = folder + "\\probe.log";
    velko_process p(probe_exe, probe("error_mode", " /S /LOG=" + log));
    EXPECT_EQ(p.wait_for_exit(), 2u);
    std::ifstream in(log, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(bytes.find("box \"Probe\" (not shown): " + verdict + "\r\n"), std::string::npos) << bytes;
}

TEST_F(velko_gui, a_failed_open_is_reported_then_the_run_ends_with_one) {
    start_options o = probe("fail");
    o.environment.push_back({"VELKO_PROBE_PATHS", folder + "\\no folder\\x.cfg"});
    velko_process p(probe_exe, o);
    const dialog report = p.wait_for_box(expected::run_time_error_caption);
    ASSERT_TRUE(report.is_open());
    EXPECT_EQ(report.text(), "F6416: OPEN() - the file, its folder or its drive was not found");
    EXPECT_EQ(report.buttons(), ok_only);
    report.press("OK");
    EXPECT_EQ(end_with(p, 1), 1u);
}

TEST_F(velko_gui, end_of_run_prompt_answered_no_leaves_the_frame_until_it_is_closed) {
    velko_process p(probe_exe, probe("stop"));
    const dialog prompt = p.wait_for_box("velko_probe");
    ASSERT_TRUE(prompt.is_open());
    EXPECT_EQ(p.status_text(), "Running");
    prompt.press("&No");
    ASSERT_TRUE(wait_until([&] { return !prompt.is_open(); }));
    EXPECT_FALSE(p.wait_for_exit(1500ms).has_value());
    EXPECT_EQ(p.status_text(), "Running");
    p.close_frame();
    EXPECT_EQ(p.wait_for_exit(), 0u);
}

TEST_F(velko_gui, end_of_run_prompt_answered_yes_closes_at_once) {
    velko_process p(probe_exe, probe("stop"));
    const dialog prompt = p.wait_for_box("velko_probe");
    ASSERT_TRUE(prompt.is_open());
    prompt.press("&Yes");
    EXPECT_EQ(p.wait_for_exit(5s), 0u);
}

}  // namespace
}  // namespace korvan::testing::ui
