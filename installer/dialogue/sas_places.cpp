/*
 * Builds the ordered list of sas.exe paths to try: first the template path on each drive letter,
 * then sas.exe below each program folder that the environment names. Every candidate goes through
 * add, which drops a path already listed when compared ignoring letter case, so the first source
 * of a path is the one kept.
 */
#include "installer/dialogue/sas_places.hpp"

#include <algorithm>
#include <cctype>

#include "config/naming.hpp"
#include "config/text_field.hpp"
#include "installer/dialogue/velko_texts.hpp"

namespace korvan::installer {
namespace {

// "X:\" and more: nothing is ever found relative to the current folder or drive.
bool from_a_drive_letter(std::string_view folder) {
    // The cast keeps std::isalpha defined for bytes above 127.
    return folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
           folder[2] == '\\';
}

// sas.exe below the folder, or nothing when the folder names no place.
std::optional<std::string> below(std::string_view folder) {
    // Blank or relative values, such as "Programs" or "\Programs", give no place.
    if (without_surrounding_blanks(folder).empty() || !from_a_drive_letter(folder)) return std::nullopt;
    std::string path(folder);
    // "C:\Program Files" gains the backslash; "C:\" already has it, which gives "C:\SAS\SAS
    // 9.1\sas.exe".
    if (path.back() != '\\') path += '\\';
    path += sas_below_program_folder;
    // A path that is too long is dropped rather than cut.
    if (path.size() > file_name_max) return std::nullopt;
    return path;
}

void add(std::vector<sas_place>& places, std::string path, std::string_view from) {
    // "c:\Programmi\SAS\SAS 9.1\sas.exe" from drive c and the same path written in capitals from
    // ProgramFiles count as one place; the drive's entry, listed first, stays with an empty from.
    const bool listed = std::any_of(places.begin(), places.end(),
                                    [&](const sas_place& place) { return equal_ignoring_case(place.path, path); });
    if (!listed) places.push_back({std::move(path), from});
}

}  // namespace

std::vector<sas_place> sas_places(const environment_reader& read) {
    std::vector<sas_place> places;
    // 19 letters give 19 drive places, which never collide, because each begins with a different
    // letter.
    for (const char letter : drive_letters) {
        std::string path(sas_path_template);
        path[0] = letter;
        add(places, std::move(path), {});
    }
    for (const std::string_view variable : program_folder_variables) {
        const std::optional<std::string> folder = read(variable);
        if (!folder) continue;
        // from views the name in program_folder_variables, a constant that lasts for the whole
        // run.
        if (auto path = below(*folder)) add(places, std::move(*path), variable);
    }
    return places;
}

}  // namespace korvan::installer
