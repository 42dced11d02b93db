// The module `ui/Temple_ChooseGod`: the choose-god list and detail pages, the faith request and
// its answer.
#include "game/ui/temple/Temple_ChooseGod.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Cinematic/Cinematic_func_Begin/Module.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/LoginAccount.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <array>
#include <memory>

namespace {

// Runs the choice of a god from list to server and back. Opening the list fills it with kept rows;
// a tapped picture opens the detail page and records that god as the selection, and a confirmed
// believe sends whatever the selection holds at that moment. The answer then either resumes the
// opening's cinematic or, for a change, clears the talents, closes both pages and logs out. Rows
// and selection share one module state, which the load resets before it defines the names others
// call.
enum : int {
    kBackHolder = 1000,
    kBack = 30,
    kList = 1090,
    kRowTemplate = 2000,
    kPicture = 2001,
    kBelieve = 239,
    kBelieveLabel = 240,
    kInfo = 494,  // the god's icon 495, name 496, epithet 497 and description 499
    kInfoIcon = 495,
    kInfoName = 496,
    kInfoEpithet = 497,
    kInfoDescription = 499,
};
// A god's position here is also its row's index in ChooseGodState::rows, so both arrays must keep
// the same length and order.
constexpr std::array<int, 3> kGodIds = {APOLLO_ID, ARES_ID, ATHENA_ID};

struct ChooseGodState {
    // Written when a detail page is opened and not cleared when it closes, so it keeps naming the
    // god viewed last.
    int currSelGodId = 0;
    // m_tableGodID's rows by position, kept across openings until the logout's clearing.
    std::array<std::shared_ptr<engine::Layout>, 3> rows;
};

script::ModuleState<ChooseGodState>& templeChooseGodState() {
    static auto* s = new script::ModuleState<ChooseGodState>();
    return *s;
}

// Does nothing when the node is not a button or the god has no row, so the picture already on the
// button stays.
void loadPicture(engine::Node* button, int godId) {
    auto* b = dynamic_cast<engine::Button*>(button);
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row = data ? data->GetGameData(DataFileGeekGods, godId) : nullptr;
    if (b && row) b->loadTextures("biggfx/" + row->GetChar("TemplePIC"), "", "");
}

// The detail page's button label and info panel: the god's icon, name and epithet from its row,
// and the words the opening's god choice gives it.
void showGodInfo(engine::Widget* page, int godId) {
    // Set ahead of the row and panel check, so the button has its label even when the god's texts
    // cannot be filled in.
    UI_SetTextByTag(UI_GetNode(page, kBelieve), kBelieveLabel,
                    GetGameTextChar("LC_TEMPLE_Believe"));
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row = data ? data->GetGameData(DataFileGeekGods, godId) : nullptr;
    engine::Node* info = UI_GetNode(page, kInfo);
    if (!row || !info) return;
    if (engine::ImageView* icon = UI_GetImageView(info, kInfoIcon))
        icon->loadTexture(row->GetChar("Icon"), engine::TextureResType::Plist);
    UI_SetTextByTag(info, kInfoName, GetGameTextChar(row->GetChar("Name")));
    UI_SetTextByTag(info, kInfoEpithet, GetGameTextChar(row->GetChar("STR_LC_D")));
    // The key is built from the id: god 2 would read "LC_TUT_God_2". A new god needs a text under
    // such a key.
    UI_SetTextByTag(info, kInfoDescription, GetGameTextChar("LC_TUT_God_" + std::to_string(godId)));
}

void loadTempleChooseGod() {
    templeChooseGodState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::Temple_ChooseGod_OpenGodPage, Temple_ChooseGod_OpenGodPage);
    r.define(byname::Temple_ChooseGod_PerClear, Temple_ChooseGod_PerClear);
    r.define(byname::Temple_ClearTalentsInfo, Temple_ClearTalentsInfo);
    r.define(byname::Temple_ChooseGod_OnGodBelieveAck, Temple_ChooseGod_OnGodBelieveAck);
    // The answer is routed by name, so that name is defined above, before it is registered here.
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        SET_FAITH_ACK, byname::Temple_ChooseGod_OnGodBelieveAck);
}

script::ModuleRegistrar templeChooseGodModule({"ui/Temple_ChooseGod", {}, loadTempleChooseGod, [] {
                                                   templeChooseGodState().drop();
                                               }});

}  // namespace

