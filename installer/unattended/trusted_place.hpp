#pragma once
// Whether a place could have been made by someone other than an
// administrator. A part of a place is trusted when it is owned by
// Administrators, SYSTEM, TrustedInstaller or the running account (root or
// the running user on POSIX) and no other account may change it; a drive's
// root may let anyone add a folder. An unattended run takes a sas.exe only
// when it, the SASV9.CFG beside it and every folder up to the root are
// trusted, and warns of a c:\korvan that is not.
#include <string>
#include <string_view>

namespace korvan::installer {

// What the system tells of one file or folder; all empty when it is trusted.
struct part_reading {
    std::string unreadable;  // why the system would not tell its owner and access
    std::string owner;       // the owner, when it is none of the trusted accounts
    std::string writer;      // an account besides those that may change it
};

// The system's side: paths as it reaches them, and what it tells of each.
class part_reader {
public:
    virtual ~part_reader() = default;
    // The full path of what path names, every link followed; empty when
    // nothing is there.
    virtual std::string reached_path(std::string_view path) = 0;
    // The folder holding a full path; empty for a root.
    virtual std::string holding_folder(std::string_view full) = 0;
    // The owner and writers of a full path; at a root, adding a folder is no change.
    virtual part_reading read(const std::string& full, bool root) = 0;
};

// This system's reader (trusted_place_win32.cpp, trusted_place_posix.cpp).
part_reader& system_part_reader();

// Why the sas.exe at sas_path, the SASV9.CFG beside it or a folder above
// them could have been changed by someone other than an administrator,
// naming the first such part; empty when none could.
std::string sas_distrust(std::string_view sas_path, part_reader& reader);
// ... the folder itself, by its owner or writers; empty when it is trusted.
std::string folder_distrust(std::string_view folder, part_reader& reader);

// What velko's unattended services ask; tests give their own answers.
class place_trust {
public:
    virtual ~place_trust() = default;
    virtual std::string sas_distrust(std::string_view sas_path) = 0;
    virtual std::string folder_distrust(std::string_view folder) = 0;
};

// The answers of this system's reader.
place_trust& system_place_trust();

}  // namespace korvan::installer
