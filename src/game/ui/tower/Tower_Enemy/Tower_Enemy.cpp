// The module `ui/Tower_Enemy`: the watchtower's warnings, alarm flags, alarm overlay and
// threshold.
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "game/ui/tower/Tower_Enemy/RallyInfo.h"
#include "game/ui/tower/Tower_Enemy/TowerPages.h"

#include "engine/ImageView.h"
#include "engine/Timeline.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <charconv>

namespace {

// Keeps the current warnings and derives the alarm from them. A server notice changes the vector,
// which is then sorted, reduced to the red and blue flags and shown on the list and detail pages
// if they are open. The overlay is a separate step: Tower_Enemy_UpdateShowWarning reads the flags
// and opens, colours or closes it. The threshold goes out with Tower_Enemy_SendWarningCnt and is
// stored when the server answers.
struct TowerState {
    // Holds at most one entry per march id, in the order set by sortWarnings. References into it
    // do not survive the next notice.
    std::vector<protocol::WarningInfo> warnings;
    // Worked out from the warnings by Tower_Enemy_UpdateWarningFlag, though red can also be set
    // directly.
    bool red = false, blue = false;
    bool overlayOpen = false;  // this module opened the overlay
};

script::ModuleState<TowerState>& towerEnemyState() {
    static auto* s = new script::ModuleState<TowerState>();
    return *s;
}

void loadTowerEnemy() {
    // Emptied before the handlers are registered, so the first notice meets an empty list.
    towerEnemyState().reset();
    TowerPages_Load();
    RallyInfo_Load();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Tower_Enemy_UpdateShowWarning, Tower_Enemy_UpdateShowWarning);
    r.define(byname::Tower_Enemy_IsShowRedWarning, Tower_Enemy_IsShowRedWarning);
    r.define(byname::Tower_Enemy_IsShowBlueWarning, Tower_Enemy_IsShowBlueWarning);
    r.define(byname::Tower_Enemy_PerClear, Tower_Enemy_PerClear);
    r.define(byname::Tower_Enemy_UpdateDataByMarchID, Tower_Enemy_UpdateDataByMarchID);
    r.define(byname::Tower_Enemy_OnWarningNtf, Tower_Enemy_OnWarningNtf);
    r.define(byname::Tower_Enemy_OnWaringCntAck, Tower_Enemy_OnWaringCntAck);
    if (qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance()) {
        callbacks->RegisterScriptFunc(TOWER_INFO, byname::Tower_Enemy_OnWarningNtf);
        callbacks->RegisterScriptFunc(SET_WARNING_CNT_ACK, byname::Tower_Enemy_OnWaringCntAck);
    }
}

script::ModuleRegistrar towerEnemyModule({"ui/Tower_Enemy", {}, loadTowerEnemy, [] {
                                              towerEnemyState().drop();
                                              TowerPages_Drop();
                                          }});

// Does nothing when the id is not in the list, so a deletion notice may name unknown marches.
void removeWarning(int marchId) {
    std::vector<protocol::WarningInfo>& list = towerEnemyState()->warnings;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [marchId](const auto& w) { return w.marchid() == marchId; }),
               list.end());
}

void sortWarnings() {
    std::stable_sort(towerEnemyState()->warnings.begin(), towerEnemyState()->warnings.end(),
                     [](const protocol::WarningInfo& a, const protocol::WarningInfo& b) {
                         // Without this test a progend of 0 would sort as the earliest. Ends of 0,
                         // 5000 and 3000 come out as 3000, 5000, 0; equal ends go by march id. The
                         // order matters beyond looks, because the list page and the flags use
                         // just the first kTowerWarningLenMax entries.
                         const bool aKnown = a.progend() > 0, bKnown = b.progend() > 0;
                         if (aKnown != bKnown) return aKnown;
                         if (a.progend() != b.progend()) return a.progend() < b.progend();
                         return a.marchid() < b.marchid();
                     });
}

}  // namespace

// A body that does not parse leaves the warnings, flags and pages as they were.
void Tower_Enemy_OnWarningNtf(const std::string& body) {
    protocol::TowerList list;
    if (!game::proto::Parse(list, body)) {
        script::log().warn("TOWER_INFO: body does not parse ({} bytes)", body.size());
        return;
    }
    if (list.operatetype() == 2) {
        // A deletion notice names the warnings that are over; the others stay.
        for (const protocol::WarningInfo& gone : list.warninglist()) removeWarning(gone.marchid());
    } else {
        // Any other operation type carries the full set, so warnings it does not name are gone.
        towerEnemyState()->warnings.clear();
        for (const protocol::WarningInfo& warning : list.warninglist()) {
            // The list was just cleared, so this matters when one notice names a march twice: the
            // later entry wins.
            removeWarning(warning.marchid());
            towerEnemyState()->warnings.push_back(warning);
        }
    }
    sortWarnings();
    // Runs after the sort, because it looks at the first entries only.
    Tower_Enemy_UpdateWarningFlag();
    Tower_Enemy_RefreshList();
    Tower_Enemy_RefreshDetail();
}

