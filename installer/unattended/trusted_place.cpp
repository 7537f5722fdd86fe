/*
 * Finds the first part of a place that could have been changed by someone other than an
 * administrator, reading each part through a part_reader and turning its reading into a log
 * reason. For a sas.exe it checks the file, then its config if present, then each folder up to the
 * root. It stops at the first reason.
 */
#include "installer/unattended/trusted_place.hpp"

#include "config/rewriter.hpp"
#include "installer/services/log_texts.hpp"

namespace korvan::installer {
namespace {

// The reason a part is not trusted, empty when it is.
std::string distrust_of(const std::string& full, bool root, part_reader& reader) {
    const part_reading part = reader.read(full, root);
    // Unreadable wins over owner, and owner over writer, so each reason names one part and one
    // cause.
    if (!part.unreadable.empty())
        return full + std::string(log_text::unreadable) + part.unreadable + std::string(log_text::unreadable_end);
    if (!part.owner.empty()) return full + std::string(log_text::owned_by) + part.owner;
    if (!part.writer.empty()) return full + std::string(log_text::changed_by) + part.writer;
    return {};
}

class system_trust final : public place_trust {
public:
    std::string sas_distrust(std::string_view sas_path) override {
        return installer::sas_distrust(sas_path, system_part_reader());
    }
    std::string folder_distrust(std::string_view folder) override {
        return installer::folder_distrust(folder, system_part_reader());
    }
};

}  // namespace

std::string sas_distrust(std::string_view sas_path, part_reader& reader) {
    const std::string sas = reader.reached_path(sas_path);
    if (sas.empty()) return distrust_of(std::string(sas_path), false, reader);
    std::string why = distrust_of(sas, false, reader);
    // A missing SASV9.CFG is the refusal's own business.
    const std::string config = reader.reached_path(derive_config_path(sas));
    if (why.empty() && !config.empty()) why = distrust_of(config, false, reader);
    // Each folder's holder is fetched before the folder is read, so the root, whose holder is
    // empty, is read with root true, where adding a folder is no change.
    for (std::string folder = reader.holding_folder(sas); why.empty() && !folder.empty();) {
        std::string above = reader.holding_folder(folder);
        why = distrust_of(folder, above.empty(), reader);
        folder = std::move(above);
    }
    return why;
}

std::string folder_distrust(std::string_view folder, part_reader& reader) {
    std::string full = reader.reached_path(folder);
    if (full.empty()) full = folder;
    return distrust_of(full, reader.holding_folder(full).empty(), reader);
}

place_trust& system_place_trust() {
    static system_trust trust;
    return trust;
}

}  // namespace korvan::installer
