// The menu bar's guide commands, entered by the guide commands' module when it loads.
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_menubar.h"

#include "game/Cinematic/Cinematic_main.h"
#include "game/names/MainMenuBar_Names.h"

// Ties three command numbers to calls made by name into the main menu bar. The step record is
// ignored and each function reports done at once, so a script moves on without waiting; entering
// them again just replaces the table entries.
void Cinematic_AddMenuBarCommands() {
    CinematicFunctionList& table = Cinematic_Function_List();
    table[Cinematic_CMD_HideMainMenuBar] = [](const CinematicStep&) {
        byname::MainMenu_HideMainMenuBar();
        return true;
    };
    table[Cinematic_CMD_ShowMainMenuBar] = [](const CinematicStep&) {
        byname::MainMenu_ShowMainMenuBar();
        return true;
    };
    table[Cinematic_CMD_RecommandTaskIgnoreRunningGuide] = [](const CinematicStep&) {
        byname::MainMenuBar_SetRecommandTaskIgnoreRunningGuide(true);
        return true;
    };
}
