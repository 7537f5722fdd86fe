/*
 * On Linux, writes the start failure to standard error and exits with status_not_started, using
 * only static buffers.
 */
#include <unistd.h>

#include <climits>

#include "setup/program.hpp"
#include "setup/setup_texts.hpp"

namespace korvan::setup {

namespace {
char program_path[PATH_MAX];
char message[PATH_MAX + 256];
}  // namespace

void fail_start(std::string_view reason) {
    // readlink adds no zero byte and returns -1 on failure; a failure leaves the path empty.
    const ssize_t n = readlink("/proc/self/exe", program_path, sizeof program_path);
    const std::size_t length = compose_start_failure(message, {program_path, n > 0 ? std::size_t(n) : 0}, reason);
    (void)!write(STDERR_FILENO, message, length);
    (void)!write(STDERR_FILENO, line_end.data(), line_end.size());
    // _exit skips atexit handlers and stream flushing.
    _exit(status_not_started);
}

}  // namespace korvan::setup
