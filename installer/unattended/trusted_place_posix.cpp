// The owners and mode bits of a place on POSIX: a part is trusted when root
// or the running user owns it and neither its group nor others may write.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "installer/services/log_texts.hpp"
#include "installer/unattended/trusted_place.hpp"

namespace korvan::installer {
namespace {

std::string user_name(uid_t uid) {
    if (const passwd* user = getpwuid(uid)) return user->pw_name;
    return std::string(log_text::numbered_user) + std::to_string(uid);
}

std::string group_name(gid_t gid) {
    if (const group* found = getgrgid(gid)) return found->gr_name;
    return std::to_string(gid);
}

class posix_reader final : public part_reader {
public:
    std::string reached_path(std::string_view path) override {
        char full[PATH_MAX];
        if (realpath(std::string(path).c_str(), full) == nullptr) return {};
        return full;
    }
    std::string holding_folder(std::string_view full) override {
        if (full == "/" || full.empty()) return {};
        const std::size_t slash = full.find_last_of('/');
        if (slash == std::string_view::npos) return {};
        return std::string(full.substr(0, slash == 0 ? 1 : slash));
    }
    // Writing to a folder is adding and removing alike, so a root has no
    // right of its own to add.
    part_reading read(const std::string& full, bool) override {
        part_reading part;
        struct stat status;
        if (stat(full.c_str(), &status) != 0) {
            part.unreadable = std::strerror(errno);
            return part;
        }
        if (status.st_uid != 0 && status.st_uid != geteuid()) part.owner = user_name(status.st_uid);
        if ((status.st_mode & S_IWOTH) != 0)
            part.writer = log_text::others_writer;
        else if ((status.st_mode & S_IWGRP) != 0)
            part.writer = std::string(log_text::group_writer) + group_name(status.st_gid);
        return part;
    }
};

}  // namespace

part_reader& system_part_reader() {
    static posix_reader reader;
    return reader;
}

}  // namespace korvan::installer
