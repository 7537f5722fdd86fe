/*
 * Tests rewrite_sas_config, which reads the configuration opened on config_input_unit and writes
 * it out under the name the caller gives. Trailing blanks go, a SASINITIALFOLDER line is put
 * before each sasroot line, and lines that depend on the option set are appended. The rewrite
 * helper writes the input bytes to a file, opens it on the input unit, runs the rewriter and
 * returns the output bytes. Further tests cover long and many lines, a longer output already
 * there, the same file given as input and output, and derive_config_path, which names the
 * configuration beside sas.exe.
 */
#include <string>
#include <vector>

#include "config/naming.hpp"
#include "config/rewriter.hpp"
#include "config/units.hpp"
#include "expected_texts.hpp"
#include "module_fixture.hpp"

namespace korvan {
namespace {

class rewriter : public testing::module_test {
protected:
    // The output the rewriter writes from the given input bytes.
    std::string rewrite(std::string_view input, const option_set& options) {
        // Every call uses the same two names, so each call replaces the previous call's output.
        const std::string in = path("SASV9.CFG"), out = path("out.cfg");
        write_file(in, input);
        open_by_name(config_input_unit, in);
        rewrite_sas_config(options, out);
        // Closing all units frees the input unit, which the next call opens again.
        close_all_units();
        return read_file(out);
    }

