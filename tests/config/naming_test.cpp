/*
 * Tests how open_by_name gets a file name when it is handed a blank one. It takes the command
 * arguments in turn, then a reply typed after a prompt on standard output, and, once the arguments
 * are used up, a name from an installed chooser. The tests drive the fixture's streams (input
 * bytes, written output, input kind, read count, read failure) and set_command_arguments. Each
 * case checks the name the unit ends up holding (read back through name_of), the prompts written,
 * the input left unread, or the failure record when no name can be had.
 */
#include <string>

#include "config/naming.hpp"
#include "config/units.hpp"
#include "module_fixture.hpp"

namespace korvan {
namespace {

using testing::module_test;

// Each prompt is the fixed message, CR LF, then "UNIT", the unit number and "? " with no line end,
// so the typed reply follows on the same line.
constexpr std::string_view prompt_10 = "File name missing or blank - please enter file name\r\nUNIT 10? ";
constexpr std::string_view prompt_11 = "File name missing or blank - please enter file name\r\nUNIT 11? ";

class naming : public module_test {
protected:
    // unit_file_name fills all 300 characters of the field, blank-padded, so the padding is cut
    // off before comparing. A unit that holds no file reads back as "UNKNOWN", as the refusal rows
    // below expect.
    std::string name_of(std::int32_t unit) {
        text_field<300> field;
        unit_file_name(unit, field.span());
        return std::string(without_trailing_blanks(field.view()));
    }
};

// Blank opens take the arguments in order, whichever unit asks: unit 11 gets argument 1 with its
// surrounding blanks removed, and unit 10 gets argument 2. argument_cursor then equals 3, the
// index of c in the argument list, and no prompt was written.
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

// In each round, unit 10's blank open uses up the empty or blank first argument and falls back to
// the prompt, whose reply is in.cfg. Unit 11 then takes out.cfg from the next argument without
// prompting. So exactly one prompt, for unit 10, appears in the output.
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
        // Closing all units frees 10 and 11 so the next round can open them again.
        close_all_units();
    }
}

// The input holds an empty LF line, a blank CR LF line, then the name with blanks around it. Each
// of the first two replies brings the full prompt back, so three prompts are written, and the
// third reply gives the trimmed name.
TEST_F(naming, empty_and_blank_replies_bring_the_whole_prompt_back) {
    streams.input_bytes = "\n   \r\n  " + path("x.cfg") + "  \n";
    open_by_name(11, "");
    EXPECT_EQ(streams.output, std::string(prompt_11) + std::string(prompt_11) + std::string(prompt_11));
    EXPECT_EQ(name_of(11), path("x.cfg"));
}

// A reply is read only up to its LF. Unit 10 takes "first", unit 11 takes "second" with its CR
// dropped, and "rest", which has no LF, stays unread.
TEST_F(naming, a_replies_line_ends_at_lf_and_nothing_after_it_is_taken) {
    streams.input_bytes = path("first") + "\n" + path("second") + "\r\nrest";
    open_by_name(10, "");
    open_by_name(11, "");
    EXPECT_EQ(name_of(10), path("first"));
    EXPECT_EQ(name_of(11), path("second"));
    EXPECT_EQ(streams.input_bytes, "rest");
}

