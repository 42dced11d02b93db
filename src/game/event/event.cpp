// The module `event/event`: the world-boss record and the invasion status.
#include "game/event/event.h"

#include "game/Enum/Cmd.h"
#include "game/SceneMap/worldmap.h"
#include "game/Util.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// Holds the event records in module state that loading resets and unloading drops. Loading also
// ties the invasion status packet to its handler by name. A notice that parses replaces the held
// status, then opens the invasion page if that was asked for, or else refreshes it.
struct EventState {
    std::optional<MonsterEventInfo> boss;
    std::optional<protocol::PersianInvasionStatusNtf> invasion;
    bool openInvasion = false;
};

script::ModuleState<EventState>& state() {
    static auto* s = new script::ModuleState<EventState>();
    return *s;
}

constexpr const char* kStatusHandler = "Event_PersianInvasionStatusNtf";

script::ModuleRegistrar registrar(
    {"event/event",
     {},
     [] {
         state().reset();
         script::Registry::instance().define<qorex::calls::PacketHandler>(
             kStatusHandler, Event_PersianInvasionStatusNtf);
         qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
             PERSIAN_INVASION_STATUS_NTF, kStatusHandler);
     },
     [] { state().drop(); }});

}  // namespace

std::optional<MonsterEventInfo>& g_MonsterEventInfo() {
    return state()->boss;
}

std::optional<protocol::PersianInvasionStatusNtf>& g_PersianInvasionStatusNtf() {
    return state()->invasion;
}

bool& g_isNeedOpenEventPersinMonster() {
    return state()->openInvasion;
}

void Event_PersianInvasionStatusNtf(const std::string& body) {
    protocol::PersianInvasionStatusNtf status;
    // A body that does not parse leaves the held status and the pending open request untouched.
    if (!game::proto::Parse(status, body)) {
        script::log().warn("{}: body is no PersianInvasionStatusNtf, dropped", kStatusHandler);
        return;
    }
    WaitingConnnect_End();
    // Stored before the page calls below, so anything they read through the accessor is the new
    // status.
    state()->invasion = status;
    if (state()->openInvasion) {
        Event_PersianOpen();
    } else {
        Event_PersianRefresh();
    }
    // One request opens the page once; later notices only refresh it until the flag is set again.
    state()->openInvasion = false;
}
