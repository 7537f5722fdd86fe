/*
 * Tests choose_file_name and the chooser hook against scripted_dialogs, which hands out queued
 * chooser results and box answers in order and records every chooser title and box shown. A cancel
 * (nullopt) or an empty name shows the no-file box. answer_yes then stops the run with exit code
 * 1; any other answer opens the chooser again. Installed with install_velko_file_chooser, the
 * chooser becomes the hook of resolve_blank_name, which uses a leftover command argument first and
 * opens the dialog only when none is left.
 */
#include "installer/services/file_chooser.hpp"

#include <gtest/gtest.h>

#include "config/naming.hpp"
#include "expected_texts.hpp"
#include "scripted_dialogs.hpp"

namespace korvan::installer {
namespace {

using testing::scripted_dialogs;
using testing::shown_box;
using testing::stopped;
namespace expected = testing::expected;

// The box expected after each cancel or empty name, with text, caption and style as expected_texts
// gives them.
const shown_box no_file_box{std::string(expected::no_file_text), std::string(expected::no_file_caption),
                            expected::no_file_style};

TEST(choose_file_name, accepts_the_dialogs_name_as_it_came) {
    scripted_dialogs services;
    services.chooser_results = {std::string(" C:\\sas\\sas.exe ")};
    choose_file_name(services, 777);
    // The chooser's result is taken as it came: its leading and trailing blanks are kept.
    EXPECT_EQ(current_file_name(), " C:\\sas\\sas.exe ");
    EXPECT_EQ(services.chooser_titles, std::vector<std::string>{expected::chooser_title(777)});
    EXPECT_TRUE(services.boxes.empty());
}

TEST(choose_file_name, cancel_then_no_shows_the_dialog_again) {
    scripted_dialogs services;
    // Cancel, No; an empty name, any other answer; then a name.
    services.chooser_results = {std::nullopt, std::string(""), std::string("d:\\x.txt")};
    // The 0 is neither yes nor no, so like answer_no it leads back to the chooser; three chooser
    // calls and two boxes follow.
    services.answers = {answer_no, 0};
    choose_file_name(services, 10);
    EXPECT_EQ(current_file_name(), "d:\\x.txt");
    EXPECT_EQ(services.chooser_titles.size(), 3u);
    EXPECT_EQ(services.chooser_titles[2], expected::chooser_title(10));
    // One box for each rejected result, and none for the name that was accepted.
    EXPECT_EQ(services.boxes, (std::vector<shown_box>{no_file_box, no_file_box}));
}

TEST(choose_file_name, cancel_then_yes_stops_with_one) {
    scripted_dialogs services;
    services.chooser_results = {std::nullopt};
    services.answers = {answer_yes};
    try {
        choose_file_name(services, 777);
        // Reached only if choose_file_name returns instead of throwing stopped.
        FAIL() << "the run goes on";
    } catch (const stopped& stop) {
        EXPECT_EQ(stop.exit_code, 1);
    }
    EXPECT_EQ(services.boxes, std::vector<shown_box>{no_file_box});
}

TEST(choose_file_name, is_the_hook_of_a_blank_name_when_no_argument_is_left) {
    scripted_dialogs services;
    services.chooser_results = {std::string("c:\\chosen.txt")};
    // The first element is the program's name; only the second is left as an argument.
    set_command_arguments({"velko.exe", "  arg.txt "});
    install_velko_file_chooser(services);

    // The first call uses up the argument, trimmed on both sides, without opening the dialog.
    resolve_blank_name(12);
    EXPECT_EQ(current_file_name(), "arg.txt");
    EXPECT_TRUE(services.chooser_titles.empty());

    // No argument is left now, so the hook falls back to the chooser.
    resolve_blank_name(12);
    EXPECT_EQ(current_file_name(), "c:\\chosen.txt");
    EXPECT_EQ(services.chooser_titles, std::vector<std::string>{expected::chooser_title(12)});
    // Takes the hook away, so later tests do not reach this local services object.
    install_file_chooser(nullptr);
}

}  // namespace
}  // namespace korvan::installer
