#pragma once
// A dialogue played from a script: the answers of the boxes in order, the
// files the file-information query knows, the names the chooser returns.
// Every box and query is recorded; stop_program throws run_stopped.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/naming.hpp"
#include "installer/dialog_services.hpp"

namespace korvan::installer::testing {

struct run_stopped {
    std::int32_t exit_code;
};

struct shown_box {
    std::string text;
    std::string caption;
    std::uint32_t style;
};

class scripted_services final : public dialog_services {
public:
    std::deque<std::int32_t> answers;
    // Path without trailing blanks -> the name the file system stores.
    std::map<std::string, std::string> files;
    // Names the chooser returns in turn; none left means the user gives up.
    std::deque<std::string> chooser_names;

    std::vector<shown_box> boxes;
    std::vector<std::string> queries;
    int chooser_calls = 0;

    std::int32_t message_box(std::string_view text, std::string_view caption,
                             std::uint32_t style) override {
        boxes.push_back({std::string(text), std::string(caption), style});
        if (answers.empty()) throw std::logic_error("no answer scripted for box " + std::string(caption));
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool show_file_chooser(std::span<char>, std::string_view) override {
        ADD_FAILURE() << "the main routine reaches the chooser only through an open";
        return false;
    }

    std::int32_t query_file_info(std::string_view path, file_info& info,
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

    [[noreturn]] void stop_program(std::int32_t exit_code) override { throw run_stopped{exit_code}; }

    // The hook of resolve_blank_name.
    void choose(std::int32_t unit) {
        EXPECT_EQ(unit, 777);
        ++chooser_calls;
        if (chooser_names.empty()) stop_program(1);
        set_file_name(chooser_names.front());
        chooser_names.pop_front();
    }

    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& b : boxes) out.push_back(b.caption);
        return out;
    }
};

}  // namespace korvan::installer::testing
