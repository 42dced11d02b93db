// What the loading module's files share: the module state and the calls into modules that are
// reached by name because their subsystems build them on their own (a name that is not defined
// yet is logged once and does nothing).
#pragma once

#include "script/Registry.h"

#include <string_view>

namespace game::loading {

struct LoadState {
    int currentLoadingType = 0;  // LOADING_BASE_DATA
    int loadStep = 0;
    int loadingMaxStep = 1;
    bool isLoadingFromBaseData = false;
    bool isGuideLoading = false;
    bool hasGuideAction = false;  // the guide page's timeline is in use (m_guideAction)
};

LoadState& loadState();

// Runs the layer function `name` with no arguments, by name.
void callByName(std::string_view name);

// One step of each sequence; each reads and moves the counter itself.
void stepBase(LoadState& s);
void stepWorldMap(LoadState& s);
void stepMainCity(LoadState& s);
void stepLogout(LoadState& s);
void stepBeginMap(LoadState& s);

// The guide animation's timeline on the guide page, or nullptr.
class GuideAnimation {
  public:
    // True while it plays; false without an animation.
    static bool playing();
    static void pauseAt(int frame);
    // Plays frames `from` to `to` (to the end with -1) once.
    static void play(int from, int to);
};

}  // namespace game::loading
