// The main city's scene module: defines the names the host and other features call and registers
// the alliance-help answers. The work is in SceneMap/maincity/; the scene's actors belong to the
// native scene; the module keeps only the level signs' parts it found.
#include "game/SceneMap/maincity/maincity.h"

#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

// Binds the module's functions to the typed names in byname, through which other modules reach
// them without linking to this one. The plain calls are defined one by one; the alliance-help
// answers go through a table, because they must also be tied to a network command.
void loadMaincity() {
    // Clears the flags that let the sign and ghost refreshes return early, along with the kept
    // sign nodes, so the first refresh after a load does a full pass instead of trusting earlier
    // results.
    maincity_forgetLevelSigns();
    script::Registry& r = script::Registry::instance();
    r.define(byname::maincity_setCityBuildings, maincity_setCityBuildings);
    r.define(byname::maincity_clickTouchAreaObj, maincity_clickTouchAreaObj);
    r.define(byname::maincity_refreshCityDisplay, maincity_refreshCityDisplay);
    r.define(byname::maincity_delayPlayBuildingFinishEffect,
             maincity_delayPlayBuildingFinishEffect);
    r.define(byname::maincity_SetNationFlagInMainCity, maincity_SetNationFlagInMainCity);
    r.define(byname::maincity_SetToCamera, maincity_SetToCamera);
    r.define(byname::maincity_getMainCityBuildingLvByType, maincity_getMainCityBuildingLvByType);
    r.define(byname::maincity_checkBuildingCanBuildOrLvUp, maincity_checkBuildingCanBuildOrLvUp);
    r.define(byname::maincity_refreshBuildingCanBuild, maincity_refreshBuildingCanBuild);
    r.define(byname::maincity_refreshBuildingLvSignInfo, maincity_refreshBuildingLvSignInfo);
    r.define(byname::maincity_setBuildingShowFreeFinish, maincity_setBuildingShowFreeFinish);
    r.define(byname::maincity_ExcuteForAllianceHelp, maincity_ExcuteForAllianceHelp);
    // The function takes an optional id while callers by name pass a plain int, so the lambda
    // adapts the signature. An id of 0 arrives as a present value of 0, which the function treats
    // like no id.
    r.define(byname::maincity_setlibraryAllianceHelpButtonForResearch,
             [](int researchId) { maincity_setlibraryAllianceHelpButtonForResearch(researchId); });
    r.define(byname::maincity_requestForAllianceHelpList, maincity_requestForAllianceHelpList);
    r.define(byname::maincity_ALLIANCE_OFFER_HELPALL_REQ, maincity_ALLIANCE_OFFER_HELPALL_REQ);
    r.define(byname::maincity_ClearLocalAlliance_HelpInfo, maincity_ClearLocalAlliance_HelpInfo);
    r.define(byname::maincity_setHideTopFLoatLayerWhenBuildMenuDisplay,
             maincity_setHideTopFLoatLayerWhenBuildMenuDisplay);
    r.define(byname::maincity_openSenateUpgradePage, maincity_openSenateUpgradePage);
    r.define(byname::GameLevel_RunScript, GameLevel_RunScript);

    // Ties a command to one name and one function. The same name is used for the definition and
    // for the command's registration, so the two cannot drift apart.
    struct Handler {
        int command;
        const script::Fn<qorex::calls::PacketHandler>* name;
        void (*fn)(const std::string&);
    };
    // A new answer needs one row here, with its command, its name and a function taking the packet
    // body as a string. In the last row the name repeats ALLIANCE while the command does not; both
    // spellings are the declared ones.
    const Handler handlers[] = {
        {ALLIANCE_HELP_NTF, &byname::maincity_ALLIANCE_HELP_NTF, maincity_ALLIANCE_HELP_NTF},
        {ALLIANCE_LIST_HELP_ACK, &byname::maincity_ALLIANCE_LIST_HELP_ACK,
         maincity_ALLIANCE_LIST_HELP_ACK},
        {ALLIANCE_UPDATE_HELP_NTF, &byname::maincity_ALLIANCE_UPDATE_HELP_NTF,
         maincity_ALLIANCE_UPDATE_HELP_NTF},
        {ALLIANCE_DEL_HELP_NTF, &byname::maincity_ALLIANCE_DEL_HELP_NTF,
         maincity_ALLIANCE_DEL_HELP_NTF},
        {ALLIANCE_OFFER_HELPALL_ACK, &byname::maincity_ALLIANCE_OFFER_HELPALL_ACK,
         maincity_ALLIANCE_OFFER_HELPALL_ACK},
        {ALLIANCE_OFFER_HELP_NTF, &byname::maincity_ALLIANCE_ALLIANCE_OFFER_HELP_NTF,
         maincity_ALLIANCE_ALLIANCE_OFFER_HELP_NTF},
    };
    // The name is defined before the command is registered under it, so by the time the callback
    // manager knows the command, its name already leads to a function.
    for (const Handler& h : handlers) {
        r.define(*h.name, h.fn);
        // The manager is handed the name, not the function pointer, so the link from command to
        // function runs through the registry.
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(h.command, *h.name);
    }
}

// A namespace-scope object whose constructor hands over the module's name and load function during
// static initialisation, so no other code has to mention loadMaincity, which is private to this
// file.
script::ModuleRegistrar maincityModule({"SceneMap/maincity", {}, loadMaincity, nullptr});

}  // namespace
