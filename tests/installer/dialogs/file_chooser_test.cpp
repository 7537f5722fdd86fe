/*
 * Tests choose_file_name through recording_services. A name from the dialog is kept exactly,
 * blanks included. Cancel or an empty name brings up the box asking whether to terminate: No shows
 * the chooser again and Yes stops with exit code 1. Once installed as the blank-name hook, the
 * chooser is reached only after the command arguments run out.
 */
#include "installer/file_chooser.hpp"

#include <gtest/gtest.h>

#include "config/naming.hpp"
#include "recording_services.hpp"

namespace korvan::installer {
namespace {

using testing::recording_services;
using testing::shown_box;
using testing::stopped;

// The box expected after each Cancel or empty name.
const shown_box no_file_box{"A File Must be Selected\r\rTerminate Program?", "File Open Error", 0x2134};

TEST(ChooseFileName, AcceptsTheDialogsNameAsItCame) {
    recording_services services;
    services.chooser_results = {std::string(" C:\\sas\\sas.exe ")};
    choose_file_name(services, 777);
    EXPECT_EQ(current_file_name(), " C:\\sas\\sas.exe ");
    EXPECT_EQ(services.chooser_titles, std::vector<std::string>{"Open: Select File for Unit 777"});
    EXPECT_TRUE(services.boxes.empty());
}

TEST(ChooseFileName, CancelThenNoShowsTheDialogAgain) {
    recording_services services;
    // Cancel, No; an empty name, any other answer; then a name.
    services.chooser_results = {std::nullopt, std::string(""), std::string("d:\\x.txt")};
    // An answer of 0 shows the chooser again just as No does: only Yes stops.
    services.answers = {answer_no, 0};
    choose_file_name(services, 10);
    EXPECT_EQ(current_file_name(), "d:\\x.txt");
    EXPECT_EQ(services.chooser_titles.size(), 3u);
    EXPECT_EQ(services.chooser_titles[2], "Open: Select File for Unit 10");
    EXPECT_EQ(services.boxes, (std::vector<shown_box>{no_file_box, no_file_box}));
}

TEST(ChooseFileName, CancelThenYesStopsWithOne) {
    recording_services services;
    services.chooser_results = {std::nullopt};
    services.answers = {answer_yes};
    try {
        choose_file_name(services, 777);
        FAIL() << "the run goes on";
    } catch (const stopped& stop) {
        EXPECT_EQ(stop.exit_code, 1);
    }
    EXPECT_EQ(services.boxes, std::vector<shown_box>{no_file_box});
}

TEST(ChooseFileName, IsTheHookOfABlankNameWhenNoArgumentIsLeft) {
    recording_services services;
    services.chooser_results = {std::string("c:\\chosen.txt")};
    set_command_arguments({"velko.exe", "  arg.txt "});
    install_velko_file_chooser(services);

    // The remaining argument is used first, trimmed of its blanks at both ends, and the chooser is
    // not shown.
    resolve_blank_name(12);
    EXPECT_EQ(current_file_name(), "arg.txt");
    EXPECT_TRUE(services.chooser_titles.empty());

    // With no argument left, the second call reaches the installed chooser.
    resolve_blank_name(12);
    EXPECT_EQ(current_file_name(), "c:\\chosen.txt");
    EXPECT_EQ(services.chooser_titles, std::vector<std::string>{"Open: Select File for Unit 12"});
    // Removes the hook so later tests do not reach these services.
    install_file_chooser(nullptr);
}

}  // namespace
}  // namespace korvan::installer