// Whichever way a name comes, it ends at a zero byte and loses the blanks
// around it. A name that does not fit in the 259 characters of the buffer is
// refused whole (6412) rather than cut into another file's name; the report
// names the part kept, without trailing blanks, and nothing is created.
TEST_F(naming, a_name_is_kept_alike_whichever_way_it_comes) {
    // Builds a name of exactly n characters: the fixture folder's prefix from path("") filled out
    // with 'L'. For n = 260 that is one character past the 259 the buffer holds.
    const auto name_of_length = [&](std::size_t n) {
        const std::string folder_part = path("");
        return folder_part + std::string(n - folder_part.size(), 'L');
    };
    // A refusal of too_long reports its first 259 characters, which are exactly fits.
    const std::string fits = name_of_length(259), too_long = name_of_length(260);
    const std::string short_name = path("in.cfg");
    // The 259 characters kept are short_name followed only by blanks, so once the trailing blanks
    // go the refusal reports short_name, even though "x.cfg" follows.
    const std::string blanks_inside = short_name + std::string(259 - short_name.size(), ' ') + "x.cfg";
    // The name stops at the zero byte, the blanks before it are dropped, and "junk" is never part
    // of the name.
    const std::string zero_after_blanks = short_name + "   " + std::string(1, '\0') + "junk";
    // argument passes the name as argument 1 with a blank open, reply feeds it as typed input
    // after a blank open, and direct hands it to open_by_name itself.
    enum class way { argument, reply, direct };
    struct row {
        const char* what;
        way how;
        std::string name;
        std::string kept;  // the name opened, or the one the refusal reports
        bool refused;
    };
    const row rows[] = {
        {"an argument of 259 characters", way::argument, fits, fits, false},
        {"blanks around a 259-character argument", way::argument, "   " + fits + "  ", fits, false},
        {"an argument of 260 characters", way::argument, too_long, fits, true},
        {"a reply of 259 characters and blanks", way::reply, "  " + fits + "   \r\n", fits, false},
        {"a reply of 262 characters", way::reply, name_of_length(262) + "\r\n", fits, true},
        {"a reply of 262 characters without CR", way::reply, name_of_length(262) + "\n", fits, true},
        {"a name of 300 characters handed to the open", way::direct, name_of_length(300), fits, true},
        {"an argument too long with blanks inside", way::argument, blanks_inside, short_name, true},
        {"a reply too long with blanks inside", way::reply, blanks_inside + "\r\n", short_name, true},
        {"a reply with a zero byte after blanks", way::reply, zero_after_blanks + "\r\n", short_name, false},
        {"an argument with a zero byte after blanks", way::argument, zero_after_blanks, short_name, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Arguments are first reduced to the program name alone, so for reply and direct rows no
        // argument remains and a blank open must prompt.
        set_command_arguments({"quorvel"});
        if (r.how == way::argument) set_command_arguments({"quorvel", r.name});
        // "next\n" follows every reply so the test can see that reading stopped right after that
        // reply's LF.
        streams.input_bytes = r.how == way::reply ? r.name + "next\n" : "";
        // Only direct rows pass the name to the open. The others pass one blank, which forces the
        // argument or prompt route.
        const std::string given = r.how == way::direct ? r.name : " ";
        if (r.refused) {
            const auto failure = KORVAN_EXPECT_FAILURE(open_by_name(10, given));
            EXPECT_EQ(failure.number, 6412);
            EXPECT_EQ(failure.operation, io_operation::opening);
            EXPECT_EQ(failure.name, r.kept);
            EXPECT_EQ(name_of(10), "UNKNOWN");
        } else {
            open_by_name(10, given);
            EXPECT_EQ(name_of(10), r.kept);
            // The created file is removed again so the folder is empty for the check at the end of
            // each row.
            EXPECT_TRUE(std::filesystem::exists(r.kept));
            close_all_units();
            std::filesystem::remove(r.kept);
        }
        if (r.how == way::reply) {
            EXPECT_EQ(streams.input_bytes, "next\n");  // the rest of the line was read
        }
        // Nothing named after the part kept was created.
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
}

// Every row leaves the prompt without a name. End of input gives 6501: nothing at all, a blank
// reply followed by the end, an empty console, or no input stream. A failing read gives 6500. The
// failure names no file and the unit stays unopened.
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
        EXPECT_EQ(name_of(10), "UNKNOWN");
    }
}

// A console reply is taken in one read. A file or pipe is read one byte per call, so path("p")
// plus its LF costs path("p").size() + 1 reads.
TEST_F(naming, a_console_reply_is_one_read_and_a_pipe_is_read_byte_by_byte) {
    streams.kind = standard_streams::input_kind::console;
    streams.input_bytes = path("c.cfg") + "\r\n";
    open_by_name(10, "");
    EXPECT_EQ(streams.reads, 1u);
    EXPECT_EQ(name_of(10), path("c.cfg"));

    streams.kind = standard_streams::input_kind::file_or_pipe;
    // The counter is reset so that it covers only unit 11's reply.
    streams.reads = 0;
    streams.input_bytes = path("p") + "\n";
    open_by_name(11, "");
    EXPECT_EQ(streams.reads, path("p").size() + 1);
}

// The chooser lambda captures nothing, so it reaches the name to give and the call counter through
// these namespace-scope variables.
std::string chooser_name;
int chooser_calls = 0;

// The first blank open of unit 777 takes the one argument and never calls the chooser. The second,
// with the arguments used up, calls it once for unit 777 and writes no prompt.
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
    // Closing frees unit 777 so the next blank open can name it again.
    close_unit(777);

    open_by_name(777, " ");
    EXPECT_EQ(chooser_calls, 1);
    EXPECT_EQ(current_file_name(), chooser_name);
    EXPECT_TRUE(streams.output.empty());
}

}  // namespace
}  // namespace korvan
