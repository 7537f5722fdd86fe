/*
 * Creates a menu bar from menu_bar, with one popup for each menu.
 */
#include "installer/frame_menu.hpp"

#include <string>

namespace korvan::installer::frame_menu {

HMENU build() {
    HMENU bar = CreateMenu();
    for (const menu& m : menu_bar) {
        HMENU popup = CreatePopupMenu();
        for (const item& i : m.items) {
            // Fixed-size item arrays pad shorter menus with empty entries, which are left out.
            if (i.text.empty()) continue;
            AppendMenuA(popup, MF_STRING, i.id, std::string(i.text).c_str());
        }
        // With MF_POPUP, the popup's handle takes the place of a command id.
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), std::string(m.title).c_str());
    }
    return bar;
}

}  // namespace korvan::installer::frame_menu
