/*
 * Tests units, which are numbered slots opened by name with open_by_name, read into fields of
 * line_field_length characters with read_fixed_line, and written with write_exact_line and
 * write_free_line. The fixture's helpers read a file back line by line, pad text to the field
 * width, and capture what a write function leaves in a file. The tests cover how reads split
 * lines, how written lines are laid out, and how an existing file is replaced whole only at the
 * close through a temporary beside it. They also check the numbered refusals, the CON, USER, ERR
 * and NUL devices, and the names unit_file_name reports.
 */
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "config/naming.hpp"
#include "config/units.hpp"
#include "folder_names.hpp"
#include "module_fixture.hpp"

#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace korvan {
namespace {

using testing::module_test;
using testing::names_in;

constexpr std::int32_t unit = 10;

class units : public module_test {
protected:
    // Every line of the file, as read_fixed_line delivers them.
    std::vector<std::string> read_lines(const std::string& name) {
        // Reads until read_fixed_line stops returning line_read, recording each line as the whole
        // padded field. The field is set to blanks again before each next read.
        open_by_name(unit, name);
        std::vector<std::string> lines;
        text_field<line_field_length> field;
        while (read_fixed_line(unit, field.span()) == read_result::line_read) {
            lines.emplace_back(field.view());
            field = "";
        }
        close_unit(unit);
        return lines;
    }

    // The text as a read delivers it, with blanks up to line_field_length.
    static std::string padded(std::string text) {
        text.resize(line_field_length, ' ');
        return text;
    }

