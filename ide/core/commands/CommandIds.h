// The IDE's commands by number: the main window keeps an action for each and the function keys
// name the command they run by it.
#pragma once

namespace ide {

enum CommandId : int {
    ID_WINDOWS_DIALOG = 131,
    ID_COMPILE = 32771,
    ID_TOGGLE_INFORMATION = 32773,
    ID_SHOW_HELP = 32776,
    ID_DEBUG = 32778,
    ID_RUN = 32779,
    ID_GENERATE_EXE = 32780,
    ID_BREAK = 32781,
    ID_STOP = 32782,
    ID_CONTINUE = 32783,
    ID_STEP_INTO = 32784,
    ID_STEP_OVER = 32785,
    ID_STEP_OUT = 32786,
    ID_SHARE = 32787,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_EDIT_CLEAR = 57632,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_FIND = 57636,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_REPEAT = 57640,
    ID_EDIT_REPLACE = 57641,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_WINDOW_NEW = 57648,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_STATUS_BAR = 59393,
};

}  // namespace ide
