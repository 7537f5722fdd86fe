#pragma once
// The display velko draws on. velko is DPI aware, so what it draws follows
// the display's scale.

namespace korvan::installer::display {

// The display's dots per inch (96 unscaled).
int screen_dpi();

}  // namespace korvan::installer::display
