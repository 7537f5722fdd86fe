/*
 * Lays out the frame's six menus as constant data, each with up to three items that carry a
 * command id; build turns this data into a Win32 menu bar.
 */
#pragma once
// The frame's menu bar: the menus in order and their commands.
#include <windows.h>

#include <array>
#include <string_view>

namespace korvan::installer::frame_menu {

// Each menu's ids start at its own hundred, and the items that follow count up by one:
// edit_select_all is 201, window_maximize 501, window_restore 502.
enum command : UINT {
    file_exit = 100,
    edit_copy = 200,
    edit_select_all,
    view_status_line = 300,
    state_show = 400,
    window_minimize = 500,
    window_maximize,
    window_restore,
    help_about = 600,
};

struct item {
    std::string_view text;
    command id;
};

struct menu {
    std::string_view title;
    // Three is the longest menu, Window; in the shorter ones the rest stay value-initialized, with
    // empty text.
    std::array<item, 3> items;  // unused entries have an empty text
};

inline constexpr std::array<menu, 6> menu_bar{{
    {"&File", {{{"E&xit", file_exit}}}},
    {"&Edit", {{{"&Copy", edit_copy}, {"Select &All", edit_select_all}}}},
    {"&View", {{{"&Status Line", view_status_line}}}},
    {"&State", {{{"&Show State...", state_show}}}},
    {"&Window", {{{"Mi&nimize", window_minimize}, {"Ma&ximize", window_maximize}, {"&Restore", window_restore}}}},
    {"&Help", {{{"&About Velko...", help_about}}}},
}};

// Each call makes a new menu bar from menu_bar.
HMENU build();

}  // namespace korvan::installer::frame_menu
