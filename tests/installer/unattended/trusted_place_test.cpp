// The trust of a place, above the system's reading: which parts are read,
// in which order, which one is a root, and how the reason is worded.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "installer/unattended/trusted_place.hpp"

namespace korvan::installer {
namespace {

// A drive as a test lays it out: the files and folders there, the links
// that lead elsewhere, and what the system would tell of each part.
class drive_parts final : public part_reader {
public:
    std::set<std::string> present;
    std::map<std::string, std::string> links;  // a path -> where it leads
    std::map<std::string, part_reading> told;  // a part -> what is told of it; trusted when absent
    std::vector<std::pair<std::string, bool>> reads;

    std::string reached_path(std::string_view path) override {
        std::string name(path);
        if (const auto link = links.find(name); link != links.end()) name = link->second;
        return present.contains(name) ? name : std::string();
    }
    std::string holding_folder(std::string_view full) override {
        const std::size_t slash = full.find_last_of('\\');
        if (slash == std::string_view::npos || slash + 1 == full.size()) return {};
        return std::string(full.substr(0, slash == 2 ? 3 : slash));
    }
    part_reading read(const std::string& full, bool root) override {
        reads.emplace_back(full, root);
        const auto found = told.find(full);
        return found == told.end() ? part_reading{} : found->second;
    }
};

const std::string sas = "c:\\P\\SAS\\sas.exe";
const std::string config = "c:\\P\\SAS\\SASV9.CFG";
// What the system tells: why it cannot read, the owner, a writer.
const part_reading open_to_all{"", "", "Everyone"};
const part_reading anonymous{"", "NT AUTHORITY\\ANONYMOUS LOGON", ""};
const part_reading denied{"system error 5", "", ""};

TEST(trusted_place, names_the_first_part_someone_else_could_change) {
    using reads = std::vector<std::pair<std::string, bool>>;
    const reads every_part = {{sas, false}, {config, false}, {"c:\\P\\SAS", false}, {"c:\\P", false}, {"c:\\", true}};
    const struct {
        const char* what;
        std::map<std::string, part_reading> told;
        bool config_present;
        std::string reason;
        reads read;  // not looked at when empty
    } cases[] = {
        {"every part trusted, each read once, the root as a root", {}, true, "", every_part},
        {"sas.exe owned by another",
         {{sas, anonymous}},
         true,
         sas + " is owned by NT AUTHORITY\\ANONYMOUS LOGON",
         {{sas, false}}},
        {"SASV9.CFG open to all", {{config, open_to_all}}, true, config + " may be changed by Everyone", {}},
        // Its absence is the refusal's business; no one else can add it in a trusted folder.
        {"SASV9.CFG missing", {}, false, "", {{sas, false}, {"c:\\P\\SAS", false}, {"c:\\P", false}, {"c:\\", true}}},
        {"a folder up the way open to all", {{"c:\\P", open_to_all}}, true, "c:\\P may be changed by Everyone", {}},
        {"the root", {{"c:\\", open_to_all}}, true, "c:\\ may be changed by Everyone", {}},
        {"a part the system will not tell of",
         {{"c:\\P\\SAS", denied}},
         true,
         "c:\\P\\SAS: its owner and access cannot be read (system error 5)",
         {}},
        {"the owner before the writers", {{sas, {"", "Bob", "Bob"}}}, true, sas + " is owned by Bob", {}},
        {"the file before its folders",
         {{"c:\\P", open_to_all}, {sas, open_to_all}},
         true,
         sas + " may be changed by Everyone",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drive_parts drive;
        drive.present = {sas, "c:\\P\\SAS", "c:\\P", "c:\\"};
        if (c.config_present) drive.present.insert(config);
        drive.told = c.told;
        EXPECT_EQ(sas_distrust(sas, drive), c.reason);
        if (!c.read.empty()) {
            EXPECT_EQ(drive.reads, c.read);
        }
    }
}

// A link leads to the place the system opens: that place and its folders
// are judged, never the link's own.
TEST(trusted_place, judges_the_place_a_link_leads_to) {
    drive_parts drive;
    drive.present = {"d:\\real\\sas.exe", "d:\\real\\SASV9.CFG", "d:\\real", "d:\\"};
    drive.links["c:\\linked\\sas.exe"] = "d:\\real\\sas.exe";
    drive.told["d:\\real"] = open_to_all;
    drive.told["c:\\linked"] = open_to_all;
    EXPECT_EQ(sas_distrust("c:\\linked\\sas.exe", drive), "d:\\real may be changed by Everyone");

    drive.told.erase("d:\\real");
    EXPECT_EQ(sas_distrust("c:\\linked\\sas.exe", drive), "");
    for (const auto& [part, root] : drive.reads) EXPECT_NE(part.substr(0, 3), "c:\\") << part;
}

// c:\korvan is judged by itself: its owner and who may write it.
TEST(trusted_place, judges_a_folder_by_itself) {
    const struct {
        const char* what;
        part_reading told;
        std::string reason;
    } cases[] = {
        {"trusted", {}, ""},
        {"open to all", open_to_all, "c:\\korvan may be changed by Everyone"},
        {"owned by another", anonymous, "c:\\korvan is owned by NT AUTHORITY\\ANONYMOUS LOGON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drive_parts drive;
        drive.present = {"c:\\korvan", "c:\\"};
        drive.told["c:\\korvan"] = c.told;
        EXPECT_EQ(folder_distrust("c:\\korvan", drive), c.reason);
        EXPECT_EQ(drive.reads, (std::vector<std::pair<std::string, bool>>{{"c:\\korvan", false}}));
    }
}

}  // namespace
}  // namespace korvan::installer
