// The services of an unattended run and the log that wraps any services.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "expected_texts.hpp"
#include "installer/unattended/logged_dialogs.hpp"
#include "installer/services/run_end.hpp"
#include "installer/unattended/unattended_dialogs.hpp"
#include "log_events.hpp"
#include "module_fixture.hpp"
#include "scripted_dialogs.hpp"

namespace korvan::installer {
namespace {

namespace expected = testing::expected;
using testing::log_events;

// The end of an unattended process, with its status.
struct ended {
    // The exit status handed to end_here, carried out in the thrown value so a test can catch it
    // and compare it.
    std::int32_t status;
};
// Passed to unattended_dialogs as the way to end the run: throwing instead of exiting keeps the
// test process alive, and stop() and the readiness test catch ended to read the status.
[[noreturn]] void end_here(std::int32_t status) { throw ended{status}; }
// The failure handler of the fixture's run_log: any I/O failure of the log becomes a logic_error,
// so a broken log fails the test instead of being silently passed over.
[[noreturn]] void log_must_not_fail(const io_failure&) { throw std::logic_error("the log failed"); }

// Files the finder knows: path -> name stored, attributes, size.
class known_files final : public file_finder {
public:
    // One file the finder knows: name is the name as stored, which may differ from the path in
    // letter case; tests mark a folder with attributes 0x10 and a plain file with the default
    // 0x20.
    struct entry {
        std::string name;
        std::uint32_t attributes = 0x20;
        std::uint32_t size = 0;
    };
    // Keyed by the exact path text, pattern characters and blanks included; a path is found only
    // when the code under test asks for exactly that text.
    std::map<std::string, entry> entries;

    // Copies the stored entry into match and reports found; a path not in entries is not_found,
    // which query_file_info turns into 0 and "nothing there" in the log.
    find_outcome find_first(const char* path, found_file& match) override {
        const auto found = entries.find(path);
        if (found == entries.end()) return find_outcome::not_found;
        std::strcpy(match.name, found->second.name.c_str());
        match.attributes = found->second.attributes;
        match.size_low = found->second.size;
        // A fixed search id: log_names_what_the_services_did expects query_file_info to return 7
        // for every file found.
        match.search_id = 7;
        return find_outcome::found;
    }
};

// The trust of places, as a test sets it: every place is trusted unless a
// reason is given for it.
class judged_places final : public place_trust {
public:
    // Each map gives a reason only for the paths a test puts in it; any other path is trusted.
    std::map<std::string, std::string> sas_reasons;     // sas.exe path -> why not trusted
    std::map<std::string, std::string> folder_reasons;  // folder -> why not trusted

