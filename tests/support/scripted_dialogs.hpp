#pragma once
// velko's dialog services played from a script: the answers of the boxes in
// order, the names the chooser returns, the files the file-information query
// knows. Every box, chooser and query is recorded; stop_program throws
// stopped.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/naming.hpp"
#include "installer/dialogue/dialog_services.hpp"

namespace korvan::testing {

// The end of a scripted run, with its exit code.
struct stopped {
    std::int32_t exit_code;
};

struct shown_box {
    std::string text;
    std::string caption;
    std::uint32_t style;
    bool operator==(const shown_box&) const = default;
};

class scripted_dialogs final : public installer::dialog_services {
public:
    std::deque<std::int32_t> answers;
    // What each show of the chooser gives: a name, or nothing for Cancel.
    std::deque<std::optional<std::string>> chooser_results;
    // Path without trailing blanks -> the name the file system stores.
    std::map<std::string, std::string> files;
    // Whether the main routine is to scan the drives.
    bool scan = true;
    // The process's environment as the run sees it: nothing unless scripted.
    std::map<std::string, std::string> environment;

    std::vector<shown_box> boxes;
    std::vector<std::string> chooser_titles;
    std::vector<std::string> queries;
    int chooser_calls = 0;
    // What the run told: the event and its name.
    std::vector<std::pair<installer::run_event, std::string>> notes;
    std::vector<std::string> note_sources;  // for each note, the variable naming its folder

    std::int32_t message_box(std::string_view text, std::string_view caption, std::uint32_t style) override {
        boxes.push_back({std::string(text), std::string(caption), style});
        if (answers.empty()) throw std::logic_error("no answer scripted for box " + std::string(caption));
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool show_file_chooser(std::span<char> buffer, std::string_view title) override {
        chooser_titles.emplace_back(title);
        EXPECT_EQ(buffer.size(), 260u);
        const auto result = next_chooser_result();
        buffer[0] = '\0';
        if (!result) return false;
        std::memcpy(buffer.data(), result->c_str(), result->size() + 1);
        return true;
    }

    std::int32_t query_file_info(std::string_view path, installer::file_info& info,
                                 std::int32_t& search_handle) override {
        EXPECT_EQ(search_handle, -1) << "every query starts a new search";
        const std::string key{without_trailing_blanks(path)};
        queries.push_back(key);
        info.clear();
        const auto found = files.find(key);
        if (found == files.end()) {
            search_handle = -2;
            return 0;
        }
        info.name = found->second;
        search_handle = 1;
        return static_cast<std::int32_t>(found->second.size());
    }

    [[noreturn]] void stop_program(std::int32_t exit_code) override { throw stopped{exit_code}; }

    bool scans_drives() override { return scan; }
    void note(installer::run_event event, std::string_view name, std::string_view from = {}) override {
        notes.emplace_back(event, name);
        note_sources.emplace_back(from);
    }
    std::optional<std::string> environment_value(std::string_view name) override {
        const auto found = environment.find(std::string(name));
        if (found == environment.end()) return std::nullopt;
        return found->second;
    }

    // A chooser hook for a blank name: the next name; none left or a Cancel
    // means the user gives up.
    void choose(std::int32_t unit) {
        EXPECT_EQ(unit, 777);
        if (chooser_results.empty()) chooser_results.push_back(std::nullopt);
        const auto result = next_chooser_result();
        if (!result) stop_program(1);
        set_file_name(*result);
    }

    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& b : boxes) out.push_back(b.caption);
        return out;
    }

private:
    std::optional<std::string> next_chooser_result() {
        ++chooser_calls;
        if (chooser_results.empty()) throw std::logic_error("no chooser result scripted");
        auto result = chooser_results.front();
        chooser_results.pop_front();
        return result;
    }
};

}  // namespace korvan::testing
