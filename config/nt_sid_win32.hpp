#pragma once
// Security identifiers, through advapi32 as Windows XP has it: those of the
// NT authority (SYSTEM, Administrators, TrustedInstaller), and the account a
// token runs as.
#include <windows.h>

#include <vector>

namespace korvan {

class nt_sid {
public:
    nt_sid(BYTE parts, DWORD a, DWORD b = 0, DWORD c = 0, DWORD d = 0, DWORD e = 0, DWORD f = 0) {
        SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
        if (!AllocateAndInitializeSid(&nt, parts, a, b, c, d, e, f, 0, 0, &sid_)) sid_ = nullptr;
    }
    ~nt_sid() {
        if (sid_ != nullptr) FreeSid(sid_);
    }
    nt_sid(const nt_sid&) = delete;
    nt_sid& operator=(const nt_sid&) = delete;
    PSID get() const { return sid_; }  // nullptr when it could not be made

private:
    PSID sid_ = nullptr;
};

// The account the token runs as, its identifier's bytes; empty when the
// token does not tell.
inline std::vector<BYTE> token_account(HANDLE token) {
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD n = 0;
    if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &n)) return {};
    const PSID user = reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid;
    const BYTE* bytes = static_cast<const BYTE*>(user);
    return std::vector<BYTE>(bytes, bytes + GetLengthSid(user));
}

}  // namespace korvan