void Temple_ChooseGod_OpenGodPage() {
    engine::Widget* p = UI_CreatePageLayerByFileName(kTempleChooseGodPage);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kBackHolder), kBack),
                 [](engine::Widget*) { Temple_ChooseGod_Close(); });
    engine::ListView* list = UI_GetListView(p, kList);
    const engine::Layout* model = UI_GetLayout(p, kRowTemplate);
    if (!list || !model) return;
    auto& rows = templeChooseGodState()->rows;
    for (size_t i = 0; i < kGodIds.size(); ++i) {
        // A row is cloned and given its tap handler only once; later openings reuse it. A failed
        // clone leaves the slot empty, is skipped, and is tried again at the next opening.
        if (!rows[i]) {
            rows[i] = UI_GetCloneLayout(model);
            if (!rows[i]) continue;
            rows[i]->setVisible(true);
            UI_OnRelease(UI_GetNode(rows[i].get(), kPicture), [](engine::Widget* sender) {
                // The handler captures nothing and reads the god id from the tapped picture's
                // name, which the code below writes. The detail page's range check rejects a
                // number that is no god.
                Temple_ChooseGod_OpenGodDetail(ToNumber(sender ? sender->getName() : ""));
            });
        }
        engine::Node* picture = UI_GetNode(rows[i].get(), kPicture);
        loadPicture(picture, kGodIds[i]);
        if (picture) picture->setName(std::to_string(kGodIds[i]));
        // A kept row may still hang in the list of an earlier opening. It must leave that parent
        // before it is pushed into the new list.
        if (rows[i]->getParent()) rows[i]->removeFromParent();
        list->pushBackCustomItem(rows[i]);
    }
}

void Temple_ChooseGod_OpenGodDetail(int godId) {
    // Both bounds are exclusive: GOD_ID_BEGIN and GOD_ID_END are markers, not gods. A rejected id
    // leaves the earlier selection and page untouched.
    if (godId <= GOD_ID_BEGIN || godId >= GOD_ID_END) return;
    templeChooseGodState()->currSelGodId = godId;
    // An open detail page is closed first, so the new one starts from its file and not from
    // another god's contents.
    UI_ClosePageLayerByName(kTempleGodDetailPage);
    engine::Widget* p = UI_CreatePageLayerByFileName(kTempleGodDetailPage);
    if (!p) return;
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kBackHolder), kBack),
                 [](engine::Widget*) { Temple_ChooseGod_GodDetailClose(); });
    engine::Node* picture = UI_GetNode(p, kPicture);
    loadPicture(picture, godId);
    UI_OnRelease(picture, [](engine::Widget*) { Temple_ChooseGod_GodDetailClose(); });
    showGodInfo(p, godId);
    UI_OnRelease(UI_GetNode(p, kBelieve), [](engine::Widget*) { Temple_ChooseGod_EventBelieve(); });
}

void Temple_ChooseGod_EventBelieve() {
    // Only the Ok button carries a callback, so cancelling sends nothing and keeps the detail page
    // open.
    MessageBox_CreateTwo(GetGameTextChar("LC_POPBOX_Confirm_Cancel"),
                         GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_COMMON_Cancel"),
                         {}, {}, GetGameTextChar("LC_COMMON_Ok"),
                         [](const MessageBoxParam&) { Temple_ChooseGod_SendBelieve(); }, {});
}

void Temple_ChooseGod_SendBelieve() {
    // The god is read when Ok is pressed, not when the box was opened, and is checked again
    // because the selection may never have been set.
    const int god = templeChooseGodState()->currSelGodId;
    if (god <= GOD_ID_BEGIN || god >= GOD_ID_END) return;
    protocol::FaithInfoReq req;
    req.set_id(god);
    Packet_Full(SET_FAITH_REQ, req);
}

int Temple_ChooseGod_GetSelectedGod() {
    return templeChooseGodState()->currSelGodId;
}

void Temple_ChooseGod_OnGodBelieveAck(const std::string& body) {
    // The waiting page ends before the body is parsed, so a malformed answer cannot leave the
    // player stuck behind it.
    WaitingConnnect_End();
    protocol::FaithInfoNtf ntf;
    if (!game::proto::Parse(ntf, body)) {
        script::log().warn("SET_FAITH_ACK: body is not a FaithInfoNtf");
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    account->SetIntParam("GodID", ntf.id());
    // The flag is only ever lowered here: an answer with id 0 leaves it as it was.
    if (ntf.id() > 0) m_isNewBie() = false;
    if (ntf.operate() == FIRST_SET_FAITH) {
        // A first choice stops here: no page is closed and no logout follows, and the cinematic
        // takes over.
        byname::Cinematic_SelectGod_Recv();
        return;
    }
    // A change of god: the next login loads the account afresh. Nothing is asked or opened once
    // the logout has begun, so no answer of this login can reach the next one.
    Temple_ClearTalentsInfo();
    Temple_ChooseGod_Close();
    Gamelogic_Logout();
}

void Temple_ChooseGod_Close() {
    UI_ClosePageLayerByName(kTempleChooseGodPage);
    UI_ClosePageLayerByName(kTempleGodDetailPage);
    Script_gc();
}

void Temple_ChooseGod_GodDetailClose() {
    UI_ClosePageLayerByName(kTempleGodDetailPage);
    Script_gc();
}

void Temple_ChooseGod_PerClear() {
    // Taken by reference so that the reset empties the slot itself. Each row is detached first,
    // since a list still holding it would keep it alive; the next opening then clones anew.
    for (auto& row : templeChooseGodState()->rows) {
        if (row && row->getParent()) row->removeFromParent();
        row.reset();
    }
}

int Temple_ChooseGod_CachedRows() {
    int n = 0;
    for (const auto& row : templeChooseGodState()->rows) n += row != nullptr;
    return n;
}

void Temple_ClearTalentsInfo() {
    if (qorex::CAccountData* account = GetAccountData())
        account->GetTalentInfo()->ClearTalentsInfo();
}
