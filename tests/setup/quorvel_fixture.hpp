#pragma once
// Runs quorvel in a fresh folder of its own and holds the texts it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "launcher.hpp"

namespace korvan::testing {

// The four-line SAS configuration and what quorvel makes of it.
inline const std::string sample_input =
    "/* SAS */   \r\n"
    "\r\n"
    "-SET sasroot \"c:\\Programmi\\SAS\\SAS 9.1\"\r\n"
    "/* end */\r\n";

inline const std::string appended_lines =
    "  -nologo\r\n"
    "  -sascontrol nosystemmenu\r\n"
    "  -awstitle \"Brindole - Errori di campionamento        \"\r\n"
    "   -initcmd \"af c=trevask.appl.primo.frame;toolclose;\r\n"
    "         wwindowbar off;awsmaximize;command close;\"\r\n";

inline const std::string sample_output =
    "/* SAS */\r\n"
    "\r\n"
    "  -SASINITIALFOLDER \"c:\\brindole\"\r\n"
    "-SET sasroot \"c:\\Programmi\\SAS\\SAS 9.1\"\r\n"
    "/* end */\r\n" +
    appended_lines;

inline const std::string stop_text = "Stop - Program terminated.\r\n";

std::string prompt(int unit);
// What standard error receives for a failed file operation.
std::string report(int number, std::string_view label, std::string_view name);

class quorvel_run : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path file(std::string_view name) const { return folder / name; }
    void write_file(std::string_view name, std::string_view bytes) const;
    std::string read_file(std::string_view name) const;
    bool exists(std::string_view name) const { return std::filesystem::exists(file(name)); }
    void make_read_only(std::string_view name) const;

    child_result run(const std::vector<std::string>& arguments, std::string_view replies = {},
                     const child_streams& streams = {}) const;

    std::filesystem::path folder;
};

}  // namespace korvan::testing
