/*
 * Turns each reported failure into a thrown raised, plugs in the test's scripted streams and gives
 * each test an empty folder in the temporary directory. TearDown closes units first, while the
 * throwing report is still installed, then removes the hooks and the folder.
 */
#include "module_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "config/naming.hpp"
#include "config/units.hpp"
#include "file_bytes.hpp"

namespace korvan::testing {
namespace {

[[noreturn]] void throw_failure(const io_failure& failure) { throw raised{failure}; }

// Numbers each folder, so two tests sharing a name still get different folders, such as
// korvan-reads-1 and korvan-reads-2.
int folder_counter = 0;

}  // namespace

long scripted_streams::read_input(char* buffer, std::size_t capacity) {
    ++reads;
    // A failing read is still counted in reads.
    if (read_fails) return -1;
    // Hands out at most capacity bytes and removes them from the script, so later reads continue
    // where this one stopped; empty input returns 0.
    const std::size_t n = std::min(capacity, input_bytes.size());
    std::copy_n(input_bytes.begin(), n, buffer);
    input_bytes.erase(0, n);
    return static_cast<long>(n);
}

void module_test::SetUp() {
    install_failure_report(throw_failure);
    install_standard_streams(&streams);
    install_file_chooser(nullptr);
    set_command_arguments({"program"});
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("korvan-" + std::string(info->name()) + "-" + std::to_string(++folder_counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

void module_test::TearDown() {
    // Units left open by a failed test must not leak into the next one.
    for (int attempt = 0; attempt < 64; ++attempt) {
        // Closing can raise through the installed report; it is retried, at most 64 times, and
        // teardown goes on either way.
        try {
            close_all_units();
            break;
        } catch (const raised&) {}
    }
    install_standard_streams(nullptr);
    install_failure_report(nullptr);
    install_file_chooser(nullptr);
    std::error_code ignored;
    // Restores permissions a test took away so remove_all can delete everything; errors are
    // ignored so teardown never throws.
    std::filesystem::permissions(folder, std::filesystem::perms::all, ignored);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    }
    std::filesystem::remove_all(folder, ignored);
}

std::string module_test::path(std::string_view name) const { return (folder / std::string(name)).string(); }

void module_test::write_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string module_test::read_file(const std::string& path) { return bytes_of(path); }

}  // namespace korvan::testing
