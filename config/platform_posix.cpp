// The text-file module on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "config/io_error.hpp"
#include "config/platform.hpp"
#include "config/standard_streams.hpp"

namespace korvan {
namespace platform {
namespace {

int open_error(int e) {
    switch (e) {
        case ENOENT: case ENOTDIR: case ENXIO: case ENODEV: return error_number::not_found;
        case EACCES: case EPERM: case EROFS: case ETXTBSY: case EISDIR: case EBUSY:
            return error_number::access_refused;
        case EEXIST: return error_number::file_exists;
        case EINVAL: case ENAMETOOLONG: case EILSEQ: case ELOOP: return error_number::invalid_request;
        case EMFILE: case ENFILE: return error_number::too_many_files;
        case ENOSPC: case EDQUOT: return error_number::disk_full;
        default: return error_number::access_refused;
    }
}

int write_error(int e) {
    return (e == ENOSPC || e == EDQUOT || e == EFBIG) ? error_number::disk_full : error_number::write_refused;
}

int flags_for(access how) {
    switch (how) {
        case access::read_write: return O_RDWR;
        case access::read_only: return O_RDONLY;
        case access::write_only: return O_WRONLY;
    }
    return O_RDWR;
}

file_identity identity_from(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

bool entry_exists(const char* name) {
    struct stat st;
    return ::stat(name, &st) == 0;
}

open_outcome open_file(const char* name, bool existing, access how) {
    const int flags = flags_for(how) | O_CLOEXEC | O_NOCTTY | (existing ? 0 : O_CREAT | O_EXCL);
    const int fd = ::open(name, flags, 0666);
    if (fd < 0) return {no_handle, open_error(errno)};
    // A folder opens for reading here; it is no file to read lines from.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return {no_handle, error_number::access_refused};
    }
    return {fd, 0};
}

std::optional<file_identity> identity_of_name(const char* name) {
    struct stat st;
    if (::stat(name, &st) != 0) return std::nullopt;
    return identity_from(st);
}

std::optional<file_identity> identity_of(handle file) {
    struct stat st;
    if (::fstat(static_cast<int>(file), &st) != 0) return std::nullopt;
    return identity_from(st);
}

// Printers are the parallel ports' devices, the serial names the serial ports'.
open_outcome open_system_device(device d) {
    const char* path = nullptr;
    switch (d) {
        case device::prn: case device::lpt1: path = "/dev/lp0"; break;
        case device::lpt2: path = "/dev/lp1"; break;
        case device::lpt3: path = "/dev/lp2"; break;
        case device::lpt4: path = "/dev/lp3"; break;
        case device::com1: path = "/dev/ttyS0"; break;
        case device::com2: path = "/dev/ttyS1"; break;
        case device::com3: path = "/dev/ttyS2"; break;
        case device::com4: path = "/dev/ttyS3"; break;
        default: return {no_handle, error_number::invalid_request};
    }
    const int fd = ::open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {no_handle, open_error(errno)};
    return {fd, 0};
}

int read_block(handle file, char* buffer, std::size_t capacity, std::size_t& got) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(file), buffer, capacity);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) return error_number::read_failed;
    }
}

int write_block(handle file, const char* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(static_cast<int>(file), bytes, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            return write_error(errno);
        }
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return 0;
}

int cut_file(handle file, std::uint64_t offset) {
    const int fd = static_cast<int>(file);
    struct stat st;
    if (::fstat(fd, &st) != 0) return error_number::write_refused;
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > offset) {
        if (::ftruncate(fd, static_cast<off_t>(offset)) != 0) return write_error(errno);
    }
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 && S_ISREG(st.st_mode)) {
        return error_number::write_refused;
    }
    return 0;
}

int close_file(handle file) {
    return ::close(static_cast<int>(file)) == 0 ? 0 : write_error(errno);
}

}  // namespace platform

namespace {

// The process's descriptors 0, 1 and 2, written and read as raw bytes.
class posix_streams final : public standard_streams {
public:
    void write_output(std::string_view bytes) override { write_all(STDOUT_FILENO, bytes); }
    void write_error(std::string_view bytes) override { write_all(STDERR_FILENO, bytes); }

    input_kind input() override {
        struct stat st;
        if (::fstat(STDIN_FILENO, &st) != 0) return input_kind::absent;
        return ::isatty(STDIN_FILENO) ? input_kind::console : input_kind::file_or_pipe;
    }

    long read_input(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, capacity);
            if (n >= 0 || errno != EINTR) return static_cast<long>(n);
        }
    }

private:
    static void write_all(int fd, std::string_view bytes) {
        // A missing or closed stream loses what is written, silently.
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
};

}  // namespace

standard_streams& process_streams() {
    static posix_streams streams;
    return streams;
}

}  // namespace korvan
