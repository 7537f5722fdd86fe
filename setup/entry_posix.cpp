// Linux entry: the arguments arrive already split.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <new>
#include <string>
#include <vector>

#include "config/naming.hpp"
#include "setup/program.hpp"
#include "setup/setup_texts.hpp"

namespace {

// A standard stream the process was started without is put on /dev/null,
// so that no file opened later takes its descriptor and gets its bytes.
void hold_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) {
            const int null_fd = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (null_fd != -1 && null_fd != fd) {
                dup2(null_fd, fd);
                close(null_fd);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    hold_standard_descriptors();
    // A pipe whose reader has gone, or a file past the size limit, is a
    // failed write to report (or to lose, for a standard stream), never a
    // signal that ends the run with the output cut short.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        korvan::set_command_arguments(std::vector<std::string>(argv, argv + argc));
    } catch (const std::bad_alloc&) {
        korvan::setup::fail_start(korvan::setup::no_memory_for_arguments);
    }
    korvan::setup::run_quorvel();
}
