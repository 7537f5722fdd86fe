/*
 * Gives each test a new folder in the temporary directory, reads and writes named files inside it,
 * and runs quorvel there. The run sends the replies, then finish closes the input and waits.
 * Afterwards the folder is made writable again and removed.
 */
#include "quorvel_fixture.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include "config/io_error.hpp"

namespace korvan::testing {

std::string prompt(int unit) {
    // For example, prompt(10) ends with "UNIT 10? ".
    return "File name missing or blank - please enter file name\r\nUNIT " + std::to_string(unit) + "? ";
}

// For example, report(6413, ": OPEN(", "in.cfg") starts with "\r\nrun-time error F6413:
// OPEN(in.cfg)\r\n", followed by "- " and the message, or by an empty line when the number has no
// message.
std::string report(int number, std::string_view label, std::string_view name) {
    std::string text = "\r\nrun-time error F" + std::to_string(number);
    text += label;
    text += name;
    text += ")\r\n";
    const std::string_view message = error_message(number);
    if (!message.empty())
        text += "- " + std::string(message) + "\r\n";
    else
        text += "\r\n";
    return text;
}

void quorvel_run::SetUp() {
    // The counter keeps folder names apart when the same test name comes again.
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A row of a table is named test/row: one folder, not two.
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    folder = std::filesystem::temp_directory_path() / ("quorvel-" + name + "-" + std::to_string(counter++));
    // Clears anything left by an earlier run under the same name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

void quorvel_run::TearDown() {
    std::error_code ignored;
    // Write permission is given back first so that files made read-only can be removed; errors are
    // ignored, so cleanup never fails the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
}

void quorvel_run::write_file(std::string_view name, std::string_view bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

std::string quorvel_run::read_file(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void quorvel_run::make_read_only(std::string_view name) const {
    std::filesystem::permissions(file(name),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

child_result quorvel_run::run(const std::vector<std::string>& arguments, std::string_view replies,
                              const child_streams& streams) const {
    auto child = child_process::start(arguments, folder, streams);
    // Every reply is sent at once; finish then closes the input, so a prompt that is still waiting
    // reads end of file.
    child.send(replies);
    return child.finish();
}

}  // namespace korvan::testing
