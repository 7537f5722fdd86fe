// The owner and access list of a place on Windows, through advapi32 (all in
// Windows XP). A part is trusted when Administrators, SYSTEM,
// TrustedInstaller or the running account own it and no other account is
// allowed a right that changes it.
#include <windows.h>
#include <sddl.h>

#include <vector>

#include "config/nt_sid_win32.hpp"
#include "config/paths_win32.hpp"
#include "installer/services/log_texts.hpp"
#include "installer/unattended/trusted_place.hpp"

namespace korvan::installer {
namespace {

// Rights that change a file or what a folder holds. On a folder
// FILE_APPEND_DATA is the right to add a folder.
constexpr DWORD changing_rights = FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE | FILE_DELETE_CHILD | WRITE_DAC |
                                  WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
constexpr DWORD add_folder_right = FILE_APPEND_DATA;

// The account the process runs as; empty when the token does not tell.
std::vector<BYTE> running_account() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    std::vector<BYTE> sid = token_account(token);
    CloseHandle(token);
    return sid;
}

bool trusted_account(PSID sid) {
    static const nt_sid administrators(2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS);
    static const nt_sid system(1, SECURITY_LOCAL_SYSTEM_RID);
    static const nt_sid trusted_installer(6, 80, 956008885, 3418522649, 1831038044, 1853292631, 2271478464);
    static std::vector<BYTE> running = running_account();
    for (PSID trusted : {administrators.get(), system.get(), trusted_installer.get()}) {
        if (trusted != nullptr && EqualSid(sid, trusted)) return true;
    }
    return !running.empty() && EqualSid(sid, running.data());
}

// "DOMAIN\name" or "name", else the SID's own text.
std::string account_name(PSID sid) {
    char name[256], domain[256];
    DWORD name_length = sizeof name, domain_length = sizeof domain;
    SID_NAME_USE use;
    if (LookupAccountSidA(nullptr, sid, name, &name_length, domain, &domain_length, &use)) {
        return domain[0] == '\0' ? std::string(name) : std::string(domain) + "\\" + name;
    }
    char* text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text)) return {};
    std::string sid_text(text);
    LocalFree(text);
    return sid_text;
}

std::string system_error(DWORD code) { return std::string(log_text::system_error) + std::to_string(code); }

// The first account besides the trusted ones that an entry allows to change
// the part; empty when there is none.
std::string other_writer(PACL dacl, bool root) {
    ACL_SIZE_INFORMATION size{};
    if (!GetAclInformation(dacl, &size, sizeof size, AclSizeInformation)) return {};
    const DWORD rights = root ? changing_rights & ~add_folder_right : changing_rights;
    for (DWORD i = 0; i < size.AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(dacl, i, &entry)) continue;
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        // Entries that only pass to what the folder holds say nothing of it.
        if ((header->AceFlags & INHERIT_ONLY_ACE) != 0) continue;
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE && header->AceType != ACCESS_ALLOWED_CALLBACK_ACE_TYPE) continue;
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        const PSID sid = &allowed->SidStart;
        if ((allowed->Mask & rights) != 0 && !trusted_account(sid)) return account_name(sid);
    }
    return {};
}

class win32_reader final : public part_reader {
public:
    std::string reached_path(std::string_view path) override {
        const std::string full = win32::full_path_of(std::string(path).c_str());
        if (full.empty()) return {};
        const HANDLE h = CreateFileA(full.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD e = GetLastError();
            return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? std::string() : full;
        }
        // Windows XP cannot follow the links; there the path stays as written.
        std::string reached = win32::final_path_of(h);
        CloseHandle(h);
        return reached.empty() ? full : reached;
    }
    std::string holding_folder(std::string_view full) override {
        return win32::is_root(full) ? std::string() : std::string(win32::folder_part(full));
    }
    part_reading read(const std::string& full, bool root) override {
        part_reading part;
        const SECURITY_INFORMATION wanted = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
        DWORD needed = 0;
        std::vector<BYTE> descriptor(512);
        while (!GetFileSecurityA(full.c_str(), wanted, descriptor.data(), static_cast<DWORD>(descriptor.size()),
                                 &needed)) {
            const DWORD e = GetLastError();
            if (e != ERROR_INSUFFICIENT_BUFFER || needed <= descriptor.size()) {
                part.unreadable = system_error(e);
                return part;
            }
            descriptor.resize(needed);
        }
        PSID owner = nullptr;
        BOOL defaulted = FALSE, present = FALSE;
        PACL dacl = nullptr;
        if (!GetSecurityDescriptorOwner(descriptor.data(), &owner, &defaulted) ||
            !GetSecurityDescriptorDacl(descriptor.data(), &present, &dacl, &defaulted)) {
            part.unreadable = system_error(GetLastError());
            return part;
        }
        if (owner == nullptr)
            part.owner = log_text::no_owner;
        else if (!trusted_account(owner))
            part.owner = account_name(owner);
        ACL_SIZE_INFORMATION size{};
        if (present && dacl != nullptr && !GetAclInformation(dacl, &size, sizeof size, AclSizeInformation)) {
            part.unreadable = system_error(GetLastError());
            return part;
        }
        if (!present || dacl == nullptr)
            part.writer = log_text::no_access_list;
        else
            part.writer = other_writer(dacl, root);
        return part;
    }
};

}  // namespace

part_reader& system_part_reader() {
    static win32_reader reader;
    return reader;
}

}  // namespace korvan::installer