    // Opens out.txt on the unit, runs write, closes, and returns the bytes. The parameter is a
    // plain function pointer, so the lambdas passed to it must capture nothing.
    std::string written(void (*write)(std::int32_t)) {
        const std::string name = path("out.txt");
        open_by_name(unit, name);
        write(unit);
        close_unit(unit);
        return read_file(name);
    }
};

// A line ends only at LF, and its text ends at the first CR or LF, so anything after a lone CR is
// lost. Text past 500 characters is dropped while the rest of the line is still skipped. The last
// three rows put a line end or the end of the data beside 1024 bytes.
TEST_F(units, lines_end_at_lf_and_their_text_at_the_first_cr_or_lf) {
    struct row {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Built with an explicit length so that the zero byte inside stays part of the string.
    const std::string high("\t\x1A\0\x80\xE8\xFF", 6);
    const row rows[] = {
        {"", {}},
        {"abc\r\nde\n", {"abc", "de"}},
        {"ab\nxyz", {"ab", "xyz"}},      // last line without LF
        {"ab\rcd\nef\n", {"ab", "ef"}},  // text after a CR is lost
        {"a\rb\rc\r", {"a"}},            // CR alone never ends a line
        {"\n\r\n", {"", ""}},
        {high + "\x1A"
                "z\n",
         {high + "\x1A"
                 "z"}},  // no byte but CR and LF means anything
        {std::string(600, 'x') + "\nnext\n", {std::string(500, 'x'), "next"}},
        {std::string(1023, 'y') + "q", {std::string(500, 'y')}},             // 1024 bytes, no LF
        {std::string(1020, 'a') + "\nxyz", {std::string(500, 'a'), "xyz"}},  // the text ends with the block
        {std::string(1023, 'a') + "\n" + std::string(1024, 'b'), {std::string(500, 'a'), std::string(500, 'b')}},
    };
    // Each case gets its own file: in1, in2 and so on.
    int case_number = 0;
    for (const auto& r : rows) {
        const std::string name = path("in" + std::to_string(++case_number));
        write_file(name, r.bytes);
        std::vector<std::string> expected;
        for (const auto& l : r.lines) expected.push_back(padded(l));
        EXPECT_EQ(read_lines(name), expected) << "case " << case_number;
    }
}

// Once input is used up, read_fixed_line keeps answering end_of_input and never touches the
// caller's field.
TEST_F(units, end_of_input_leaves_the_field_and_stays_set) {
    const std::string name = path("one.txt");
    write_file(name, "only\n");
    open_by_name(unit, name);
    text_field<line_field_length> field;
    ASSERT_EQ(read_fixed_line(unit, field.span()), read_result::line_read);
    field = "kept";
    EXPECT_EQ(read_fixed_line(unit, field.span()), read_result::end_of_input);
    EXPECT_EQ(read_fixed_line(unit, field.span()), read_result::end_of_input);
    EXPECT_EQ(field.view(), padded("kept"));
}

// Every byte is written as given, trailing blanks and the zero byte included, and each line gains
// CR LF: 2 + 7 + 5 = 14 bytes.
TEST_F(units, exact_lines_hold_their_characters_and_cr_lf) {
    EXPECT_EQ(written([](std::int32_t u) {
                  write_exact_line(u, "");
                  write_exact_line(u, "abc  ");
                  write_exact_line(u, std::string_view("\0\x1A\xE8", 3));
              }),
              std::string("\r\nabc  \r\n\0\x1A\xE8\r\n", 14));
}

// A free line is cut into records of a leading blank plus up to 79 characters, each ending in CR
// LF. After the full records, one more record holds the remainder, even when that is empty. So 79
// characters give records of 80 and 1, 158 give 80, 80 and 1, and 200 give 80, 80 and 43 (79 + 79
// + 42).
TEST_F(units, free_lines_hold_a_blank_and_at_most_79_characters) {
    struct row {
        std::size_t length;
        std::vector<std::size_t> line_lengths;
    };
    const row rows[] = {
        {0, {1}},      {1, {2}},        {78, {79}},         {79, {80, 1}},
        {80, {80, 2}}, {157, {80, 79}}, {158, {80, 80, 1}}, {200, {80, 80, 43}},
    };
    for (const auto& r : rows) {
        std::string text;
        for (std::size_t i = 0; i < r.length; ++i) text += static_cast<char>('a' + i % 26);
        // The last character is made a blank to show that free lines keep their trailing blanks.
        if (!text.empty()) text.back() = ' ';  // trailing blanks are written too
        const std::string name = path("free" + std::to_string(r.length));
        open_by_name(unit, name);
        write_free_line(unit, text);
        close_unit(unit);

        // Each expected record is a blank, the next len - 1 characters of text, and CR LF.
        std::string expected;
        std::size_t taken = 0;
        for (std::size_t len : r.line_lengths) {
            expected += ' ' + text.substr(taken, len - 1) + "\r\n";
            taken += len - 1;
        }
        EXPECT_EQ(read_file(name), expected) << "length " << r.length;
    }
}

// 300 lines of 0 to 96 characters each. Whichever of them straddles the unit's buffer edge must
// still come out unbroken.
TEST_F(units, lines_across_the_buffer_boundary_are_written_as_one) {
    const std::string name = path("many.txt");
    std::string expected;
    open_by_name(unit, name);
    for (int i = 0; i < 300; ++i) {
        const std::string line(static_cast<std::size_t>(i % 97), static_cast<char>('A' + i % 26));
        write_exact_line(unit, line);
        expected += line + "\r\n";
    }
    close_unit(unit);
    EXPECT_EQ(read_file(name), expected);
}

// An open followed by a close with no write leaves the ten lines untouched. Once anything is
// written, the close leaves only the new lines.
TEST_F(units, opening_never_empties_a_file_and_the_first_write_replaces_it) {
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "line " + std::to_string(i) + "\r\n";
    const std::string name = path("ten.txt");
    write_file(name, ten);

    open_by_name(unit, name);
    close_unit(unit);
    EXPECT_EQ(read_file(name), ten);

    open_by_name(unit, name);
    write_exact_line(unit, "one");
    write_exact_line(unit, "two");
    close_all_units();
    EXPECT_EQ(read_file(name), "one\r\ntwo\r\n");
}

// The open creates the missing file at once, empty. A read gives end_of_input, and the empty file
// remains after the close.
TEST_F(units, a_missing_file_is_created_empty_and_remains) {
    const std::string name = path("new.txt");
    open_by_name(unit, "   " + name + "  ");  // blanks around the name go
    EXPECT_TRUE(std::filesystem::exists(name));
    text_field<line_field_length> field;
    EXPECT_EQ(read_fixed_line(unit, field.span()), read_result::end_of_input);
    close_unit(unit);
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_EQ(std::filesystem::file_size(name), 0u);
}

// While unit 10 holds same.cfg, unit 11 is refused with 6413 for every spelling of it. The failure
// reports each spelling with only its surrounding blanks removed.
TEST_F(units, one_file_stands_in_one_unit_whatever_its_spelling) {
    const std::string name = path("same.cfg");
    write_file(name, "keep\r\n");
    open_by_name(10, name);

    std::filesystem::create_directory(folder / "sub");
    std::vector<std::string> spellings{name, "  " + name, (folder / "sub" / ".." / "same.cfg").string(),
                                       (folder / "." / "same.cfg").string()};
    // std::filesystem::relative gives an empty path when no relative form exists, and that
    // spelling is then left out.
    if (const auto relative = std::filesystem::relative(name); !relative.empty()) {
        spellings.push_back(relative.string());
    }
#ifdef _WIN32
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    spellings.push_back(upper);
#endif
    for (const auto& spelling : spellings) {
        const auto failure = KORVAN_EXPECT_FAILURE(open_by_name(11, spelling));
        EXPECT_EQ(failure.number, 6413) << spelling;
        EXPECT_EQ(failure.operation, io_operation::opening);
        EXPECT_EQ(failure.name, std::string(without_surrounding_blanks(spelling)));
    }
    // An open on a unit already in use is refused with the same 6413, even for another file.
    EXPECT_EQ(KORVAN_EXPECT_FAILURE(open_by_name(10, path("other.cfg"))).number, 6413);  // unit in use
    close_all_units();
    // None of the refused opens changed the file.
    EXPECT_EQ(read_file(name), "keep\r\n");
}

// A path through a missing folder fails with 6416 and keeps the system's code. Opening the folder
// itself gives 6414. A refusal made without any failing system call, here the same file on a
// second unit, carries system code 0.
TEST_F(units, open_failures_carry_their_numbers) {
    const auto missing_folder = KORVAN_EXPECT_FAILURE(open_by_name(unit, path("no-such-folder/x.cfg")));
    EXPECT_EQ(missing_folder.number, 6416);
    EXPECT_EQ(missing_folder.name, path("no-such-folder/x.cfg"));
    // The system's own code stays beside the number, for diagnosis.
#ifdef _WIN32
    EXPECT_EQ(missing_folder.system_code, 3u);  // ERROR_PATH_NOT_FOUND
#else
    EXPECT_EQ(missing_folder.system_code, static_cast<std::uint32_t>(ENOENT));
#endif
    EXPECT_EQ(KORVAN_EXPECT_FAILURE(open_by_name(unit, folder.string())).number, 6414);  // a folder
    open_by_name(unit, path("one.cfg"));
    EXPECT_EQ(KORVAN_EXPECT_FAILURE(open_by_name(unit + 1, path("one.cfg"))).system_code, 0u);  // no system call failed
}

// Unit 1 holds a file, and units 2 to stream_slots all open NUL, each taking its own slot without
// a same-file refusal. A further unit then gets 6418 for NUL and for a missing file, which is not
// created. Naming the file unit 1 holds gives 6413 instead, so that check comes before the slot
// check.
TEST_F(units, sixty_one_slots_and_the_null_device_shared_by_all) {
    const std::string taken = path("taken.cfg"), missing = path("missing.cfg");
    open_by_name(1, taken);
    for (std::int32_t u = 2; u <= stream_slots; ++u) open_by_name(u, "NUL");
    EXPECT_EQ(KORVAN_EXPECT_FAILURE(open_by_name(100, "nul")).number, 6418);
    EXPECT_EQ(KORVAN_EXPECT_FAILURE(open_by_name(100, missing)).number, 6418);
    EXPECT_FALSE(std::filesystem::exists(missing));  // nothing is created for a unit with no slot
    EXPECT_EQ(KORVAN_EXPECT_FAILURE(open_by_name(100, taken)).number, 6413);
    // Closing unit 7 frees its slot, which unit 100 then takes.
    close_unit(7);
    open_by_name(100, "nul");  // a freed slot serves again
}

// CON is refused a second time under any case and as USER. ERR goes to standard error as a free
// line with its leading blank. NUL reads as end_of_input and swallows writes, so standard output
// is unchanged after the close. ERR.TXT is an ordinary file.
TEST_F(units, devices_reach_the_standard_streams) {
    open_by_name(20, "con");
    write_exact_line(20, "to output");
    EXPECT_EQ(streams.output, "to output\r\n");  // each line as it is written
    EXPECT_EQ(KORVAN_EXPECT_FAILURE(open_by_name(21, "Con")).number, 6413);
    EXPECT_EQ(KORVAN_EXPECT_FAILURE(open_by_name(21, "USER")).number, 6413);

    open_by_name(22, "ERR");
    write_free_line(22, "to error");
    EXPECT_EQ(streams.error, " to error\r\n");

    open_by_name(23, "NUL");
    text_field<line_field_length> field;
    EXPECT_EQ(read_fixed_line(23, field.span()), read_result::end_of_input);
    write_exact_line(23, "lost");
    close_all_units();
    EXPECT_EQ(streams.output, "to output\r\n");

    const std::string file = path("ERR.TXT");
    open_by_name(24, file);
    write_exact_line(24, "a file");
    close_unit(24);
    EXPECT_EQ(read_file(file), "a file\r\n");
}

// "USER" is the console under its other name: opened, named and reported as CON.
TEST_F(units, user_alone_is_the_console_named_con) {
    // Surrounding blanks go and case is ignored. The unit is named CON, blank-padded to the
    // 10-character field.
    open_by_name(20, " user ");
    text_field<10> name;
    unit_file_name(20, name.span());
    EXPECT_EQ(name.view(), "CON       ");
    close_unit(20);

    open_by_name(20, "con");
    // With CON already open, "User" is refused as the same file and reported as CON.
    const auto failure = KORVAN_EXPECT_FAILURE(open_by_name(21, "User"));
    EXPECT_EQ(failure.number, 6413);
    EXPECT_EQ(failure.name, "CON");
}

// A standard stream that is there but refuses the bytes fails the write
// like a file would, under the unit's name.
TEST_F(units, a_standard_stream_that_refuses_bytes_fails_the_write) {
    struct row {
        const char* name;
        const char* reported;
        int number;
    };
    const row rows[] = {
        {"CON", "CON", 6422},
        {"user", "CON", 6422},
        {"con.txt", "con.txt", 6421},
        {"ERR", "ERR", 6422},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // write_fails is cleared for the open and set to the row's number only for the write. Each
        // row expects that number back, the writing operation, and the unit's name, with USER
        // reported as CON.
        streams.write_fails = 0;
        open_by_name(30, r.name);
        streams.write_fails = r.number;
        const auto failure = KORVAN_EXPECT_FAILURE(write_free_line(30, "-nologo"));
        EXPECT_EQ(failure.number, r.number);
        EXPECT_EQ(failure.operation, io_operation::writing);
        EXPECT_EQ(failure.name, r.reported);
        streams.write_fails = 0;
        close_unit(30);
    }
}

// Whether a file made read-only really refuses writing here (it does not
// for the superuser).
bool read_only_binds(const std::string& name) {
    // Keeps only the read bits and then tries to open the file for appending, which writes
    // nothing. If that open succeeds, read-only does not hold for this user.
    std::filesystem::permissions(name, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    return !std::ofstream(name, std::ios::app).is_open();
}

TEST_F(units, a_read_only_file_can_be_read_but_not_written) {
    const std::string name = path("locked.cfg");
    write_file(name, "a\r\nb\r\n");
    if (!read_only_binds(name)) GTEST_SKIP() << "read-only files stay writable for this user";
    open_by_name(unit, name);
    text_field<line_field_length> field;
    EXPECT_EQ(read_fixed_line(unit, field.span()), read_result::line_read);
    close_unit(unit);

    open_by_name(unit, name);
    // For a non-empty read-only file the first write is refused with 6421, and the file keeps both
    // its lines.
    const auto failure = KORVAN_EXPECT_FAILURE(write_exact_line(unit, "x"));
    EXPECT_EQ(failure.number, 6421);
    EXPECT_EQ(failure.operation, io_operation::writing);
    close_all_units();
    EXPECT_EQ(read_file(name), "a\r\nb\r\n");

    // An empty read-only file fails only when the output is flushed.
    const std::string empty = path("empty-locked.cfg");
    write_file(empty, "");
    ASSERT_TRUE(read_only_binds(empty));
    open_by_name(unit, empty);
    write_exact_line(unit, "x");
    // The write to the empty file is accepted; the refusal comes at the close instead, reported as
    // closing.
    const auto at_close = KORVAN_EXPECT_FAILURE(close_unit(unit));
    EXPECT_EQ(at_close.number, 6421);
    EXPECT_EQ(at_close.operation, io_operation::closing);
    text_field<7> freed;  // the slot was freed
    // The slot is freed even though the close failed, so the name reads "UNKNOWN", which exactly
    // fills the 7-character field.
    unit_file_name(unit, freed.span());
    EXPECT_EQ(freed.view(), "UNKNOWN");
}

#ifdef _WIN32
TEST_F(units, a_file_held_without_sharing_is_refused) {
    const std::string name = path("held.cfg");
    write_file(name, "held\r\n");
    // Share mode 0 lets no other open of the file succeed while this handle is open.
    const HANDLE held = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto failure = KORVAN_EXPECT_FAILURE(open_by_name(unit, name));
    // The held handle is closed before the checks so the file can be read back.
    CloseHandle(held);
    EXPECT_EQ(failure.number, 6414);
    EXPECT_EQ(read_file(name), "held\r\n");
}
#endif

// The process id, which is part of the temporary file's expected name.
std::uint32_t this_process() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<std::uint32_t>(::getpid());
#endif
}

// The file keeps its old content until the close; the new one grows beside
// it under a name that says what it is, and takes the file's name whole.
TEST_F(units, a_written_file_takes_its_new_content_whole_at_the_close) {
    std::string old_bytes;
    for (int i = 0; i < 100; ++i) old_bytes += "an older and longer line " + std::to_string(i) + "\r\n";
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "an existing file" : "a file the open creates");
        const std::string name = path(existed ? "old.cfg" : "new.cfg");
        if (existed) {
            write_file(name, old_bytes);
#ifdef _WIN32
            // The hidden mark (Windows) or the unusual permission bits (POSIX) are checked after
            // the close, to see that they survive the replacement.
            SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_HIDDEN);
#else
            std::filesystem::permissions(name, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write |
                                                   std::filesystem::perms::group_read);
#endif
        }
        const std::string file_name = std::filesystem::path(name).filename().string();
        // The expected prefix of the temporary's name: the file's name, ".~new-", the process id
        // and "-". The name must also end in ".tmp".
        const std::string temporary = file_name + ".~new-" + std::to_string(this_process()) + "-";

