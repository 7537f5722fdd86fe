// What Explorer shows of the built velko.exe and quorvel.exe: their version
// resources, read back as Windows reads them, and the frames of their icons.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "ui_driver.hpp"

namespace {

namespace ui = korvan::testing::ui;

// One built program's path and the strings its version resource must hold.
struct program {
    const char* path;
    std::wstring product, description, internal_name, file_name;
};

// Each test loops over both entries and tags its failures with the path through SCOPED_TRACE.
const program programs[] = {
    {VELKO_EXE, L"Velko", L"Installazione di Velko per SAS 9.1", L"velko", L"velko.exe"},
    {QUORVEL_EXE, L"Brindole", L"Configurazione di Brindole per SAS 9", L"quorvel", L"quorvel.exe"},
};

// The same in both programs.
const std::wstring company = L"Korvan";
const std::wstring copyright = L"Copyright \u00A9 2026 Korvan";

// Widens each char to one wchar_t, which is how the version macro is compared with the resource's
// wide strings.
std::wstring wide(const std::string& text) { return {text.begin(), text.end()}; }

// Holds a copy of a file's whole version resource and answers queries into it through
// VerQueryValueW.
class version_resource {
public:
    explicit version_resource(const std::string& path) {
        // A size of 0 means the file has no version resource or cannot be read.
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
        bytes_.resize(size);
        // On any failure the buffer is emptied, so found() is false and the test stops at its
        // ASSERT.
        if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, bytes_.data())) bytes_.clear();
    }
    bool found() const { return !bytes_.empty(); }
    // A value of the Italian block; empty when there is none.
    std::wstring text(const wchar_t* name) const {
        // The block key is language 0410 followed by code page 04E4, which is 1252 in hex. This is
        // the same pair the Translation value must hold.
        const std::wstring key = std::wstring(L"\\StringFileInfo\\041004E4\\") + name;
        void* value = nullptr;
        UINT length = 0;
        // A value that is missing or of length 0 comes back as an empty string, so a missing field
        // fails EXPECT_EQ as a plain mismatch.
        if (!VerQueryValueW(bytes_.data(), key.c_str(), &value, &length) || length == 0) return {};
        return static_cast<const wchar_t*>(value);
    }
    // The language and code page of the translation the block stands for.
    std::vector<WORD> translation() const { return words(L"\\VarFileInfo\\Translation"); }
    // The root key "\\" gives the fixed-size block. The pointer points into bytes_ and is valid
    // only while this object lives.
    const VS_FIXEDFILEINFO* fixed() const {
        void* value = nullptr;
        UINT length = 0;
        return VerQueryValueW(bytes_.data(), L"\\", &value, &length) ? static_cast<VS_FIXEDFILEINFO*>(value) : nullptr;
    }

private:
    std::vector<WORD> words(const wchar_t* key) const {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(bytes_.data(), key, &value, &length)) return {};
        const auto* first = static_cast<const WORD*>(value);
        // For this binary value the length is in bytes, so it is divided by sizeof(WORD). For
        // example, one language and code-page pair is 4 bytes, which gives two words.
        return {first, first + length / sizeof(WORD)};
    }
    std::vector<char> bytes_;
};

TEST(program_identity, version_resource_names_the_program_in_italian) {
    for (const program& p : programs) {
        SCOPED_TRACE(p.path);
        const version_resource version(ui::windows_path(p.path));
        ASSERT_TRUE(version.found());
        // Exactly one pair, language then code page, so a second translation would also fail.
        EXPECT_EQ(version.translation(), (std::vector<WORD>{0x0410, 1252}));
        EXPECT_EQ(version.text(L"CompanyName"), company);
        EXPECT_EQ(version.text(L"LegalCopyright"), copyright);
        EXPECT_EQ(version.text(L"ProductName"), p.product);
        EXPECT_EQ(version.text(L"FileDescription"), p.description);
        EXPECT_EQ(version.text(L"InternalName"), p.internal_name);
        EXPECT_EQ(version.text(L"OriginalFilename"), p.file_name);
        EXPECT_EQ(version.text(L"FileVersion"), wide(KORVAN_VERSION));
        EXPECT_EQ(version.text(L"ProductVersion"), wide(KORVAN_VERSION));
        const VS_FIXEDFILEINFO* fixed = version.fixed();
        ASSERT_NE(fixed, nullptr);
        // Rebuilds "a.b.c" from the fixed block. For example, MS 0x00010002 and LS 0x00030000 give
        // "1.2.3", and the fourth number must be 0.
        const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                    std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                    std::to_string(HIWORD(fixed->dwFileVersionLS));
        EXPECT_EQ(numbers, KORVAN_VERSION);
        EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 0);
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

        // The resource itself is filed under Italian, as its block is.
        const HMODULE module = LoadLibraryExA(ui::windows_path(p.path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        // This looks up the language the resource is filed under, which is separate from the block
        // key checked above.
        EXPECT_NE(FindResourceExA(module, RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO),
                                  MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN)),
                  nullptr);
        FreeLibrary(module);
    }
}

#pragma pack(push, 2)
// An entry of an icon group resource.
struct icon_group_entry {
    // One entry of the group's table. Packing to 2 makes it 14 bytes, as the entries lie in the
    // resource.
    BYTE width, height, colours, reserved;
    WORD planes, bit_count;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Icon 1's frames: their sizes, and whether each is PNG-compressed.
struct icon_frame {
    int size;
    bool png;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of frames.
    bool operator==(const icon_frame&) const = default;
};

// gtest calls this to print frames in failure messages, for example "256 png".
void PrintTo(const icon_frame& frame, std::ostream* out) { *out << frame.size << (frame.png ? " png" : " bitmap"); }

std::vector<icon_frame> icon_frames(const std::string& path) {
    std::vector<icon_frame> frames;
    const HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // A file that cannot be loaded gives no frames, so the comparison with the expected list
    // fails.
    if (module == nullptr) return frames;
    // The returned bytes stay valid only while the module is loaded, so FreeLibrary comes after
    // every frame is read.
    auto resource_bytes = [&](LPCSTR type, int id) -> const BYTE* {
        const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
        return found ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
    };
    if (const BYTE* group = resource_bytes(RT_GROUP_ICON, 1)) {
        WORD count = 0;
        // The group header is 6 bytes: reserved, type, then the count at offset 4.
        std::memcpy(&count, group + 4, sizeof count);
        for (WORD i = 0; i < count; ++i) {
            icon_group_entry entry{};
            // Entries follow the header at 14 bytes each. For example, entry 2 starts at 6 + 2*14
            // = 34.
            std::memcpy(&entry, group + 6 + i * sizeof entry, sizeof entry);
            const BYTE* image = resource_bytes(RT_ICON, entry.id);
            // A frame is counted as PNG only when its data starts with the 8-byte PNG signature; a
            // missing image counts as a bitmap.
            const bool png = image != nullptr && std::memcmp(image, "\x89PNG\r\n\x1a\n", 8) == 0;
            // A width byte of 0 stands for 256 in an icon entry.
            frames.push_back({entry.width == 0 ? 256 : entry.width, png});
        }
    }
    FreeLibrary(module);
    return frames;
}

TEST(program_identity, icon_has_small_bitmaps_and_a_large_png_frame) {
    // Listed in the order of the group's entries, which the comparison requires.
    const std::vector<icon_frame> expected = {{16, false}, {24, false}, {32, false}, {48, false}, {256, true}};
    for (const program& p : programs) {
        SCOPED_TRACE(p.path);
        EXPECT_EQ(icon_frames(ui::windows_path(p.path)), expected);
    }
}

}  // namespace
