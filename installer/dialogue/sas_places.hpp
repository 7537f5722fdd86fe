#pragma once
// Where velko looks for sas.exe, in order: \Programmi\SAS\SAS 9.1 on each
// searched drive, then SAS\SAS 9.1 below the folders that Windows names for
// programs in its environment variables. The sources are data; this turns
// them, with the environment's values, into the list of places.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::installer {

struct sas_place {
    std::string path;       // the full name of sas.exe looked for
    std::string_view from;  // the environment variable naming its folder; empty for a drive
    bool operator==(const sas_place&) const = default;
};

// The value of an environment variable, nothing when it is not set.
using environment_reader = std::function<std::optional<std::string>(std::string_view name)>;

// Each place once, the drives first. A variable's value is skipped when it is
// blank, is not a full path from a drive letter ("X:\..."), or would make a
// name longer than a file name may be; a place already listed, letter case
// apart, is not listed again.
std::vector<sas_place> sas_places(const environment_reader& read);

// The process's own environment (GetEnvironmentVariableA on Windows).
std::optional<std::string> process_environment(std::string_view name);

}  // namespace korvan::installer