    // Joins the texts, each followed by CR LF, the line end the rewriter writes.
    static std::string lines(const std::vector<std::string>& texts) {
        std::string bytes;
        for (const auto& t : texts) bytes += t + "\r\n";
        return bytes;
    }
};

constexpr std::string_view example_input =
    "/* SAS */   \r\n"
    "\r\n"
    "-SET sasroot \"c:\\Programmi\\SAS\\SAS 9.1\"\r\n"
    "/* end */\r\n";

// For velko the folder line goes before the sasroot line and velko_appended follows the input. For
// brindole the appended block is spelled out in full, including the blanks kept inside the
// awstitle quotes and the initcmd split over two lines.
TEST_F(rewriter, the_example_gives_each_products_lines) {
    EXPECT_EQ(rewrite(example_input, velko_option_set),
              lines({"/* SAS */", "", "  -SASINITIALFOLDER \"c:\\korvan\"",
                     "-SET sasroot \"c:\\Programmi\\SAS\\SAS 9.1\"", "/* end */"}) +
                  std::string(testing::expected::velko_appended));
    EXPECT_EQ(rewrite(example_input, brindole_option_set),
              lines({"/* SAS */", "", "  -SASINITIALFOLDER \"c:\\brindole\"",
                     "-SET sasroot \"c:\\Programmi\\SAS\\SAS 9.1\"", "/* end */", "  -nologo",
                     "  -sascontrol nosystemmenu", "  -awstitle \"Brindole - Errori di campionamento        \"",
                     "   -initcmd \"af c=trevask.appl.primo.frame;toolclose;",
                     "         wwindowbar off;awsmaximize;command close;\""}));
}

// An empty input has no sasroot line, so no folder line appears. Brindole's output starts at once
// with "  -nologo" and its CR LF, which is 11 bytes.
TEST_F(rewriter, an_empty_input_gives_only_the_appended_lines) {
    const std::string velko = rewrite("", velko_option_set);
    EXPECT_EQ(velko, testing::expected::velko_appended);
    const std::string brindole = rewrite("", brindole_option_set);
    EXPECT_EQ(brindole.find("SASINITIALFOLDER"), std::string::npos);
    EXPECT_EQ(brindole.substr(0, 11), "  -nologo\r\n");
}

// The test is made on the line after its trailing blanks go. The line must start with exactly
// "-SET sasroot " (13 characters, that case, one blank each) with something after it. So "-SET
// sasroot " trimmed to 12 characters fails, and so do a leading blank, a changed case, a double
// blank and "sasrootx".
TEST_F(rewriter, only_lines_beginning_with_the_sasroot_option_get_the_folder_option) {
    struct row {
        const char* line;
        bool gets_folder_option;
    };
    const row rows[] = {
        {"-SET sasroot \"c:\\SAS\"", true},
        {"-SET sasroot x", true},
        {"-SET sasroot \"c:\\SAS\"   ", true},
        {" -SET sasroot \"c:\\SAS\"", false},
        {"-set sasroot \"c:\\SAS\"", false},
        {"-SET SASROOT \"c:\\SAS\"", false},
        {"-SET  sasroot \"c:\\SAS\"", false},
        {"-SET sasrootx \"c:\\SAS\"", false},
        {"-SET sasroot ", false},  // stored as 12 characters
        {"-SET sasroot", false},
        {"-SET sasuser \"c:\\SAS\"", false},
    };
    for (const auto& r : rows) {
        const std::string out = rewrite(std::string(r.line) + "\r\n", brindole_option_set);
        const std::string stored(without_trailing_blanks(r.line));
        const std::string expected_head =
            r.gets_folder_option ? lines({"  -SASINITIALFOLDER \"c:\\brindole\"", stored}) : lines({stored});
        // Only the head is compared; brindole's appended lines follow it.
        EXPECT_EQ(out.substr(0, expected_head.size()), expected_head) << r.line;
        EXPECT_EQ(out.find("SASINITIALFOLDER") != std::string::npos, r.gets_folder_option) << r.line;
    }
}

// The second sasroot line gets a folder line of its own. The "  -nologo" after the last input line
// is where velko's appended text begins.
TEST_F(rewriter, every_sasroot_line_gets_its_own_folder_option_before_it) {
    const std::string out = rewrite("-SET sasroot a\r\nmid\r\n-SET sasroot b\r\n", velko_option_set);
    const std::string expected = lines({"  -SASINITIALFOLDER \"c:\\korvan\"", "-SET sasroot a", "mid",
                                        "  -SASINITIALFOLDER \"c:\\korvan\"", "-SET sasroot b", "  -nologo"});
    EXPECT_EQ(out.substr(0, expected.size()), expected);
}

// A blank-only line becomes empty and leading blanks stay. In "tab\t " only the blank goes. 150
// x's keep none of their 400 blanks, and a 450-character line ended by LF alone is kept whole. A
// 600-character line keeps its first 500, and "last", with no line end, still comes out. The
// comparison stops where "  -nologo" begins.
TEST_F(rewriter, lines_lose_trailing_blanks_only_and_no_line_is_lost) {
    const std::string long_line = std::string(150, 'x') + std::string(400, ' ');
    const std::string wide_line(450, 'w');  // more than a row of 200 once held
    const std::string input =
        "   \r\n  lead\r\ntab\t \r\n" + long_line + "\r\n" + wide_line + "\n" + std::string(600, 'z') + "\r\nlast";
    const std::string out = rewrite(input, brindole_option_set);
    EXPECT_EQ(out.substr(0, out.find("  -nologo")),
              lines({"", "  lead", "tab\t", std::string(150, 'x'), wide_line, std::string(500, 'z'), "last"}));
}

// All 1200 lines come out in order with their two trailing blanks removed. None is a sasroot line,
// so the output begins with them directly.
TEST_F(rewriter, inputs_of_more_than_five_hundred_lines_come_out_whole) {
    std::string input, expected;
    for (int i = 1; i <= 1200; ++i) {
        const std::string line = "-SET v" + std::to_string(i) + " \"c:\\dir " + std::to_string(i) + "\"";
        input += line + "  \r\n";
        expected += line + "\r\n";
    }
    const std::string out = rewrite(input, velko_option_set);
    EXPECT_EQ(out.substr(0, expected.size()), expected);
}

// The output held 5000 bytes before. Afterwards it equals a fresh rewrite of the same input, under
// 300 bytes, so nothing of the old content remains past the new end.
TEST_F(rewriter, an_existing_longer_output_is_replaced_and_the_output_opens_only_after_reading) {
    const std::string in = path("in.cfg"), out = path("out.cfg");
    write_file(out, std::string(5000, 'o'));
    write_file(in, "one\r\n");
    open_by_name(config_input_unit, in);
    rewrite_sas_config(brindole_option_set, out);
    close_all_units();
    const std::string replaced = read_file(out);
    EXPECT_EQ(replaced, rewrite("one\r\n", brindole_option_set));
    EXPECT_LT(replaced.size(), 300u);

    // Reading the whole input comes before the output is named.
    write_file(in, "a\r\nb\r\n");
    streams.input_bytes = "";
    open_by_name(config_input_unit, in);
    // With no input bytes, the blank output name needs a typed reply, which meets end of input and
    // fails with 6501.
    const auto failure = KORVAN_EXPECT_FAILURE(rewrite_sas_config(brindole_option_set, " "));
    EXPECT_EQ(failure.number, 6501);
    text_field<line_field_length> rest;  // unit 10 was read to its end first
    EXPECT_EQ(read_fixed_line(config_input_unit, rest.span()), read_result::end_of_input);
}

// The output name is the input's own name with leading blanks. It is refused with 6413, reported
// trimmed, and the input keeps its trailing blanks, so nothing was written to it.
TEST_F(rewriter, the_same_file_as_input_and_output_is_refused_and_left_unchanged) {
    const std::string in = path("same.cfg");
    write_file(in, "keep  \r\n");
    open_by_name(config_input_unit, in);
    const auto failure = KORVAN_EXPECT_FAILURE(rewrite_sas_config(velko_option_set, "  " + in));
    EXPECT_EQ(failure.number, 6413);
    EXPECT_EQ(failure.name, in);
    close_all_units();
    EXPECT_EQ(read_file(in), "keep  \r\n");
}

TEST_F(rewriter, the_configuration_read_is_the_one_beside_sas_exe) {
    struct row {
        const char* sas_path;
        const char* config_path;
    };
    const row rows[] = {
        {"c:\\Programmi\\SAS\\SAS 9.1\\sas.exe", "c:\\Programmi\\SAS\\SAS 9.1\\SASV9.CFG"},
        {"c:\\Programmi\\SAS\\SAS 9.1\\sas.exe          ", "c:\\Programmi\\SAS\\SAS 9.1\\SASV9.CFG"},
        {"C:\\Program Files\\SAS\\SAS 9.1\\SAS.EXE", "C:\\Program Files\\SAS\\SAS 9.1\\SASV9.CFG"},
        {"d:\\sas.exe.old\\bin\\sas.exe", "d:\\sas.exe.old\\bin\\SASV9.CFG"},
        {"/opt/sas/sas.exe", "/opt/sas/SASV9.CFG"},
        {"e:sas.exe", "e:SASV9.CFG"},
    };
    // Only the final sas.exe, in any case and with trailing blanks ignored, becomes SASV9.CFG. The
    // folder "sas.exe.old", a drive-relative "e:" name and a POSIX path are kept as they are.
    for (const auto& r : rows) EXPECT_EQ(derive_config_path(r.sas_path), r.config_path) << r.sas_path;

    // No path is cut: a long one keeps every folder.
    const std::string deep = "c:\\" + std::string(200, 'f') + "\\sas.exe";
    EXPECT_EQ(derive_config_path(deep), "c:\\" + std::string(200, 'f') + "\\SASV9.CFG");
}

}  // namespace
}  // namespace korvan
