#pragma once
// An output written whole beside its file, under a temporary name that takes
// the file's name only once every byte is written, flushed and closed: a run
// that fails, or is ended from outside, leaves the old file as it was.
#include <string>
#include <string_view>

#include "config/platform.hpp"

namespace korvan {

// How a temporary is named: the file's own name, the mark, this process's
// number, "-", a count, the ending ("korvan.cfg.~new-2840-1.tmp"). A
// leftover of a run ended from outside shows what it is, and no program
// takes it for an output.
inline constexpr std::string_view temporary_mark = ".~new-";
inline constexpr std::string_view temporary_ending = ".tmp";

// The temporary of one unit while the unit writes.
struct replacement {
    platform::handle file = platform::no_handle;  // the temporary, open for writing
    std::string temporary;                        // its name, beside the target
    std::string target;                           // the name it takes at the close
    bool active() const { return !temporary.empty(); }
};

// Starts the whole new content of the file open as original under name.
// Returns 0 and leaves r inactive when the file is to be written in place:
// no plain file (a device, a pipe), a file with other hard links, a link
// this system cannot follow, a folder where no new file can be made.
// Returns the error number when the disk is full.
int begin_replacement(const char* name, platform::handle original, replacement& r);

// Makes the temporary durable and closes it; the first half of a close,
// done before the file's own handle goes.
int seal_replacement(replacement& r);

// Gives the sealed temporary the file's name; old_file: the name holds a
// file older than this run, whose attributes and security are kept. On a
// failure the temporary is removed, unless the file is gone and it holds
// the only whole content.
int commit_replacement(replacement& r, bool old_file);

// Closes and removes the temporary; the file stays as it was.
void abandon_replacement(replacement& r);

}  // namespace korvan
