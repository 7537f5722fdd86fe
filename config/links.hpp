#pragma once
// Outputs and links. With administrator rights nothing is written or removed
// through a link: a symbolic link, junction or other reparse point at the
// output or at the folder that holds it, or an output with another hard
// link. Such an output fails with 6412 and the failure names the link
// (io_failure::link). Without those rights every output is written as
// before: a symbolic link's target is replaced whole.
#include <string>
#include <string_view>
#include <utility>

#include "config/io_error.hpp"
#include "config/platform.hpp"

namespace korvan {

// With administrator rights, the link an output named name would be written
// through, as a full path; empty without those rights or when there is none.
// A caller that opens an output itself asks this first, inside a
// hold_output_folder.
std::string output_link_in_the_way(std::string_view name);

// With administrator rights, raises 6412 for operation on name, naming the
// link, when one is in the way; returns otherwise.
void refuse_output_through_link(std::string_view name, io_operation operation);

// The folder that holds an output, held open while the output is written
// or removed so that it cannot be swapped for a link; released when the
// hold goes. Holds nothing without administrator rights.
class folder_hold {
public:
    folder_hold() = default;
    explicit folder_hold(platform::handle folder) : folder_(folder) {}
    folder_hold(folder_hold&& other) noexcept : folder_(std::exchange(other.folder_, platform::no_handle)) {}
    folder_hold& operator=(folder_hold&& other) noexcept;
    folder_hold(const folder_hold&) = delete;
    folder_hold& operator=(const folder_hold&) = delete;
    ~folder_hold() { release(); }
    void release();

private:
    platform::handle folder_ = platform::no_handle;
};

// With administrator rights, holds the folder of the output name; a folder
// that cannot be opened fails operation on name (6416 when it is missing).
folder_hold hold_output_folder(std::string_view name, io_operation operation);

// Removes the file name as an output: its folder held, nothing removed
// through a link (6412 naming it, label ": DELETE("). A file that is not
// there, or whose folder is not there, counts as removed. Any other failure
// raises fatal_io_error with the kind removing.
void remove_output(std::string_view name);

}  // namespace korvan
