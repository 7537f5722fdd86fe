/* The frame's icon, menu bar and commands; shared by velko.rc and the frame. */
#ifndef KORVAN_FRAME_MENU_H
#define KORVAN_FRAME_MENU_H

#define VELKO_ICON 1
#define VELKO_MENU 1

#define CMD_FILE_EXIT 100
#define CMD_EDIT_COPY 200
#define CMD_EDIT_SELECT_ALL 201
#define CMD_VIEW_REFRESH 300
#define CMD_STATE_SHOW 400
#define CMD_WINDOW_MINIMIZE 500
#define CMD_WINDOW_MAXIMIZE 501
#define CMD_WINDOW_RESTORE 502
#define CMD_HELP_ABOUT 600

#endif