        open_by_name(unit, name);
        std::string new_bytes;
        for (int i = 0; i < 300; ++i) {
            write_exact_line(unit, "new line " + std::to_string(i));
            new_bytes += "new line " + std::to_string(i) + "\r\n";
        }
        // Mid-write, the file still holds its old bytes, or is empty when the open created it.
        EXPECT_EQ(read_file(name), existed ? old_bytes : "");
        std::vector<std::string> beside;
        // old.cfg is left out so that in the second round the finished file from the first round
        // is not counted as a temporary.
        for (const auto& n : names_in(folder))
            if (n != file_name && n != "old.cfg") beside.push_back(n);
        ASSERT_EQ(beside.size(), 1u);
        EXPECT_TRUE(beside[0].starts_with(temporary) && beside[0].ends_with(".tmp")) << beside[0];

        close_unit(unit);
        EXPECT_EQ(read_file(name), new_bytes);
        // At the close the temporary takes the file's name, so no entry of that name remains.
        EXPECT_EQ(names_in(folder).count(beside[0]), 0u);
        if (existed) {
#ifdef _WIN32
            // Kept by the replacement on Windows; Wine's replacement does not
            // carry attributes over.
            const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
            if (!wine) {
                EXPECT_NE(GetFileAttributesA(name.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
            }
#else
            EXPECT_EQ(std::filesystem::status(name).permissions(), std::filesystem::perms::owner_read |
                                                                       std::filesystem::perms::owner_write |
                                                                       std::filesystem::perms::group_read);
#endif
        }
    }
    // Both rounds leave only their target files, with no temporaries.
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"new.cfg", "old.cfg"}));
}

