// The Wine prefix the tests run in, as tests/support/wine-prefix.sh makes
// every prefix of the project: its windows draw with TrueType fonts, and
// their caption buttons with Marlett.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

int CALLBACK add_font_type(const LOGFONTA*, const TEXTMETRICA*, DWORD type, LPARAM types) {
    *reinterpret_cast<DWORD*>(types) |= type;
    return 1;
}

// The font types GDI offers under a face name; 0 when it has none.
DWORD font_types_of(const char* face) {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    DWORD types = 0;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &wanted, add_font_type, reinterpret_cast<LPARAM>(&types), 0);
    ReleaseDC(nullptr, screen);
    return types;
}

TEST(wine_prefix, offers_marlett_and_tahoma_as_truetype_fonts) {
    for (const char* face : {"Marlett", "Tahoma"}) {
        SCOPED_TRACE(face);
        EXPECT_TRUE(font_types_of(face) & TRUETYPE_FONTTYPE);
    }
}

}  // namespace
