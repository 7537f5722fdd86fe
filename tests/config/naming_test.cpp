#include <string>

#include "config/naming.hpp"
#include "config/units.hpp"
#include "module_fixture.hpp"

namespace korvan {
namespace {

using testing::module_test;

constexpr std::string_view prompt_10 = "File name missing or blank - please enter file name\r\nUNIT 10? ";
constexpr std::string_view prompt_11 = "File name missing or blank - please enter file name\r\nUNIT 11? ";

class naming : public module_test {
protected:
    std::string name_of(std::int32_t unit) {
        text_field<300> field;
        unit_file_name(unit, field.span());
        return std::string(without_trailing_blanks(field.view()));
    }
};

TEST_F(naming, blank_opens_take_the_arguments_in_turn_whatever_the_unit) {
    const std::string a = path("a.cfg"), b = path("b.cfg"), c = path("c.cfg");
    set_command_arguments({"quorvel", "  " + a + " ", b, c});
    open_by_name(11, "   ");
    open_by_name(10, "");
    EXPECT_EQ(name_of(11), a);
    EXPECT_EQ(name_of(10), b);
    EXPECT_EQ(argument_cursor, 3);
    EXPECT_TRUE(streams.output.empty());
    EXPECT_FALSE(std::filesystem::exists(c));  // a third argument is never looked at
}

TEST_F(naming, an_empty_or_blank_argument_is_used_up_and_the_typed_prompt_asks) {
    const std::string in = path("in.cfg"), out = path("out.cfg");
    for (const std::string first : {"", "   "}) {
        set_command_arguments({"quorvel", first, out});
        streams.output.clear();
        streams.input_bytes = in + "\r\n";
        open_by_name(10, " ");
        open_by_name(11, " ");
        EXPECT_EQ(streams.output, prompt_10);
        EXPECT_EQ(name_of(10), in);
        EXPECT_EQ(name_of(11), out);
        close_all_units();
    }
}

TEST_F(naming, empty_and_blank_replies_bring_the_whole_prompt_back) {
    streams.input_bytes = "\n   \r\n  " + path("x.cfg") + "  \n";
    open_by_name(11, "");
    EXPECT_EQ(streams.output, std::string(prompt_11) + std::string(prompt_11) + std::string(prompt_11));
    EXPECT_EQ(name_of(11), path("x.cfg"));
}

TEST_F(naming, a_replies_line_ends_at_lf_and_nothing_after_it_is_taken) {
    streams.input_bytes = path("first") + "\n" + path("second") + "\r\nrest";
    open_by_name(10, "");
    open_by_name(11, "");
    EXPECT_EQ(name_of(10), path("first"));
    EXPECT_EQ(name_of(11), path("second"));
    EXPECT_EQ(streams.input_bytes, "rest");
}

TEST_F(naming, long_names_are_cut_to_259_characters) {
    std::string long_name = path("");
    long_name += std::string(300 - long_name.size(), 'L');
    set_command_arguments({"quorvel", long_name});
    open_by_name(10, " ");
    close_all_units();  // the open may fail on the system; only the name matters
    EXPECT_EQ(current_file_name(), long_name.substr(0, 259));

    streams.input_bytes = long_name + "\r\nnext\n";
    const auto failure = [&] {
        try {
            open_by_name(11, "");
        } catch (const testing::raised& f) {
            return f.name;
        }
        return name_of(11);
    }();
    EXPECT_EQ(failure, long_name.substr(0, 259));
    EXPECT_EQ(streams.input_bytes, "next\n");  // the rest of the long line was read and dropped
}

TEST_F(naming, the_end_or_a_failure_of_standard_input_ends_the_run) {
    struct row {
        std::string input;
        standard_streams::input_kind kind;
        bool read_fails;
        int number;
    };
    const row rows[] = {
        {"", standard_streams::input_kind::file_or_pipe, false, 6501},
        {"  \n", standard_streams::input_kind::file_or_pipe, false, 6501},  // blank, then the end
        {"", standard_streams::input_kind::console, false, 6501},
        {"", standard_streams::input_kind::absent, false, 6501},  // nothing can ever be read
        {"x\n", standard_streams::input_kind::file_or_pipe, true, 6500},
    };
    for (const auto& r : rows) {
        streams.input_bytes = r.input;
        streams.kind = r.kind;
        streams.read_fails = r.read_fails;
        const auto failure = KORVAN_EXPECT_FAILURE(open_by_name(10, ""));
        EXPECT_EQ(failure.number, r.number);
        EXPECT_EQ(failure.operation, io_operation::opening);
        EXPECT_EQ(failure.name, "");
        EXPECT_FALSE(unit_connected(10));
    }
}

TEST_F(naming, a_console_reply_is_one_read_and_a_pipe_is_read_byte_by_byte) {
    streams.kind = standard_streams::input_kind::console;
    streams.input_bytes = path("c.cfg") + "\r\n";
    open_by_name(10, "");
    EXPECT_EQ(streams.reads, 1u);
    EXPECT_EQ(name_of(10), path("c.cfg"));

    streams.kind = standard_streams::input_kind::file_or_pipe;
    streams.reads = 0;
    streams.input_bytes = path("p") + "\n";
    open_by_name(11, "");
    EXPECT_EQ(streams.reads, path("p").size() + 1);
}

std::string chooser_name;
int chooser_calls = 0;

TEST_F(naming, the_chooser_names_units_once_the_arguments_are_used_up) {
    chooser_name = path("chosen.txt") + " ";  // used as it comes, blanks included
    chooser_calls = 0;
    install_file_chooser([](std::int32_t unit) {
        ++chooser_calls;
        EXPECT_EQ(unit, 777);
        set_file_name(chooser_name);
    });
    const std::string arg = path("arg.txt");
    set_command_arguments({"velko", arg});
    open_by_name(777, " ");
    EXPECT_EQ(chooser_calls, 0);
    EXPECT_EQ(name_of(777), arg);
    close_unit(777);

    open_by_name(777, " ");
    EXPECT_EQ(chooser_calls, 1);
    EXPECT_EQ(current_file_name(), chooser_name);
    EXPECT_TRUE(streams.output.empty());
}

}  // namespace
}  // namespace korvan
