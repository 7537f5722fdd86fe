#pragma once
// What the fuzz targets share: failures that unwind, a scratch folder, read
// sizes drawn from the input, fake standard streams, and the stop that turns
// a failed check into a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/io_error.hpp"
#include "config/standard_streams.hpp"

namespace korvan::fuzzing {

// A failure raised by the module, thrown by the report unwind_failures installs.
struct raised : io_failure {};

// Installs a failure report that throws raised instead of ending the process.
void unwind_failures();

// A folder of this process, on /dev/shm when there is one; removed at exit.
const std::string& scratch_folder();

void write_file(const std::string& path, std::string_view bytes);
std::string read_file(const std::string& path);

// Ends the run as a finding: says what failed, where the texts first differ,
// and aborts so that the fuzzer keeps the input.
[[noreturn]] void finding(std::string_view what, std::string_view expected, std::string_view actual);
[[noreturn]] void finding(std::string_view what);

// Read sizes from a generator seeded by the input's bytes, so that an input
// always replays with the same reads.
class piece_sizes {
public:
    explicit piece_sizes(std::string_view seed_bytes);
    // 1 to capacity: mostly small pieces, some up to the whole capacity.
    std::size_t next(std::size_t capacity);
    bool coin();

private:
    std::uint64_t state_;
};

// Standard streams whose input hands out the given bytes in reads of random
// size; what is written is kept.
class fed_streams final : public standard_streams {
public:
    fed_streams(std::string_view input, input_kind kind, piece_sizes sizes);

    std::string output;
    std::string error;
    std::string_view rest;  // not handed out yet
    // A console hands out at most one line per read.
    bool one_line_per_read = false;
    // Reading again after a read gave the end is a finding.
    bool end_is_final = false;

    int write(output_stream to, std::string_view bytes) override {
        (to == output_stream::output ? output : error) += bytes;
        return 0;
    }
    input_kind input() override { return kind_; }
    long read_input(char* buffer, std::size_t capacity) override;

private:
    input_kind kind_;
    piece_sizes sizes_;
    bool ended_ = false;
};

}  // namespace korvan::fuzzing
