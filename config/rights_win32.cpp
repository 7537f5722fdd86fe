// Administrator rights on Windows.
#include <windows.h>

#include "config/nt_sid_win32.hpp"
#include "config/platform.hpp"

namespace korvan::platform {
namespace {

// True only when the account could be read, the local-system SID was built, and the two match; any
// failure counts as not local system.
bool runs_as_local_system(HANDLE token) {
    std::vector<BYTE> account = token_account(token);
    const nt_sid system(1, SECURITY_LOCAL_SYSTEM_RID);
    return !account.empty() && system.get() != nullptr && EqualSid(account.data(), system.get());
}

// Elevated, or on a Windows without elevation (XP refuses the question).
bool elevated_or_without_elevation(HANDLE token) {
    TOKEN_ELEVATION elevation{};
    DWORD n = 0;
    // Any refusal of the question counts as elevated, which leaves the decision to the group
    // check.
    if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &n)) return true;
    return elevation.TokenIsElevated != 0;
}

bool member_of_administrators() {
    const nt_sid administrators(2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS);
    BOOL member = FALSE;
    // A null token makes CheckTokenMembership test the calling thread's own token rather than the
    // one opened above. A failed call counts as not a member.
    return administrators.get() != nullptr && CheckTokenMembership(nullptr, administrators.get(), &member) && member;
}

bool ask_for_rights() {
    HANDLE token = nullptr;
    // Without a token to query, the process counts as having no rights.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    const bool rights =
        runs_as_local_system(token) || (elevated_or_without_elevation(token) && member_of_administrators());
    CloseHandle(token);
    return rights;
}

}  // namespace

bool has_administrator_rights() {
    // Asked once: the first answer holds for the whole run.
    static const bool rights = ask_for_rights();
    return rights;
}

}  // namespace korvan::platform
