// The text-file module on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/io_error.hpp"
#include "config/platform.hpp"
#include "config/standard_streams.hpp"

namespace korvan {
namespace platform {
namespace {

std::uint32_t last_code = 0;

int open_error(int e) {
    last_code = static_cast<std::uint32_t>(e);
    switch (e) {
        case ENOENT:
        case ENOTDIR:
        case ENXIO:
        case ENODEV: return error_number::not_found;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        case EISDIR:
        case EBUSY: return error_number::access_refused;
        case EEXIST: return error_number::file_exists;
        case EINVAL:
        case ENAMETOOLONG:
        case EILSEQ:
        case ELOOP: return error_number::invalid_request;
        case EMFILE:
        case ENFILE: return error_number::too_many_files;
        case ENOSPC:
        case EDQUOT: return error_number::disk_full;
        default: return error_number::access_refused;
    }
}

int write_error(int e) {
    last_code = static_cast<std::uint32_t>(e);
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

// The descriptor that /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N or
// /proc/self/fd/N stands for; -1 for any other name.
int descriptor_named(std::string_view name) {
    if (name == "/dev/stdin") return 0;
    if (name == "/dev/stdout") return 1;
    if (name == "/dev/stderr") return 2;
    for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!name.starts_with(folder) || name.size() == folder.size()) continue;
        int fd = 0;
        for (char c : name.substr(folder.size())) {
            if (c < '0' || c > '9' || fd > 100000) return -1;
            fd = fd * 10 + (c - '0');
        }
        return fd;
    }
    return -1;
}

// A pipe or FIFO opened for reading and writing at once makes this process
// a writer of its own pipe, and reading it would never end. Such a name is
// opened only for the access its stream can have: that of the descriptor it
// stands for, or else reading or writing alone.
bool access_fits_pipe(const char* name, access how) {
    struct stat st;
    if (::stat(name, &st) != 0 || !S_ISFIFO(st.st_mode)) return true;
    const int fd = descriptor_named(name);
    const int flags = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (flags != -1) {
        if ((flags & O_ACCMODE) == O_RDONLY) return how == access::read_only;
        if ((flags & O_ACCMODE) == O_WRONLY) return how == access::write_only;
        return true;
    }
    return how != access::read_write;
}

}  // namespace

std::uint32_t last_system_error() { return last_code; }

bool entry_exists(const char* name) {
    struct stat st;
    return ::stat(name, &st) == 0;
}

open_outcome open_file(const char* name, bool existing, access how) {
    if (existing && !access_fits_pipe(name, how)) return {no_handle, error_number::access_refused};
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

bool is_disk_file(handle file) {
    struct stat st;
    return ::fstat(static_cast<int>(file), &st) == 0 && S_ISREG(st.st_mode);
}

// Printers are the parallel ports' devices, the serial names the serial ports'.
open_outcome open_system_device(device d) {
    const char* path = nullptr;
    switch (d) {
        case device::prn:
        case device::lpt1: path = "/dev/lp0"; break;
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
        if (errno != EINTR) {
            last_code = static_cast<std::uint32_t>(errno);
            return error_number::read_failed;
        }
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

int close_file(handle file) { return ::close(static_cast<int>(file)) == 0 ? 0 : write_error(errno); }

std::string replacement_target(const char* name, handle file) {
    struct stat st;
    // Standard streams, devices and pipes are written as they are; so is a
    // file with other hard links, which a new file would part from them.
    if (descriptor_named(name) >= 0) return {};
    if (::fstat(static_cast<int>(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return {};
    // A symbolic link keeps its link: its target is replaced.
    char* resolved = ::realpath(name, nullptr);
    if (resolved == nullptr) return {};
    std::string target(resolved);
    std::free(resolved);
    struct stat named;
    if (::stat(target.c_str(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino) return {};
    return target;
}

open_outcome create_beside(const char* path, handle like) {
    struct stat old;
    if (::fstat(static_cast<int>(like), &old) != 0) return {no_handle, error_number::access_refused};
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return {no_handle, open_error(errno)};
    // The new file keeps the old one's owner and permissions, or is not used.
    struct stat made;
    bool kept = ::fstat(fd, &made) == 0;
    if (kept && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)) {
        kept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    }
    if (kept) kept = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (!kept) {
        ::close(fd);
        ::unlink(path);
        return {no_handle, error_number::access_refused};
    }
    return {fd, 0};
}

int sync_file(handle file) {
    if (::fsync(static_cast<int>(file)) == 0 || errno == EINVAL || errno == EROFS) return 0;
    return write_error(errno);
}

int replace_file(const char* temporary, const char* target, bool) {
    if (::rename(temporary, target) != 0) return write_error(errno);
    // The new name itself lasts once its folder is on the disk.
    std::string folder(target);
    const std::size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return 0;
}

void remove_file(const char* path) { ::unlink(path); }

int delete_file(const char* path) { return ::unlink(path) == 0 ? 0 : open_error(errno); }

namespace {

// The name as a full path, links left as they are.
std::string full_path_of(const char* name) {
    if (name[0] == '/') return name;
    char* here = ::getcwd(nullptr, 0);
    if (here == nullptr) return name;
    std::string full(here);
    std::free(here);
    if (full.back() != '/') full += '/';
    return full + name;
}

// The folder part of a path ("." for a bare name, "/" for the root's files).
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

open_outcome hold_folder(const char* name) {
    const int fd = ::open(folder_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {no_handle, open_error(errno)};
    return {fd, 0};
}

void release_folder(handle folder) { ::close(static_cast<int>(folder)); }

std::string link_in_the_way(const char* name) {
    if (descriptor_named(name) >= 0) return {};
    const std::string full = full_path_of(name);
    const std::string folder = folder_of(full);
    struct stat st;
    if (folder != "/" && ::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return folder;
    if (::lstat(full.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode)) {
        // A link to nothing, a device or a pipe is no file written through
        // a link (a new file is never created through one).
        struct stat named;
        return ::stat(full.c_str(), &named) == 0 && S_ISREG(named.st_mode) ? full : std::string();
    }
    return S_ISREG(st.st_mode) && st.st_nlink > 1 ? full : std::string();
}

std::uint32_t process_number() { return static_cast<std::uint32_t>(::getpid()); }

}  // namespace platform

namespace {

// The process's descriptors 0, 1 and 2, written and read as raw bytes.
class posix_streams final : public standard_streams {
public:
    int write(output_stream to, std::string_view bytes) override {
        return write_all(to == output_stream::output ? STDOUT_FILENO : STDERR_FILENO, bytes);
    }

    input_kind input() override {
        struct stat st;
        if (::fstat(STDIN_FILENO, &st) != 0) return input_kind::absent;
        if (::isatty(STDIN_FILENO)) return input_kind::console;
        return S_ISCHR(st.st_mode) ? input_kind::absent : input_kind::file_or_pipe;
    }

    long read_input(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, capacity);
            if (n >= 0 || errno != EINTR) return static_cast<long>(n);
        }
    }

private:
    static int write_all(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            // A missing stream, or a pipe whose reader has gone, loses what
            // is written, silently.
            if (n < 0 && (errno == EBADF || errno == EPIPE)) return 0;
            if (n < 0) return platform::write_error(errno);
            if (n == 0) return error_number::write_refused;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return 0;
    }
};

posix_streams descriptors_0_1_2;

}  // namespace

standard_streams& process_streams() { return descriptors_0_1_2; }

}  // namespace korvan
