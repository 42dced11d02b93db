// Commands from the device layer: the one locked queue that the device thread appends to and the
// frame tick exchanges for an empty one, and the dispatch of each command on the frame thread.
#include "game/Gamelogic/PlatformQueue.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/Gamelogic/Store.h"
#include "game/login/Login/LoginPlatform.h"
#include "game/login/Login/LoginSteps.h"

#include "game/ChatHelper/ChatHelper.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"

#include "engine/Node.h"
#include "game/names/DiamondShop_Names.h"
#include "qorex/CAccountData.h"
#include "qorex/Cjson.h"
#include "qorex/PlatformBridge.h"
#include "script/Log.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <mutex>
#include <vector>

namespace {

// The head-icon page and its waiting image while a picture address is on its way.
constexpr const char* kHeadIconPage = "UI/UI_ChgHeadIcon";
constexpr int kHeadIconWaitingImage = 10086;

// Outside every module's state: the device thread may append while a reload replaces states.
struct CommandQueue {
    std::mutex mutex;
    std::vector<std::string> texts;
};

// The picture address asked of the device, one request at a time, and the own picture's address
// (bare and with its time stamp): nothing of them outlives the login (a reload starts it fresh).
struct PictureState {
    bool addressOnTheWay = false;
    std::string address, addressWithTime;
};

script::ModuleState<PictureState>& pictureState() {
    static auto* s = new script::ModuleState<PictureState>();
    return *s;
}

CommandQueue& queue() {
    static auto* q = new CommandQueue();
    return *q;
}

void onLoginDone() {
    g_isGuestAcc() = false;
    WaitingConnnect_End();
    // The platform account's details are in the device information, read by the login.
    if (g_isLinkAcc()) {
        byname::Login_LinkAcc();
    } else {
        byname::Login_CallBack();
    }
}

// The fetch is over without a download: the head icon page stops waiting and may ask again.
void pictureFetchEnds() {
    g_UrlOntheWay() = false;
    if (engine::Widget* page = UI_GetPageLayerByName(kHeadIconPage)) {
        if (engine::Node* waiting = UI_GetNode(page, kHeadIconWaitingImage)) {
            waiting->setVisible(false);
        }
    }
}

void onPictureAddress(const qorex::Cjson& command) {
    const std::string url = command.GetValueStr("url");
    const qorex::CAccountData* account = GetAccountData();
    const int64_t me = account ? account->GetPlayerUserID() : 0;
    const std::string withTime = url + "|" + std::to_string(GetCurrServerTime());
    // An empty address, the known one, or one the picture cache will not load brings nothing.
    if (url.empty() || url == g_FBiconurl() || !Chat_Helper_MakeIconRequest(me, withTime)) {
        pictureFetchEnds();
        return;
    }
    g_FBiconurl() = url;
    g_FBiconurlWithTS() = withTime;
    Chat_Helper_GetIcon(me, g_FBiconurlWithTS());
}

}  // namespace

void Gamelogic_ResetCommandQueue() {
    pictureState().reset();
    CommandQueue& q = queue();
    std::lock_guard lock(q.mutex);
    q.texts.clear();
}

void Gamelogic_dealCmd(std::string text) {
    CommandQueue& q = queue();
    std::lock_guard lock(q.mutex);
    if (q.texts.size() >= qorex::PlatformBridge::kQueueLimit) {
        script::log().warn("device command dropped: {} wait already", q.texts.size());
        return;
    }
    q.texts.push_back(std::move(text));
}

void Gamelogic_TakeDeviceCommands() {
    qorex::PlatformBridge::GetInstance()->SetCommandSink(Gamelogic_dealCmd);
}

void Gamelogic_HandleQueuedCommands() {
    std::vector<std::string> taken;
    {
        CommandQueue& q = queue();
        std::lock_guard lock(q.mutex);
        if (q.texts.empty()) return;
        taken.swap(q.texts);
    }
    for (const std::string& text : taken) Gamelogic_dealCmdInMainThread(text);
}

void Gamelogic_dealCmdInMainThread(const std::string& text) {
    const std::unique_ptr<qorex::Cjson> command = qorex::Cjson::Create(text);
    if (!command || !command->IsObject()) {
        script::log().warn("device command dropped: not a JSON object ({} bytes)", text.size());
        return;
    }
    const std::string name = command->GetValueStr("cmd");
    if (name == "loginCB") {
        onLoginDone();
    } else if (name == "googlepay") {
        Gamelogic_IapFinishReq(*command);
    } else if (name == "skuDetails") {
        byname::MaiMenuBar_IAPListPrice(*command);
    } else if (name == "fbPicUrl") {
        onPictureAddress(*command);
    } else {
        script::log().warn("device command dropped: no known \"cmd\" ({} bytes)", text.size());
    }
}

std::string& g_FBiconurl() {
    return pictureState()->address;
}
std::string& g_FBiconurlWithTS() {
    return pictureState()->addressWithTime;
}
bool& g_UrlOntheWay() {
    return pictureState()->addressOnTheWay;
}