// Any failure gives up every output not yet closed: an existing file keeps
// its bytes, a file the open created goes again, and no temporary remains,
// even when the run then ends without closing anything.
TEST_F(units, a_failure_leaves_every_unfinished_output_as_it_was) {
    const std::string old_name = path("old.cfg"), new_name = path("new.cfg");
    write_file(old_name, "old\r\n");
    open_by_name(10, old_name);
    write_exact_line(10, "lost");
    open_by_name(11, new_name);
    // A line of 3000 bytes is written to new.cfg.
    write_exact_line(11, std::string(3000, 'n'));  // past the buffer: bytes went out
    open_by_name(12, path("untouched.cfg"));

    // The refused open gives up the outputs left unfinished. new.cfg, created by its open and then
    // written, is gone, while untouched.cfg, opened but never written, stays.
    EXPECT_EQ(KORVAN_EXPECT_FAILURE(open_by_name(13, old_name)).number, 6413);
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"old.cfg", "untouched.cfg"}));
    // Closing afterwards brings back nothing that was written before the failure.
    close_all_units();
    EXPECT_EQ(read_file(old_name), "old\r\n");
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"old.cfg", "untouched.cfg"}));
}

#ifndef _WIN32
// A symbolic link stays a link, and the file it names is replaced; a file
// with a second hard link is written in place, so that both names keep it.
TEST_F(units, links_keep_what_they_link) {
    std::filesystem::create_directory(folder / "real");
    const std::string target = path("real/target.cfg"), link = path("link.cfg");
    write_file(target, "old\r\n");
    std::filesystem::create_symlink(target, link);
    // Writing through the symbolic link replaces the content of real/target.cfg. The link remains
    // a link, and no temporary is left in real.
    open_by_name(unit, link);
    write_exact_line(unit, "new");
    close_unit(unit);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_file(target), "new\r\n");
    EXPECT_EQ(names_in(folder / "real"), (std::set<std::string>{"target.cfg"}));

    const std::string second = path("second.cfg");
    std::filesystem::create_hard_link(target, second);
    // A file with a second hard link is written in place, so both names show the new bytes and the
    // folder gains no new entry.
    open_by_name(unit, second);
    write_exact_line(unit, "both");
    close_unit(unit);
    EXPECT_EQ(read_file(target), "both\r\n");
    EXPECT_EQ(read_file(second), "both\r\n");
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"link.cfg", "real", "second.cfg"}));
}
#endif

