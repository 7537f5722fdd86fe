// Where velko looks for sas.exe: the environment's values turned into the
// list of places, as one table of cases.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

#include <map>
#include <string>
#include <vector>

#include "installer/dialogue/sas_places.hpp"

namespace korvan::installer {
namespace {

// The 19 drive places, in the order they are searched.
std::vector<sas_place> drive_places() {
    // The places carry an empty variable name, unlike those found through the environment.
    std::vector<sas_place> places;
    // The string has 19 letters and gives the search order, d before c.
    for (const char letter : std::string("dcefghilmnopqrstuvz")) {
        places.push_back({std::string(1, letter) + ":\\Programmi\\SAS\\SAS 9.1\\sas.exe", ""});
    }
    return places;
}

// Appends the expected environment places after all the drive places, as sas_places is expected to
// list them.
std::vector<sas_place> then(std::vector<sas_place> more) {
    std::vector<sas_place> places = drive_places();
    places.insert(places.end(), more.begin(), more.end());
    return places;
}

// A folder whose sas.exe name has exactly the given length.
std::string folder_for_length(std::size_t length) {
    // below is 20 characters long and "C:\" is 3, so length 259 gives 236 'f's: a 239-character
    // folder plus 20 makes 259. Lengths under 23 would wrap the unsigned subtraction.
    const std::string below = "\\SAS\\SAS 9.1\\sas.exe";
    return "C:\\" + std::string(length - below.size() - 3, 'f');
}

TEST(sas_places, drives_first_then_the_program_folders_each_once) {
    // The two cases differ by one character: the 259-character name is kept and the 260-character
    // one is dropped.
    const std::string at_259 = folder_for_length(259), at_260 = folder_for_length(260);
    const struct {
        const char* what;
        std::map<std::string, std::string> environment;
        std::vector<sas_place> places;
    } cases[] = {
        {"no variable set", {}, drive_places()},
        {"a PC of today, 32-bit",
         {{"ProgramFiles", "C:\\Program Files"}},
         then({{"C:\\Program Files\\SAS\\SAS 9.1\\sas.exe", "ProgramFiles"}})},
        // A 32-bit program on 64-bit Windows: ProgramW6432 names the same
        // folder as ProgramFiles does for a 64-bit one.
        {"a PC of today, 64-bit",
         {{"ProgramFiles", "C:\\Program Files (x86)"},
          {"ProgramFiles(x86)", "C:\\Program Files (x86)"},
          {"ProgramW6432", "C:\\Program Files"}},
         then({{"C:\\Program Files (x86)\\SAS\\SAS 9.1\\sas.exe", "ProgramFiles"},
               {"C:\\Program Files\\SAS\\SAS 9.1\\sas.exe", "ProgramW6432"}})},
        {"in the variables' order",
         {{"ProgramW6432", "e:\\W"}, {"ProgramFiles(x86)", "e:\\X"}, {"ProgramFiles", "e:\\F"}},
         then({{"e:\\F\\SAS\\SAS 9.1\\sas.exe", "ProgramFiles"},
               {"e:\\X\\SAS\\SAS 9.1\\sas.exe", "ProgramFiles(x86)"},
               {"e:\\W\\SAS\\SAS 9.1\\sas.exe", "ProgramW6432"}})},
        // An Italian Windows XP names the drives' own folder.
        {"a drive place, letter case apart", {{"ProgramFiles", "C:\\PROGRAMMI"}}, drive_places()},
        {"twice in other letter case",
         {{"ProgramFiles", "C:\\Program Files"}, {"ProgramW6432", "c:\\program files"}},
         then({{"C:\\Program Files\\SAS\\SAS 9.1\\sas.exe", "ProgramFiles"}})},
        {"a closing backslash", {{"ProgramFiles", "C:\\"}}, then({{"C:\\SAS\\SAS 9.1\\sas.exe", "ProgramFiles"}})},
        {"empty", {{"ProgramFiles", ""}}, drive_places()},
        {"blank", {{"ProgramFiles", "   "}}, drive_places()},
        {"relative", {{"ProgramFiles", "Program Files"}}, drive_places()},
        {"relative to a drive's folder", {{"ProgramFiles", "C:Program Files"}}, drive_places()},
        {"from the current drive's root", {{"ProgramFiles", "\\Program Files"}}, drive_places()},
        {"a network share", {{"ProgramFiles", "\\\\server\\Program Files"}}, drive_places()},
        {"slashes", {{"ProgramFiles", "C:/Program Files"}}, drive_places()},
        {"a leading blank", {{"ProgramFiles", " C:\\Program Files"}}, drive_places()},
        {"a name of 259 characters",
         {{"ProgramFiles", at_259}},
         then({{at_259 + "\\SAS\\SAS 9.1\\sas.exe", "ProgramFiles"}})},
        {"a name of 260 characters", {{"ProgramFiles", at_260}}, drive_places()},
        {"a skipped value leaves the next",
         {{"ProgramFiles", "Program Files"}, {"ProgramFiles(x86)", "d:\\X86"}},
         then({{"d:\\X86\\SAS\\SAS 9.1\\sas.exe", "ProgramFiles(x86)"}})},
    };
    // Each case is run against its own fake environment, so the process's real variables play no
    // part.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> asked;
        // The lookup records every name asked for, and returns nullopt for a variable the case
        // does not set.
        const auto places = sas_places([&](std::string_view name) -> std::optional<std::string> {
            asked.emplace_back(name);
            const auto found = c.environment.find(std::string(name));
            if (found == c.environment.end()) return std::nullopt;
            return found->second;
        });
        EXPECT_EQ(places, c.places);
        // All three variables are expected to be asked for, in this order, in every case, even
        // when earlier values are skipped.
        EXPECT_EQ(asked, (std::vector<std::string>{"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}));
    }
}

// A null value removes the variable, through SetEnvironmentVariableA on Windows and unsetenv
// elsewhere.
void set_variable(const char* name, const char* value) {
#ifdef _WIN32
    ASSERT_TRUE(SetEnvironmentVariableA(name, value));
#else
    ASSERT_EQ(value != nullptr ? setenv(name, value, 1) : unsetenv(name), 0);
#endif
}

// The process's own environment, values longer than a path included.
TEST(sas_places, reads_the_process_environment) {
    const char* name = "KORVAN_SAS_PLACES_TEST";
    // The 400-character value is longer than any path the places accept, so it checks that
    // process_environment does not cut the value short.
    for (const std::string value : {std::string("C:\\x"), std::string(400, 'v')}) {
        set_variable(name, value.c_str());
        EXPECT_EQ(process_environment(name), std::optional<std::string>(value));
    }
    set_variable(name, nullptr);
    // A removed variable is expected to give nullopt, not an empty string.
    EXPECT_EQ(process_environment(name), std::nullopt);
}

}  // namespace
}  // namespace korvan::installer
