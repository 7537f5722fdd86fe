/*
 * Reads the screen's vertical dots per inch, giving 96 when no screen context is obtained or the
 * value is not positive.
 */
#include "installer/window/display.hpp"

#include <windows.h>

namespace korvan::installer::display {

int screen_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace korvan::installer::display