// A folder that lets its file be written but takes no new file: the file
// is written in place, as it always was. Only POSIX can make such a folder
// from here: Windows's read-only mark on a folder refuses no new file.
#ifndef _WIN32
TEST_F(units, a_read_only_folder_lets_its_file_be_written_in_place) {
    const std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(locked);
    const std::string name = (locked / "out.cfg").string();
    write_file(name, "old line\r\nold line\r\n");
    // With only read and search rights the owner can create no entry in the folder, so no
    // temporary can go beside out.cfg.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // If a probe file can still be created there, this user is not held back by the rights and the
    // test is skipped.
    if (std::ofstream(locked / "probe").is_open()) GTEST_SKIP() << "read-only folders take new files for this user";
    open_by_name(unit, name);
    write_exact_line(unit, "new");
    close_unit(unit);
    EXPECT_EQ(read_file(name), "new\r\n");
    EXPECT_EQ(names_in(locked), (std::set<std::string>{"out.cfg"}));
}
#endif

TEST_F(units, unit_file_name_gives_the_name_opened_or_unknown) {
    text_field<12> short_field;
    // Unit 55 was never opened, so it reads back as "UNKNOWN", padded with blanks to 12
    // characters.
    unit_file_name(55, short_field.span());
    EXPECT_EQ(short_field.view(), "UNKNOWN     ");

    std::string long_name = path("");
    long_name += std::string(230 - long_name.size(), 'n');
    // The 230-character name loses its surrounding blanks at the open. unit_file_name cuts it to a
    // 200-character field and pads it with 10 blanks in a 240-character one.
    open_by_name(unit, "  " + long_name + " ");
    text_field<200> field;
    unit_file_name(unit, field.span());
    EXPECT_EQ(field.view(), long_name.substr(0, 200));
    text_field<240> wide;
    unit_file_name(unit, wide.span());
    EXPECT_EQ(wide.view(), long_name + std::string(10, ' '));
}

}  // namespace
}  // namespace korvan
