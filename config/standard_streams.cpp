/*
 * Serves the installed streams, or the process's own when none or null is installed. Installing
 * returns the previous pointer so it can be restored.
 */
#include "config/standard_streams.hpp"

#include <utility>

namespace korvan {
namespace {
standard_streams* installed_streams = nullptr;
}

standard_streams& current_streams() { return installed_streams != nullptr ? *installed_streams : process_streams(); }

standard_streams* install_standard_streams(standard_streams* streams) {
    return std::exchange(installed_streams, streams);
}

}  // namespace korvan
