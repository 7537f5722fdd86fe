#pragma once
// A security identifier of the NT authority (SYSTEM, Administrators,
// TrustedInstaller), made with advapi32 as Windows XP has it and freed with
// the object.
#include <windows.h>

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

}  // namespace korvan
