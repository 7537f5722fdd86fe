/*
 * Converts text to the OEM code page through CharToOemBuffA.
 */
#include <windows.h>

#include "installer/dialogue/oem_text.hpp"

namespace korvan::installer {

void convert_to_oem(std::string& text) {
    // Converts in place with the same length; empty text is skipped.
    if (!text.empty()) CharToOemBuffA(text.data(), text.data(), static_cast<DWORD>(text.size()));
}

}  // namespace korvan::installer
