/*
 * Converts text from the system code page to the OEM code page in place on Windows; on other
 * systems it does nothing.
 */
#include "installer/flow_oem.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvan::installer {

void convert_to_oem(std::string& text) {
#ifdef _WIN32
    if (!text.empty()) CharToOemBuffA(text.data(), text.data(), static_cast<DWORD>(text.size()));
#else
    (void)text;
#endif
}

}  // namespace korvan::installer
