// The process's environment on Windows: GetEnvironmentVariableA, in
// kernel32 like everything else velko imports.
#include <windows.h>

#include <string>

#include "installer/dialogue/sas_places.hpp"

namespace korvan::installer {

std::optional<std::string> process_environment(std::string_view name) {
    const std::string variable(name);
    std::string value(MAX_PATH, '\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableA(variable.c_str(), value.data(), static_cast<DWORD>(value.size()));
        // An empty value is a variable that is set; 0 with this error is one that is not.
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        value.resize(length);  // the size asked for, its zero byte included
    }
}

}  // namespace korvan::installer
