#pragma once
// The standard streams as the module sees them: raw bytes, no translation of
// line ends. velko replaces them with a text window of its frame.
#include <cstddef>
#include <string_view>

namespace korvan {

class standard_streams {
public:
    // A character device that is not a console can give nothing to read,
    // so it counts as absent.
    enum class input_kind { absent, console, file_or_pipe };
    enum class output_stream { output, error };

    virtual ~standard_streams() = default;
    // Writes all the bytes: 0, or the failure number of a stream that is
    // there and refuses them (6422 disk full, 6421 otherwise). What is written
    // to an absent stream, or to one whose reader has gone, is lost silently.
    virtual int write(output_stream to, std::string_view bytes) = 0;
    int write_output(std::string_view bytes) { return write(output_stream::output, bytes); }
    int write_error(std::string_view bytes) { return write(output_stream::error, bytes); }

    virtual input_kind input() = 0;
    // One read of at most capacity bytes: the count, 0 at the end, -1 on failure.
    virtual long read_input(char* buffer, std::size_t capacity) = 0;
};

// The process's own streams, from the platform backend.
standard_streams& process_streams();

// The streams in use; the process's unless a program installed others.
standard_streams& current_streams();
standard_streams* install_standard_streams(standard_streams* streams);

}  // namespace korvan