    // Both overrides share reason(); an empty string means the place is trusted, which is also
    // what the code under test expects for no reason given.
    std::string sas_distrust(std::string_view sas_path) override { return reason(sas_reasons, sas_path); }
    std::string folder_distrust(std::string_view folder) override { return reason(folder_reasons, folder); }

private:
    // The key is rebuilt as a std::string because the map uses the default ordering and cannot be
    // searched by a string_view; a path not in the map yields "".
    static std::string reason(const std::map<std::string, std::string>& reasons, std::string_view path) {
        const auto found = reasons.find(std::string(path));
        return found == reasons.end() ? std::string() : found->second;
    }
};

// Used as the path given on the command line, as a file the finder knows, and as the second place
// the scan tests look in.
const std::string given_sas = "C:\\Program Files\\SAS\\SAS 9.1\\sas.exe";

class unattended_test : public testing::module_test {
protected:
    // The base fixture's SetUp runs first so its paths are ready before the log is opened in them;
    // the finder entries below are then shared by every test.
    void SetUp() override {
        module_test::SetUp();
        open_log();
        // Stored as "sas.exe", so this path is a file with the expected name and is taken when
        // given.
        finder.entries[given_sas] = {"sas.exe"};
        // Stored in upper case: found by the search, yet refused, and logged as "not sas.exe,
        // letter case differs".
        finder.entries["c:\\upper\\SAS.EXE"] = {"SAS.EXE"};
        // Named sas.exe but marked 0x10, so it is a folder and is refused as "not a file named
        // sas.exe".
        finder.entries["c:\\folder\\sas.exe"] = {"sas.exe", 0x10};
        // The system's search takes each of these as a pattern matching sas.exe.
        for (const char* pattern :
             {"c:\\pattern\\sa?.exe", "c:\\pattern\\sas.ex>", "c:\\pattern\\<.exe", "c:\\pattern\\sas\".exe"}) {
            // Each pattern key maps to a stored sas.exe, as a wildcard search would report it; the
            // tests expect every one refused, since no file can be opened by a pattern.
            finder.entries[pattern] = {"sas.exe"};
        }
        // A real file with another name, refused when given because it is not sas.exe.
        finder.entries["c:\\sas\\SASV9.CFG"] = {"SASV9.CFG"};
    }
    // A fresh log: one that an earlier case wrote holds no start line, and
    // is no velko log to take.
    void open_log() {
        // The log is closed before its file is removed, so the removal does not meet a file the
        // log still holds; the test requires open to return false here.
        log.close();
        std::filesystem::remove(path("velko.log"));
        ASSERT_FALSE(log.open(path("velko.log")));
    }
    // Closes the log before reading its file, so what the log wrote is there to read; after this
    // the log stays closed until open_log is called again.
    std::vector<std::string> events() {
        log.close();
        return log_events(read_file(path("velko.log")));
    }
    // stop_program must never return: with end_here it throws ended, whose status is returned; if
    // it does return, a failure is added and -1 comes back.
    std::int32_t stop(dialog_services& services, std::int32_t exit_code) {
        try {
            services.stop_program(exit_code);
        } catch (const ended& end) {
            return end.status;
        }
        ADD_FAILURE() << "stop_program returned";
        return -1;
    }

