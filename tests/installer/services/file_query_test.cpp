/*
 * Tests query_file_info, which searches through a file_finder, fills a file_info record from the
 * match, returns the length of the matched name and sets a handle. scripted_finder returns queued
 * outcomes and records each path it searched. A found match gives the name's length and its
 * search_id as the handle. Not found gives 0 and handle -2. A failure is searched once more, and
 * two failures give 0 and -3. Whenever the result is 0, the record is reset to -1 in every field
 * and a name of 255 blanks. seconds_since_1970 turns local file-time ticks into signed 32-bit
 * seconds.
 */
#include "installer/services/file_query.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace korvan::installer {
namespace {

// Local ticks of 2001-09-09 01:46:40, 1 000 000 000 seconds after 1970.
constexpr std::uint64_t ticks_1e9 = (11'644'473'600ull + 1'000'000'000ull) * 10'000'000ull;

// The default match has times a minute apart, no access time and a name far shorter than the
// 255-character field.
found_file sas_exe() {
    found_file f;
    f.creation_time = ticks_1e9;
    // Sixty seconds of 10 000 000 ticks each, so the record shows 1 000 000 060.
    f.last_write_time = ticks_1e9 + 10'000'000ull * 60;
    f.last_access_time = 0;  // the file system keeps none
    f.size_low = 123456;
    f.attributes = 0x20;
    std::strcpy(f.name, "SAS.EXE");
    f.search_id = 4242;
    return f;
}

class scripted_finder final : public file_finder {
public:
    std::deque<find_outcome> outcomes;
    // A test may change match before querying; each found outcome copies it whole into out.
    found_file match = sas_exe();
    std::vector<std::string> paths;