void Tower_Enemy_OnWaringCntAck(const std::string& body) {
    protocol::SetWarningCntAck ack;
    if (!game::proto::Parse(ack, body)) {
        script::log().warn("SET_WARNING_CNT_ACK: body does not parse ({} bytes)", body.size());
        return;
    }
    // Stored before the refresh, which reads the threshold back from the account. With the list
    // page closed, the value is still kept.
    if (qorex::CAccountData* account = qorex::CAccountData::GetInstance())
        account->SetInt64Param("TowerWaringArmyCnt", ack.armycnt());
    Tower_Enemy_RefreshList();
}

void Tower_Enemy_UpdateWarningFlag() {
    TowerState& s = *towerEnemyState();
    s.red = s.blue = false;
    // The same limit as the list page, so a warning too far down to get a row raises no alarm.
    const size_t n = std::min<size_t>(s.warnings.size(), kTowerWarningLenMax);
    for (size_t i = 0; i < n && !(s.red && s.blue); ++i) {
        const int type = s.warnings[i].type();
        // A range test that relies on the enum's order: a type inserted between these two would
        // raise the red alarm as well.
        if (type >= WARNING_TYPE_COLLISION && type <= WARNING_TYPE_BE_SCOUT) s.red = true;
        if (type == WARNING_TYPE_BE_REINFORCE || type == WARNING_TYPE_BE_SENDRES) s.blue = true;
    }
}

// Brings the overlay in line with the flags and can be called repeatedly. It does not recompute
// the flags.
void Tower_Enemy_UpdateShowWarning() {
    TowerState& s = *towerEnemyState();
    if (!s.red && !s.blue) {
        if (s.overlayOpen && UI_HasPageLayer(kTowerWarningPage))
            UI_ClosePageLayerByName(kTowerWarningPage);
        s.overlayOpen = false;
        return;
    }
    bool opened = false;
    engine::Widget* page = UI_GetPageLayerByName(kTowerWarningPage);
    if (!page) {
        page = UI_CreatePageLayerByFileName(kTowerWarningPage, 0, enZorderWarning);
        opened = page != nullptr;
    }
    if (!page) return;
    s.overlayOpen = true;
    // Red wins when both flags are set.
    if (engine::ImageView* image = UI_GetImageView(page, kTowerWarningImage))
        image->setColor(s.red ? engine::Color3B{0xEC, 0x00, 0x00}
                              : engine::Color3B{0x00, 0x85, 0xEC});
    // The looping animation starts only with a new page, so a repeated call changes the colour
    // without jumping back to frame 0.
    if (opened) {
        if (engine::Timeline* timeline = game::util::pageTimeline(page))
            timeline->gotoFrameAndPlay(0, true);
    }
}

bool Tower_Enemy_IsShowRedWarning() {
    return towerEnemyState()->red;
}

bool Tower_Enemy_IsShowBlueWarning() {
    return towerEnemyState()->blue;
}

// Holds until Tower_Enemy_UpdateWarningFlag next recomputes it; the overlay follows at the next
// Tower_Enemy_UpdateShowWarning.
void Tower_Enemy_SetShowRedWarning(bool on) {
    towerEnemyState()->red = on;
}

const std::vector<protocol::WarningInfo>& Tower_Enemy_GetWarnings() {
    return towerEnemyState()->warnings;
}

// The pointer leads into the vector, so use it at once and do not keep it across a notice or a
// sort. Null means no such march.
const protocol::WarningInfo* Tower_Enemy_GetTowerDataByID(int marchId) {
    for (const protocol::WarningInfo& warning : towerEnemyState()->warnings)
        if (warning.marchid() == marchId) return &warning;
    return nullptr;
}

bool Tower_Enemy_UpdateDataByMarchID(int marchId, int64_t progEnd) {
    for (protocol::WarningInfo& warning : towerEnemyState()->warnings) {
        if (warning.marchid() != marchId) continue;
        warning.set_progend(progEnd);
        // Sorting moves the elements under the loop and the reference, so the function must return
        // straight after it. The flags and pages are not updated here.
        sortWarnings();
        return true;
    }
    return false;
}

bool Tower_Enemy_SendWarningCnt(std::string_view text) {
    int64_t count = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text has to be used up: "12a" stops at the a and fails. "-3" parses but is
    // negative, "+5" is not accepted by from_chars, and a number too big for int64_t gives an
    // error. 0 passes.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || count < 0) {
        script::log().info("watchtower threshold '{}' is no whole number >= 0", text);
        TipsManager_ShowTips(GetGameTextChar("LC_TIPS_TOWER_SETTING_INVALID"));
        return false;
    }
    protocol::SetWarningCntReq request;
    request.set_armycnt(count);
    Packet_Full(SET_WARNING_CNT_REQ, request);
    return true;
}

void Tower_Enemy_PerClear() {
    // The logout closes the map, bar and UI layers, not the warning layer.
    if (UI_HasPageLayer(kTowerWarningPage)) UI_ClosePageLayerByName(kTowerWarningPage);
    // With the overlay gone, the next Tower_Enemy_UpdateShowWarning has nothing of its own to
    // close.
    towerEnemyState()->overlayOpen = false;
    TowerPages_ReleaseRows();
}