    // Every run_log failure goes to log_must_not_fail.
    run_log log{&log_must_not_fail};
    known_files finder;
    judged_places trust;
};

// Every box is answered as an administrator would: go on, take what was
// found or given; choosing goes on only to a given path that is sas.exe.
TEST_F(unattended_test, answers_each_box_without_showing_it) {
    // No path given, so the services scan the drives and take what the scan finds.
    unattended_dialogs quiet(std::nullopt, finder, trust, log, &end_here);
    EXPECT_TRUE(quiet.scans_drives());
    EXPECT_EQ(quiet.message_box(expected::welcome, expected::velko_caption, expected::question_style), answer_yes);
    // Added after construction, then queried, so the confirmation box for this path can answer Yes
    // for the file just found.
    finder.entries["d:\\x\\sas.exe"] = {"sas.exe"};
    file_info info;
    std::int32_t search = search_new;
    quiet.query_file_info("d:\\x\\sas.exe", info, search);
    // Style 36 is the confirmation box's style here and in the other scan tests.
    EXPECT_EQ(quiet.message_box(expected::confirmation("d:\\x\\sas.exe"), expected::path_caption, 36), answer_yes);
    EXPECT_EQ(quiet.message_box(expected::not_sas, expected::velko_caption, 36), answer_no);
    EXPECT_EQ(quiet.message_box(expected::farewell, expected::velko_caption, expected::notice_style), answer_ok);
    // Prefilled with "old" so the test shows the chooser empties the buffer when it goes on to no
    // file.
    char name[260] = "old";
    EXPECT_FALSE(quiet.show_file_chooser(name, "Open: Select File for Unit 777"));
    EXPECT_EQ(name[0], '\0');
}

// Each case opens a fresh log, so the expected lines hold only that case's events.
TEST_F(unattended_test, goes_to_a_given_path_only_when_it_is_sas_exe) {
    const struct {
        const char* what;
        std::optional<std::string> given;
        std::int32_t answer;
        std::vector<std::string> logged;
    } cases[] = {
        {"sas.exe given", given_sas, answer_yes, {}},
        {"blanks around it", "  " + given_sas + " ", answer_yes, {}},
        // Every place the search looked in is named.
        {"nothing given, nothing found",
         std::nullopt,
         answer_no,
         {"no sas.exe to use: none found; looked for d:\\P\\sas.exe, C:\\Program Files\\sas.exe"}},
        {"another file",
         "c:\\sas\\SASV9.CFG",
         answer_no,
         {"no sas.exe to use: \"c:\\sas\\SASV9.CFG\" is not a file named sas.exe"}},
        {"SAS.EXE",
         "c:\\upper\\SAS.EXE",
         answer_no,
         {"no sas.exe to use: \"c:\\upper\\SAS.EXE\" is not a file named sas.exe"}},
        {"a folder",
         "c:\\folder\\sas.exe",
         answer_no,
         {"no sas.exe to use: \"c:\\folder\\sas.exe\" is not a file named sas.exe"}},
        {"missing",
         "c:\\nope\\sas.exe",
         answer_no,
         {"no sas.exe to use: \"c:\\nope\\sas.exe\" is not a file named sas.exe"}},
        {"blank", " ", answer_no, {"no sas.exe to use: \" \" is not a file named sas.exe"}},
        // The system's search matches a pattern; no file can be opened by it.
        {"a pattern",
         "c:\\pattern\\sa?.exe",
         answer_no,
         {"no sas.exe to use: \"c:\\pattern\\sa?.exe\" is not a file named sas.exe"}},
        {"a pattern with >",
         "c:\\pattern\\sas.ex>",
         answer_no,
         {"no sas.exe to use: \"c:\\pattern\\sas.ex>\" is not a file named sas.exe"}},
        {"a pattern with <",
         "c:\\pattern\\<.exe",
         answer_no,
         {"no sas.exe to use: \"c:\\pattern\\<.exe\" is not a file named sas.exe"}},
        {"a pattern with \"",
         "c:\\pattern\\sas\".exe",
         answer_no,
         {"no sas.exe to use: \"c:\\pattern\\sas\".exe\" is not a file named sas.exe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_log();
        unattended_dialogs quiet(c.given, finder, trust, log, &end_here);
        // The drives are scanned only when nothing was given: an empty optional gives true.
        EXPECT_EQ(quiet.scans_drives(), !c.given);
        if (!c.given) {
            // Neither place is known to the finder, so the refusal line names both, in the order
            // they were asked: d:\P\sas.exe, then C:\Program Files\sas.exe.
            for (const char* place : {"d:\\P\\sas.exe", "C:\\Program Files\\sas.exe"}) {
                file_info info;
                std::int32_t search = search_new;
                quiet.query_file_info(place, info, search);
            }
        }
        // The choose box answers Yes only when a sas.exe was given or found and accepted;
        // otherwise No, with the reason logged.
        EXPECT_EQ(quiet.message_box(expected::choose, expected::velko_caption, expected::information_style), c.answer);
        EXPECT_EQ(events(), c.logged);
    }
}

// The scan's first sas.exe is taken only when it is a file: a folder of
// that name is refused, and choosing then goes nowhere.
TEST_F(unattended_test, takes_the_scans_sas_exe_only_when_it_is_a_file) {
    // The scan's first hit; the finder entry is replaced in each case so only its attributes
    // change.
    const std::string d_sas = "d:\\Programmi\\SAS\\SAS 9.1\\sas.exe";
    const struct {
        const char* what;
        std::uint32_t attributes;
        std::int32_t answer;
        std::vector<std::string> logged;
    } cases[] = {
        {"a file", 0x20, answer_yes, {}},
        {"a folder", 0x10, answer_no, {"no sas.exe to use: \"" + d_sas + "\" is not a file named sas.exe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_log();
        finder.entries[d_sas] = {"sas.exe", c.attributes};
        unattended_dialogs quiet(std::nullopt, finder, trust, log, &end_here);
        file_info info;
        std::int32_t search = search_new;
        // Queried with trailing blanks while the box names the bare path: the match holds only if
        // the blanks are dropped before the path is compared.
        quiet.query_file_info(d_sas + "      ", info, search);
        EXPECT_EQ(quiet.message_box(expected::confirmation(d_sas), expected::path_caption, 36), c.answer);
        // Once the folder is refused, nothing is left to choose, so the choose box also answers
        // No.
        if (c.answer == answer_no) {
            EXPECT_EQ(quiet.message_box(expected::choose, expected::velko_caption, expected::information_style),
                      answer_no);
        }
        EXPECT_EQ(events(), c.logged);
    }
}

// A sas.exe found that someone other than an administrator could have
// placed is passed over with its reason, and the search goes on; when none
// is left, the line says so.
TEST_F(unattended_test, passes_over_a_place_only_an_administrator_did_not_make) {
    const std::string c_sas = "c:\\Programmi\\SAS\\SAS 9.1\\sas.exe";
    const std::string why = "c:\\Programmi may be changed by Everyone";
    const std::string not_taken =
        "sas.exe not taken: " + c_sas + ": " + why +
        "; unattended, velko takes only a SAS that no one but an administrator could have placed";
    finder.entries[c_sas] = {"sas.exe"};
    // This place is found by the scan but has a reason not to be trusted, so its confirmation box
    // must pass it over.
    trust.sas_reasons[c_sas] = why;
    const struct {
        const char* what;
        bool real_one_found;
        std::vector<std::string> logged;
    } cases[] = {
        {"the real one after it",
         true,
         {"looked for " + c_sas + ": found sas.exe", "box \"Il path completo del SAS \xE8\" (not shown): " + c_sas,
          not_taken, "answer (unattended): none, passed over", "looked for " + given_sas + ": found sas.exe",
          "box \"Il path completo del SAS \xE8\" (not shown): " + given_sas, "answer (unattended): Yes"}},
        {"none left",
         false,
         {"looked for " + c_sas + ": found sas.exe", "box \"Il path completo del SAS \xE8\" (not shown): " + c_sas,
          not_taken, "answer (unattended): none, passed over", "looked for " + given_sas + ": nothing there",
          "box \"Velko\" (not shown): Seleziona il sas.exe\\r Nella prossima maschera cambia il tipo file a (*,*) "
          "\\r e attraverso i folder seleziona il file sas.exe\\r Continuo?",
          "no sas.exe to use: none that only an administrator could have placed; looked for " + c_sas + ", " +
              given_sas,
          "answer (unattended): No"}},
    };
    // The cases share the fixture's finder, so their order matters: "none left" erases given_sas,
    // and a case after it would not find it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_log();
        if (!c.real_one_found) finder.entries.erase(given_sas);
        unattended_dialogs quiet(std::nullopt, finder, trust, log, &end_here);
        // logged_dialogs wraps quiet with boxes not shown, which is why each box line reads "(not
        // shown)" and each answer "(unattended)".
        logged_dialogs voice(quiet, log, finder, false);
        // As the main routine's scan asks: each place, then its box until one is taken.
        std::int32_t answer = 0;
        for (const std::string& place : {c_sas, given_sas}) {
            file_info info;
            std::int32_t search = search_new;
            // A place the finder does not know gives 0 and gets no box; otherwise its box is
            // asked, and the loop stops at the first Yes.
            if (voice.query_file_info(place, info, search) == 0) continue;
            answer = voice.message_box(place, expected::path_caption, expected::question_style);
            if (answer == answer_yes) break;
        }
        // With given_sas erased, c_sas is the only place found and it is passed over, so the last
        // answer is answer_passed_over instead of No.
        EXPECT_EQ(answer, c.real_one_found ? answer_yes : answer_passed_over);
        if (!c.real_one_found) {
            EXPECT_EQ(voice.message_box(expected::choose, expected::velko_caption, expected::information_style),
                      answer_no);
        }
        EXPECT_EQ(events(), c.logged);
    }
}

// A sas.exe named by a person is taken all the same, with one warning; a
// c:\korvan others may change is told of. Neither stops the run.
TEST_F(unattended_test, warns_of_a_given_place_and_of_an_open_korvan) {
    const std::string importa = "c:\\korvan\\importa.sas";
    const std::string sas_config = "C:\\Program Files\\SAS\\SAS 9.1\\SASV9.CFG";
    const std::string given_warning =
        "warning: the sas.exe given could have been placed by someone other than an administrator: C:\\Program "
        "Files may be changed by Everyone";
    const std::string korvan_warning =
        "warning: C:\\korvan may be changed by BUILTIN\\Users: anyone can change importa.sas, which every "
        "analyst's SAS runs";
    const struct {
        const char* what;
        std::optional<std::string> given;
        bool sas_open, korvan_open;
        std::vector<std::string> logged;
    } cases[] = {
        {"all trusted", given_sas, false, false, {}},
        {"the given one open", given_sas, true, false, {given_warning}},
        {"c:\\korvan open", given_sas, false, true, {korvan_warning}},
        {"both", given_sas, true, true, {given_warning, korvan_warning}},
        // The scan's place was judged before it was taken.
        {"found by the scan", std::nullopt, true, false, {}},
    };
    // Both files present, so before_writing finds the PC ready and only the trust warnings can
    // reach the log.
    finder.entries[importa] = {"importa.sas"};
    finder.entries[sas_config] = {"SASV9.CFG"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_log();
        trust.sas_reasons.clear();
        trust.folder_reasons.clear();
        // The reason is set for given_sas; in the scan case the same reason gives no warning,
        // since the scan judged its place before taking it.
        if (c.sas_open) trust.sas_reasons[given_sas] = "C:\\Program Files may be changed by Everyone";
        if (c.korvan_open) trust.folder_reasons["c:\\korvan"] = "C:\\korvan may be changed by BUILTIN\\Users";
        unattended_dialogs quiet(c.given, finder, trust, log, &end_here);
        // Warnings never end the run: before_writing must return normally in every case.
        EXPECT_NO_THROW(quiet.before_writing(given_sas));
        EXPECT_EQ(events(), c.logged);
    }
}

// Before anything is written, /S makes sure the PC is ready: Velko's own
// importa.sas in place, SAS's SASV9.CFG beside the sas.exe used. Otherwise
// the run ends with 1, saying why, and nothing is created.
TEST_F(unattended_test, refuses_a_pc_that_is_not_ready) {
    const std::string importa = "c:\\korvan\\importa.sas";
    const std::string sas_config = "C:\\Program Files\\SAS\\SAS 9.1\\SASV9.CFG";
    const std::string config_missing =
        "no SASV9.CFG beside the sas.exe used: " + sas_config +
        " is not a file; this SAS 9.1 needs its administrator, and none is created empty";
    const struct {
        const char* what;
        std::map<std::string, std::uint32_t> present;  // path -> attributes
        std::vector<std::string> logged;               // empty: the run goes on
    } cases[] = {
        {"ready", {{importa, 0x20}, {sas_config, 0x20}}, {}},
        {"importa.sas missing",
         {{sas_config, 0x20}},
         {"run-time error F6416: OPEN(c:\\korvan\\importa.sas) - the file, its folder or its drive was not found",
          "importa.sas is missing: Velko's own files must be in c:\\korvan first", "exit status 1"}},
        {"importa.sas a folder",
         {{importa, 0x10}, {sas_config, 0x20}},
         {"run-time error F6416: OPEN(c:\\korvan\\importa.sas) - the file, its folder or its drive was not found",
          "importa.sas is missing: Velko's own files must be in c:\\korvan first", "exit status 1"}},
        {"SASV9.CFG missing", {{importa, 0x20}}, {config_missing, "exit status 1"}},
        {"SASV9.CFG a folder", {{importa, 0x20}, {sas_config, 0x10}}, {config_missing, "exit status 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_log();
        // A finder built per case, so only the files in present exist; each stored name is the
        // text after the last backslash, for example "c:\korvan\importa.sas" gives "importa.sas".
        known_files files;
        for (const auto& [name, attributes] : c.present) {
            files.entries[name] = {name.substr(name.rfind('\\') + 1), attributes};
        }
        // given_sas is the sas.exe in use, so its folder is where SASV9.CFG is looked for.
        unattended_dialogs quiet(given_sas, files, trust, log, &end_here);
        std::optional<std::int32_t> status;
        try {
            quiet.before_writing(given_sas);
        } catch (const ended& end) {
            status = end.status;
        }
        // A case that logs anything must end with status 1; a case with no lines must not end at
        // all.
        EXPECT_EQ(status, c.logged.empty() ? std::nullopt : std::optional<std::int32_t>(1));
        EXPECT_EQ(events(), c.logged);
    }
}

// A stop before the farewell means no sas.exe was used: nothing written.
TEST_F(unattended_test, exit_status_says_what_became_of_the_run) {
    // The status follows the farewell and the exit code: farewell with 0 gives 0, no farewell with
    // 0 gives 2, and exit code 1 gives 1 either way; /U events keep 0 as 0 without a farewell.
    const struct {
        const char* what;
        bool farewell;
        std::int32_t exit_code;
        std::int32_t status;
        std::vector<run_event> removal = {};  // what /U told
    } cases[] = {
        {"both files written", true, 0, 0},
        {"no sas.exe to use", false, 0, 2},
        {"a failed file operation", false, 1, 1},
        {"a failure after writing", true, 1, 1},
        {"/U, both files gone", false, 0, 0, {run_event::file_removed, run_event::file_not_there}},
        {"/U, both already gone", false, 0, 0, {run_event::file_not_there, run_event::file_not_there}},
        {"/U, the second one refused", false, 1, 1, {run_event::file_removed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_log();
        unattended_dialogs quiet(std::nullopt, finder, trust, log, &end_here);
        if (c.farewell) quiet.message_box(expected::farewell, expected::velko_caption, expected::notice_style);
        // The removal events are noted against one file path; only the count and kind of events
        // differ between the /U cases.
        for (const run_event event : c.removal) quiet.note(event, "c:\\korvan\\korvan.cfg");
        EXPECT_EQ(stop(quiet, c.exit_code), c.status);
        // Whatever happened before, the log holds just the exit status line, so the farewell box
        // and the notes write nothing themselves.
        EXPECT_EQ(events(), std::vector<std::string>{"exit status " + std::to_string(c.status)});
    }
}

// Unattended, a failed file operation goes to the log with its file's name,
// then ends the run with 1; nothing is shown.
TEST_F(unattended_test, failure_is_logged_in_full_and_ends_with_one) {
    unattended_dialogs quiet(std::nullopt, finder, trust, log, &end_here);
    logged_dialogs voice(quiet, log, finder, false);
    // After this, fatal_io_error reports through voice and ends via end_here; the report is
    // cleared right after so later tests do not reach this voice or log once they leave scope.
    install_velko_failure_report(voice, &log, true);
    try {
        fatal_io_error(6416, io_operation::opening, "c:\\korvan\\korvan.cfg");
    } catch (const ended& end) {
        EXPECT_EQ(end.status, 1);
    }
    install_failure_report(nullptr);
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "run-time error F6416: OPEN(c:\\korvan\\korvan.cfg) - the file, its folder or its drive "
                            "was not found",
                            "exit status 1"}));
}

// The log hears every box and answer, the chooser, each query, the sas.exe
// used and each file written; the wrapped services see the same calls.
TEST_F(unattended_test, log_names_what_the_services_did) {
    testing::scripted_dialogs shown;
    // The first box answers Yes; the 0 after it makes the second box log "none, no box could be
    // shown".
    shown.answers = {answer_yes, 0};
    // The first chooser call returns given_sas, the second returns no file.
    shown.chooser_results = {given_sas, std::nullopt};
    shown.files[given_sas] = "sas.exe";
    shown.files["c:\\upper\\SAS.EXE"] = "SAS.EXE";
    // Size 209 is what the "written ... 209 bytes" line reports.
    finder.entries["c:\\korvan\\carica.bat"] = {"carica.bat", 0x20, 209};
    logged_dialogs logged(shown, log, finder, true);

    EXPECT_EQ(logged.message_box(expected::welcome, expected::velko_caption, 36), answer_yes);
    // The view is 20 characters long and holds a NUL; the logged box text stops at the NUL, giving
    // "up to here".
    EXPECT_EQ(logged.message_box(std::string_view("up to here\0 not this", 20), "Probe", 64), 0);
    char name[260];
    EXPECT_TRUE(logged.show_file_chooser(name, "Open: Select File for Unit 777"));
    EXPECT_STREQ(name, given_sas.c_str());
    EXPECT_FALSE(logged.show_file_chooser(name, "Open: Select File for Unit 777"));
    file_info info;
    std::int32_t search = search_new;
    // The trailing blanks are dropped in the log line, and the found file gives the finder's
    // search id 7.
    EXPECT_EQ(logged.query_file_info(given_sas + "   ", info, search), 7);
    search = search_new;
    EXPECT_EQ(logged.query_file_info("d:\\Programmi\\SAS\\SAS 9.1\\sas.exe", info, search), 0);
    search = search_new;
    // Found, so 7 is returned, but the stored name's case differs from sas.exe, and the log says
    // so.
    EXPECT_EQ(logged.query_file_info("c:\\upper\\SAS.EXE", info, search), 7);
    logged.note(run_event::sas_exe_from_argument, given_sas);
    logged.note(run_event::sas_exe_from_chooser, given_sas);
    logged.note(run_event::sas_exe_typed, given_sas);
    logged.note(run_event::sas_exe_from_scan, "d:\\Programmi\\SAS\\SAS 9.1\\sas.exe");
    // The third argument names where the scan found it; the line reads "found in the folder
    // ProgramW6432 names".
    logged.note(run_event::sas_exe_from_scan, given_sas, "ProgramW6432");
    logged.note(run_event::file_written, "c:\\korvan\\carica.bat");
    logged.note(run_event::file_removed, "c:\\korvan\\korvan.cfg");
    logged.note(run_event::file_not_there, "c:\\korvan\\carica.bat");
    // The scripted dialogs throw testing::stopped instead of ending the process, and logged passes
    // the call on to them.
    EXPECT_THROW(logged.stop_program(1), testing::stopped);

    // Both boxes and both chooser calls reach the wrapped dialogs, so logging does not replace any
    // call.
    EXPECT_EQ(shown.boxes.size(), 2u);
    EXPECT_EQ(shown.chooser_titles.size(), 2u);
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "box \"Velko\": Installazione Velko per SAS 9:\\r\\r    continuo?",
                            "answer: Yes",
                            "box \"Probe\": up to here",
                            "answer: none, no box could be shown",
                            "file chooser \"Open: Select File for Unit 777\": " + given_sas,
                            "file chooser \"Open: Select File for Unit 777\": no file chosen",
                            "looked for " + given_sas + ": found sas.exe",
                            "looked for d:\\Programmi\\SAS\\SAS 9.1\\sas.exe: nothing there",
                            "looked for c:\\upper\\SAS.EXE: SAS.EXE: not sas.exe, letter case differs",
                            "sas.exe used: " + given_sas + " (given on the command line)",
                            "sas.exe used: " + given_sas + " (chosen in the file chooser)",
                            "sas.exe used: " + given_sas + " (typed at the prompt)",
                            "sas.exe used: d:\\Programmi\\SAS\\SAS 9.1\\sas.exe (found on the drives)",
                            "sas.exe used: " + given_sas + " (found in the folder ProgramW6432 names)",
                            "written c:\\korvan\\carica.bat: 209 bytes",
                            "removed c:\\korvan\\korvan.cfg",
                            "nothing to remove: c:\\korvan\\carica.bat is not there",
                        }));
    // All eight notes above reach the wrapped dialogs, from the three sas.exe sources to
    // file_not_there.
    EXPECT_EQ(shown.notes.size(), 8u);
}

// Interactively, a sas.exe a person named is taken whoever could have
// placed it; the log warns when that could be someone other than an
// administrator. One the search found was shown to the person in its box.
TEST_F(unattended_test, a_sas_exe_a_person_named_is_warned_of_when_others_could_have_placed_it) {
    const std::string why = "C:\\SAS may be changed by Everyone";
    trust.sas_reasons[given_sas] = why;
    const struct {
        const char* what;
        run_event source;
        std::string path;
        bool warned;
    } cases[] = {
        {"chosen in the file chooser", run_event::sas_exe_from_chooser, given_sas, true},
        {"typed at the prompt", run_event::sas_exe_typed, given_sas, true},
        {"given on the command line", run_event::sas_exe_from_argument, given_sas, true},
        {"found by the search", run_event::sas_exe_from_scan, given_sas, false},
        {"a trusted place chosen", run_event::sas_exe_from_chooser, "d:\\Programmi\\SAS\\SAS 9.1\\sas.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_log();
        testing::scripted_dialogs shown;
        // Passing trust lets the logged dialogs judge a sas.exe a person named; without it no
        // warning is possible.
        logged_dialogs logged(shown, log, finder, true, &trust);
        logged.note(c.source, c.path);
        const std::vector<std::string> lines = events();
        // One line for "sas.exe used", plus one warning line only when a person named an untrusted
        // place.
        ASSERT_EQ(lines.size(), c.warned ? 2u : 1u);
        if (c.warned) {
            EXPECT_EQ(lines[1], "warning: the sas.exe given could have been placed by someone other than an "
                                "administrator: " + why);
        }
    }
}

// Once the sas.exe is settled, a log naming it or its SASV9.CFG is given up
// with that file as it was: the run-time error box when boxes are shown,
// and the stop with 1. Any other log settles: its lines reach its file.
TEST_F(unattended_test, log_over_the_sas_files_is_given_up_before_anything_is_written) {
    // folder comes from the module fixture; the SAS folder inside it holds the two files a log
    // must not take over.
    std::filesystem::create_directories(folder / "SAS");
    const std::string sas_exe = (folder / "SAS" / "sas.exe").string();
    const std::string sas_config = (folder / "SAS" / "SASV9.CFG").string();
    write_file(sas_config, "");
    const struct {
        const char* what;
        std::string log_name;
        bool shown;
        std::string refused;  // the file named; empty: the log settles
    } cases[] = {
        {"sas.exe, interactively", sas_exe, true, sas_exe},
        {"SASV9.CFG, unattended", sas_config, false, sas_config},
        {"another log", path("velko.log"), true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.close();
        // sas.exe is rewritten empty in each case, so the later check that it is still empty shows
        // the log wrote nothing into it.
        write_file(sas_exe, "");
        std::filesystem::remove(path("velko.log"));
        // The log is opened over the case's file: sas.exe, SASV9.CFG, or the usual velko.log.
        ASSERT_FALSE(log.open(c.log_name));
        log.write("start");
        testing::scripted_dialogs inner;
        // The one answer is for the run-time error box shown when boxes are shown.
        inner.answers = {answer_ok};
        logged_dialogs voice(inner, log, finder, c.shown);
        if (c.refused.empty()) {
            // Another log settles: before_writing returns and "start", written before, has reached
            // its file.
            voice.before_writing(sas_exe);
            EXPECT_EQ(log_events(read_file(c.log_name)), std::vector<std::string>{"start"});
            continue;
        }
        try {
            voice.before_writing(sas_exe);
            ADD_FAILURE() << "the run went on";
        } catch (const testing::stopped& stop) {
            EXPECT_EQ(stop.exit_code, 1);
        }
        log.write("exit status 1");  // goes nowhere
        log.close();
        // Both SAS files stay empty, so the refused log never wrote into either of them.
        EXPECT_EQ(read_file(sas_exe), "");
        EXPECT_EQ(read_file(sas_config), "");
        const std::string why = "the log cannot be " + c.refused + ", a file of the SAS this run uses";
        // When boxes are shown, one F6412 run-time error box names the file; unattended, no box at
        // all.
        if (c.shown) {
            EXPECT_EQ(inner.boxes,
                      (std::vector<testing::shown_box>{
                          {"F6412: OPEN() - the name or the request is not valid\r\r" + why,
                           std::string(expected::run_time_error_caption), expected::run_time_error_style}}));
        } else {
            EXPECT_TRUE(inner.boxes.empty());
        }
    }
}

}  // namespace
}  // namespace korvan::installer