    find_outcome find_first(const char* path, found_file& out) override {
        paths.emplace_back(path);
        // Once the queue runs out the finder answers failed, so a finder given no outcomes never
        // finds anything.
        const find_outcome outcome = outcomes.empty() ? find_outcome::failed : outcomes.front();
        if (!outcomes.empty()) outcomes.pop_front();
        // out is written only on found; other outcomes leave it as it was.
        if (outcome == find_outcome::found) out = match;
        return outcome;
    }
};

// Values that differ from a cleared record, so a test can tell whether they were overwritten or
// reset.
file_info stale_record() {
    file_info info;
    info.creation_time = 7;
    info.file_length = 9;
    info.attributes = 1;
    info.name = "old.txt";
    return info;
}

void expect_cleared(const file_info& info) {
    EXPECT_EQ(info.creation_time, -1);
    EXPECT_EQ(info.last_write_time, -1);
    EXPECT_EQ(info.last_access_time, -1);
    EXPECT_EQ(info.file_length, -1);
    EXPECT_EQ(info.attributes, -1);
    // The name is a fixed field of 255 characters padded with blanks.
    EXPECT_EQ(info.name.view(), std::string(255, ' '));
}

TEST(query_file_info, fills_the_record_from_the_match) {
    scripted_finder finder;
    finder.outcomes = {find_outcome::found};
    file_info info = stale_record();
    std::int32_t handle = -1;
    // The result is the length of "SAS.EXE", which is 7.
    EXPECT_EQ(query_file_info(finder, "c:\\sas\\sas.exe", info, handle), 7);
    EXPECT_EQ(handle, 4242);
    // ticks_1e9 passed through seconds_since_1970 gives 1 000 000 000.
    EXPECT_EQ(info.creation_time, 1'000'000'000);
    EXPECT_EQ(info.last_write_time, 1'000'000'060);
    // An access time of 0 ticks turns into -1, as seconds_since_1970(0) does.
    EXPECT_EQ(info.last_access_time, -1);
    EXPECT_EQ(info.file_length, 123456);
    EXPECT_EQ(info.attributes, 0x20);
    // Seven characters plus 248 blanks fill the 255-character field.
    EXPECT_EQ(info.name.view(), "SAS.EXE" + std::string(248, ' '));
}

TEST(query_file_info, shows_normal_alone_as_zero_and_keeps_the_low_size_bits) {
    scripted_finder finder;
    finder.outcomes = {find_outcome::found, find_outcome::found};
    finder.match.attributes = 0x80;
    finder.match.size_low = 0xFFFFFFFFu;
    file_info info;
    std::int32_t handle = -1;
    query_file_info(finder, "a", info, handle);
    EXPECT_EQ(info.attributes, 0);
    // Only size_low is read, and 0xFFFFFFFF read as a signed 32-bit value is -1.
    EXPECT_EQ(info.file_length, -1);

    finder.match.attributes = 0x80 | 0x01;  // read-only as well: kept as it is
    handle = -1;
    query_file_info(finder, "a", info, handle);
    EXPECT_EQ(info.attributes, 0x81);
}

TEST(query_file_info, cuts_a_long_name_to_255_but_counts_it_whole) {
    scripted_finder finder;
    finder.outcomes = {find_outcome::found};
    std::memset(finder.match.name, 'n', 259);
    finder.match.name[259] = '\0';
    file_info info;
    std::int32_t handle = -1;
    // The result counts all 259 characters, while the record holds only the first 255.
    EXPECT_EQ(query_file_info(finder, "n*", info, handle), 259);
    EXPECT_EQ(info.name.view(), std::string(255, 'n'));
}

TEST(query_file_info, searches_without_trailing_but_with_leading_blanks) {
    scripted_finder finder;
    finder.outcomes = {find_outcome::found, find_outcome::found};
    file_info info;
    std::int32_t handle = -1;
    query_file_info(finder, "c:\\sas\\sas.exe      ", info, handle);
    handle = -1;
    query_file_info(finder, "  d:\\x.txt ", info, handle);
    // Trailing blanks are trimmed before the search, but leading ones reach find_first.
    EXPECT_EQ(finder.paths, (std::vector<std::string>{"c:\\sas\\sas.exe", "  d:\\x.txt"}));
}

TEST(query_file_info, blank_path_finds_nothing_without_searching) {
    scripted_finder finder;
    file_info info = stale_record();
    std::int32_t handle = -1;
    EXPECT_EQ(query_file_info(finder, std::string(200, ' '), info, handle), 0);
    // Same handle as not found, although no search ran at all.
    EXPECT_EQ(handle, -2);
    expect_cleared(info);
    EXPECT_TRUE(finder.paths.empty());
}

TEST(query_file_info, outcomes_of_the_search) {
    struct row {
        const char* what;
        std::deque<find_outcome> outcomes;
        std::int32_t result;
        std::int32_t handle;
        std::size_t calls;
    };
    using enum find_outcome;
    // Each row gives the queued outcomes, the expected result and handle, and the number of
    // find_first calls. A failure is retried once with the same path; not found ends the query at
    // once.
    const std::vector<row> rows = {
        {"not found", {not_found}, 0, -2, 1},
        {"failure, then found", {failed, found}, 7, 4242, 2},
        {"failure, then not found", {failed, not_found}, 0, -2, 2},
        {"failure twice", {failed, failed}, 0, -3, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        scripted_finder finder;
        finder.outcomes = r.outcomes;
        file_info info = stale_record();
        std::int32_t handle = -1;
        EXPECT_EQ(query_file_info(finder, "q:\\Programmi\\SAS\\SAS 9.1\\sas.exe", info, handle), r.result);
        EXPECT_EQ(handle, r.handle);
        EXPECT_EQ(finder.paths.size(), r.calls);
        // The fields are checked only in rows where nothing was found.
        if (r.result == 0) expect_cleared(info);
    }
}

TEST(query_file_info, nothing_of_an_earlier_query_survives) {
    scripted_finder finder;
    finder.outcomes = {find_outcome::found, find_outcome::not_found};
    file_info info;
    std::int32_t handle = -1;
    ASSERT_EQ(query_file_info(finder, "c:\\sas.exe", info, handle), 7);
    handle = -1;
    // The second query clears every field that the first one filled.
    EXPECT_EQ(query_file_info(finder, "d:\\sas.exe", info, handle), 0);
    expect_cleared(info);
}

TEST(seconds_since_1970, counts_from_the_local_file_time) {
    // Zero ticks stands for no time and gives -1.
    EXPECT_EQ(seconds_since_1970(0), -1);
    EXPECT_EQ(seconds_since_1970(11'644'473'600ull * 10'000'000ull), 0);
    // 9 999 999 ticks short of the next second are cut off, not rounded.
    EXPECT_EQ(seconds_since_1970(ticks_1e9 + 9'999'999), 1'000'000'000);
    // Before 1970 counts backwards; outside the 32-bit range there is no time.
    EXPECT_EQ(seconds_since_1970((11'644'473'600ull - 60) * 10'000'000ull), -60);
    // 2^31 seconds after 1970 is one past the signed 32-bit maximum.
    EXPECT_EQ(seconds_since_1970((11'644'473'600ull + 0x80000000ull) * 10'000'000ull), -1);
}

}  // namespace
}  // namespace korvan::installer
