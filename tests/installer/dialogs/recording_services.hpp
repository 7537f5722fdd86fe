/*
 * Scripted dialog_services for the chooser tests. message_box and show_file_chooser each record
 * what was asked, then pop the next scripted reply from the front of their deque. They throw
 * logic_error when the script is used up, so an unplanned extra dialog fails the test.
 * query_file_info is never expected and always throws.
 */
#pragma once
// Dialog services that play answers from a script and record what was shown.
// stop_program throws stopped.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "installer/dialog_services.hpp"

namespace korvan::installer::testing {

struct stopped {
    std::int32_t exit_code;
};

struct shown_box {
    std::string text;
    std::string caption;
    std::uint32_t style;
    bool operator==(const shown_box&) const = default;
};

class recording_services final : public dialog_services {
public:
    std::deque<std::int32_t> answers;
    // What each show of the chooser returns: a name, or nothing for Cancel.
    std::deque<std::optional<std::string>> chooser_results;

    std::vector<shown_box> boxes;
    std::vector<std::string> chooser_titles;

    std::int32_t message_box(std::string_view text, std::string_view caption, std::uint32_t style) override {
        boxes.push_back({std::string(text), std::string(caption), style});
        if (answers.empty()) throw std::logic_error("no answer scripted");
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool show_file_chooser(std::span<char> buffer, std::string_view title) override {
        chooser_titles.emplace_back(title);
        // The caller's name buffer must be 260 bytes.
        EXPECT_EQ(buffer.size(), 260u);
        if (chooser_results.empty()) throw std::logic_error("no chooser result scripted");
        const auto result = chooser_results.front();
        chooser_results.pop_front();
        // Cleared first so that a Cancel leaves an empty name in the buffer.
        buffer[0] = '\0';
        if (!result) return false;
        // Copies the terminating NUL along with the name.
        std::memcpy(buffer.data(), result->c_str(), result->size() + 1);
        return true;
    }

    std::int32_t query_file_info(std::string_view, file_info&, std::int32_t&) override {
        throw std::logic_error("not used here");
    }

    // Throwing lets a test catch the end of the run, with its code, in place of the process
    // ending.
    [[noreturn]] void stop_program(std::int32_t exit_code) override { throw stopped{exit_code}; }
};

}  // namespace korvan::installer::testing
