#pragma once
// Shared fixture for tests of the text-file module: failures unwind as
// exceptions, files live in a fresh folder, every unit is closed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/io_error.hpp"
#include "config/text_field.hpp"
#include "config/standard_streams.hpp"

namespace korvan::testing {

// The failure a test expects, thrown by the report the fixture installs.
struct raised : io_failure {};

// Standard streams of the test's own: scripted input, captured output.
class scripted_streams final : public standard_streams {
public:
    std::string input_bytes;
    input_kind kind = input_kind::file_or_pipe;
    bool read_fails = false;
    std::string output;
    std::string error;
    std::size_t reads = 0;
    int write_fails = 0;  // the failure number every write gives, 0 for none

    int write(output_stream to, std::string_view bytes) override {
        if (write_fails == 0) (to == output_stream::output ? output : error) += bytes;
        return write_fails;
    }
    input_kind input() override { return kind; }
    long read_input(char* buffer, std::size_t capacity) override;
};

class module_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the test's folder.
    std::string path(std::string_view name) const;
    static void write_file(const std::string& path, std::string_view bytes);
    static std::string read_file(const std::string& path);

    scripted_streams streams;
    std::filesystem::path folder;
};

// Runs the statement and returns the failure it raised; fails the test when
// nothing was raised.
#define KORVAN_EXPECT_FAILURE(statement)                     \
    [&]() -> ::korvan::io_failure {                          \
        try {                                                \
            statement;                                       \
        } catch (const ::korvan::testing::raised& failure) { \
            return failure;                                  \
        }                                                    \
        ADD_FAILURE() << "no failure raised by " #statement; \
        return {};                                           \
    }()

}  // namespace korvan::testing
