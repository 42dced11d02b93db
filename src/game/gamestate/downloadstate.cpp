// The module `gamestate/downloadstate`: update check, bulletin page and download size box.
#include "game/gamestate/downloadstate.h"

#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/LoginAccount_Names.h"
#include "game/names/UserOption_language_Names.h"
#include "qorex/CCountDownLabel.h"
#include "qorex/CGameLogic.h"
#include "qorex/HostCalls.h"
#include "qorex/UIConstants.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Answer values: set back to these at load and at the start of every answer.
struct Answer {
    // Copied from the portal's answer by onCheckVersion; the addresses, ports and versions among
    // them go on to the downloader unchanged.
    std::string announcement, translated, resVersion, keyListMd5;
    std::string url, port, url2, port2, clientNewVersion;
    // With no readable minimum from the portal, a client of version 1 or higher passes the check.
    int minVersionCode = 1;
    // 0 shows the bulletin in the plain list; any other value uses the countdown list, with 1 for
    // a coming shut-down and 2 for a coming opening.
    int status = 0;
    // In milliseconds; the countdown takes whole seconds.
    int64_t timeMs = 0;
};

// Only `answer` is replaced with each answer. The version, channel and SDK choice stay from the
// last request, so a retry can be sent without its caller giving them again.
struct DownloadstateState {
    Answer answer;
    int versionCode = 1;
    int channelID = 1;
    bool useLbSdk = false;
    bool maintain = false;
    // Empty after a request starts; filled only when the check fails.
    std::string portalFailure;
    int cheatNum = 0;
    // The player's choice between translation and original, not to be mixed up with the text
    // `answer.translated`.
    bool translated = true;
    // Storage behind the reference that gamestate_downloadView returns.
    DownloadView view;
};

// Made on first use and never deleted, so it outlives the other statics at exit.
script::ModuleState<DownloadstateState>& downloadstateState() {
    static auto* s = new script::ModuleState<DownloadstateState>();
    return *s;
}

// The position is the number sent to the portal, counted from 1: "en" is 1, "de" is 2, "fa" is 19.
// Reordering or inserting would change the language that the later entries ask for; new ones
// belong at the end.
constexpr std::array<std::string_view, 19> kServerLanguages = {
    "en", "de", "fr", "ru",  "cn", "zh",   "kr", "jp", "sp", "po",
    "it", "nl", "tr", "pls", "id", "thai", "ar", "ro", "fa"};

std::string text(std::string_view key) {
    return GetGameTextChar(key);
}

// A whole number from a portal text; nothing when it is not one.
std::optional<int64_t> number(const std::string& s) {
    // Needed on its own: strtoll stops at once on an empty text, where the end check below would
    // pass and give 0.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // The whole text must be used up, so "12" gives 12 and "12a" gives nothing.
    if (*end != '\0') return std::nullopt;
    return v;
}

void handToDownloader() {
    const Answer& a = downloadstateState()->answer;
    qorex::CGameLogic::GetInstance()->ReceiveResDownloadRequest(
        a.resVersion, a.keyListMd5, a.url, a.port, a.url2, a.port2, a.clientNewVersion);
}

// The road after the bulletin, or without one.
void goOn() {
    // With the SDK the download state is ended directly; otherwise the core gets the addresses and
    // versions of the last answer.
    if (downloadstateState()->useLbSdk) {
        gamestate_skipDownloadState();
    } else {
        handToDownloader();
    }
}

// A client below the portal's minimum version stays here: the player is told why, and the box
// quits. Both roads lead here, with a bulletin (its confirm) and without one.
void tellToUpdate() {
    const DownloadstateState& st = *downloadstateState();
    script::log().warn("download: version {} is below the portal's minimum {}", st.versionCode,
                       st.answer.minVersionCode);
    MessageBox_CreateOneWithHelpShift(
        text("LC_ALERT_Client_update_needed"), text("LC_COMMON_Warning"), text("LC_COMMON_Ok"),
        [](const MessageBoxParam&) { qorex::CGameLogic::GetInstance()->ExitGame(); });
}

void sendCheckVersion();

// Takes the portal's answer along one of four roads: a failure box, the bulletin, the next step,
// or the update notice. With a bulletin the version check waits for onConfirm; without one it is
// made here.
void onCheckVersion(const PortalAnswer& answer) {
    DownloadstateState& st = *downloadstateState();
    // Cleared before the failure check too, so a failed answer leaves no addresses or minimum
    // version of an earlier portal behind.
    st.answer = Answer{};
    // Two kinds of failure: no answer at all, as in "no answer (timeout)", or an answer without
    // JSON, which is reported with its HTTP status.
    if (!answer.answered || !answer.json) {
        st.portalFailure =
            !answer.answered
                ? "no answer" + (answer.error.empty() ? std::string() : " (" + answer.error + ")")
                : "it answered HTTP " + answer.statusText + ", not a version check";
        // Cancel logs out; Ok selects a portal again and repeats the check.
        MessageBox_CreateTwoWithHelpShift(
            text("LC_ALERT_Connect_Error_create_socket_failed"),
            text("LC_COMMON_splash_hint_1_title"), text("LC_COMMON_Cancel"),
            [](const MessageBoxParam&) { byname::Gamelogic_Logout(); }, {}, text("LC_COMMON_Ok"),
            [](const MessageBoxParam&) { gamestate_reconnectDownloadServer(); }, {});
        return;
    }
    const qorex::Cjson& j = *answer.json;
    Answer& a = st.answer;
    a.announcement = j.GetValueStr("bulletin");
    a.translated = j.GetValueStr("translatebul");
    a.resVersion = j.GetValueStr("version");
    a.keyListMd5 = j.GetValueStr("keyListMd5");
    a.url = j.GetValueStr("resDownloadUrl");
    a.port = j.GetValueStr("port");
    a.url2 = j.GetValueStr("resDownloadUrl2");
    a.port2 = j.GetValueStr("port2");
    a.clientNewVersion = j.GetValueStr("clientNewVersion");
    // Numbers arrive as texts. An unreadable one falls back to its default, so "minver" of "abc"
    // counts as 1 and an unreadable "status" as 0.
    a.minVersionCode = static_cast<int>(number(j.GetValueStr("minver")).value_or(1));
    a.status = static_cast<int>(number(j.GetValueStr("status")).value_or(0));
    a.timeMs = number(j.GetValueStr("deltaTime")).value_or(0);
    // Each answer says whether the server is in maintenance; one without "1" ends it.
    st.maintain = j.GetValueStr("maintain") == "1";

    // The bulletin comes before the version check, so a player with an old client still gets to
    // read it.
    if (!a.announcement.empty()) {
        if (st.useLbSdk) {
            gamestate_showAnnounceMentPage();
        } else {
            // Without the SDK the page is not opened here; the core is only told that there is a
            // bulletin to open.
            qorex::CGameLogic::GetInstance()->SetDownloadOpenAnnounceMentPage(true);
        }
        return;
    }
    if (gamestate_checkVersionCodeIsCorrect()) {
        goOn();
        return;
    }
    tellToUpdate();
}

// Builds the request from the kept state, so both the first check and the retry go through here.
void sendCheckVersion() {
    // An old reason must not remain readable while a new check is under way.
    downloadstateState()->portalFailure.clear();
    auto body = qorex::Cjson::Create();
    body->SetValueInt("channelid", downloadstateState()->channelID);
    // The language setting becomes its table number; with no setting, English is sent.
    body->SetValueInt("language", gamestate_getServerLangInt(
                                      byname::userOption_Language_GetLanguage().value_or("en")));
    // True means the request is on its way and onCheckVersion will get the answer. An empty result
    // counts as a refusal.
    if (byname::Login_PortalRequest("checkversion", *body, onCheckVersion).value_or(false)) return;
    // A request that cannot be made (a refused portal address) is a portal without an answer:
    // its box offers the retry at the next portal instead of an empty screen.
    qorex::CGameLogic::GetInstance()->SetDownloadHttpErrorAndRetry();
    PortalAnswer refused;
    refused.error = "the request could not be made";
    onCheckVersion(refused);
}

// The bulletin text, cloned from the template and sized to its text.
engine::WidgetPtr bulletinText(engine::Widget* page, const std::string& content) {
    // Null when the node is missing or is no text, in which case placeBulletin leaves the list as
    // it is.
    auto* tmpl = dynamic_cast<engine::Text*>(UI_GetNode(page, kAnnounceTemplate));
    if (!tmpl) return nullptr;
    auto copy = tmpl->cloneAs<engine::Text>();
    if (!copy) return nullptr;
    copy->setVisible(true);
    copy->setString(content);
    // Measured after the text is set, since the size follows from it; 10 is added to the height,
    // so 340 becomes 350.
    const engine::Size measured = copy->getVirtualRendererSize();
    copy->setContentSize({measured.width, measured.height + 10});
    return copy;
}

// The translation while it is chosen, or the bulletin itself where the portal gives none: the
// player never reads an empty bulletin.
void placeBulletin(engine::Widget* page) {
    const DownloadstateState& st = *downloadstateState();
    const std::string& content = st.translated && !st.answer.translated.empty()
                                     ? st.answer.translated
                                     : st.answer.announcement;
    auto item = bulletinText(page, content);
    if (!item) return;
    // Must pick the same list that gamestate_showAnnounceMentPage leaves visible for this status,
    // or the text would land in a hidden one.
    const int listTag =
        downloadstateState()->answer.status == 0 ? kAnnouncePlainList : kAnnounceCountdownList;
    if (auto* list = UI_GetListView(page, listTag)) {
        // Switching the translation places the text again, so the earlier copy has to go first.
        list->removeAllItems();
        list->pushBackCustomItem(item);
    }
}

// The picture follows the current choice, so call this after `translated` has changed.
void setTranslateImage(engine::Widget* page) {
    if (auto* b = UI_GetButton(page, kAnnounceTranslate)) {
        b->loadTextureNormal(downloadstateState()->translated ? "ui_button_translate_1.png"
                                                              : "ui_button_translate_2.png");
    }
}

void onConfirm() {
    DownloadstateState& st = *downloadstateState();
    // Maintenance is tested first and ends in quitting, so neither the version check nor the
    // download is reached.
    if (st.maintain) {
        script::log().info("download: the server is in maintenance; the application quits");
        qorex::CGameLogic::GetInstance()->ExitGame();
        return;
    }
    UI_ClosePageLayerByName(kAnnouncementPage);
    // The check that onCheckVersion put off when it found a bulletin.
    if (gamestate_checkVersionCodeIsCorrect()) {
        goOn();
    } else {
        tellToUpdate();
    }
}

// Takes a null widget, so callers can pass a lookup straight in. `run` is moved into the listener,
// which keeps it for as long as the listener lives.
void onDownloadTouchEnd(engine::Widget* w, std::function<void()> run) {
    if (!w) return;
    w->addTouchEventListener([run = std::move(run)](engine::Widget*, engine::TouchEventType t) {
        // Only the end of a touch counts; its start, its moves and a cancelled touch do nothing.
        if (t == engine::TouchEventType::Ended) run();
    });
}

void loadDownloadstate() {
    downloadstateState().reset();
    auto& registry = script::Registry::instance();
    // The registered form takes plain values and the function optional ones; the lambda converts
    // between them.
    registry.define(byname::gamestate_downloadSendRequest,
                    [](int channelId, const std::string& versionCode, int useLbSdk) {
                        gamestate_downloadSendRequest(channelId, versionCode, useLbSdk);
                    });
    registry.define(byname::gamestate_showAnnounceMentPage, gamestate_showAnnounceMentPage);
    registry.define(byname::gamestate_downloadShowDownloadSizeMsgBox,
                    gamestate_downloadShowDownloadSizeMsgBox);
}

script::ModuleRegistrar downloadstateModule(
    {"gamestate/downloadstate", {}, loadDownloadstate, nullptr});

}  // namespace

void gamestate_downloadSendRequest(std::optional<int> channelID,
                                   std::optional<std::string> versionCode,
                                   std::optional<int> nUseLBSDK) {
    DownloadstateState& st = *downloadstateState();
    // A channel or version that is not given keeps its earlier value, and so does a version text
    // that is no number.
    if (channelID) st.channelID = *channelID;
    if (versionCode) {
        if (auto v = number(*versionCode)) st.versionCode = static_cast<int>(*v);
    }
    // Zero turns the SDK road on: 0 and above mean yes, a negative or missing value means no.
    // Unlike the channel and the version, a missing value does not keep the earlier choice.
    st.useLbSdk = nUseLBSDK.has_value() && *nUseLBSDK >= 0;
    sendCheckVersion();
}

void gamestate_reconnectDownloadServer() {
    // Selected before sending, so that the repeated check goes to the newly selected portal.
    byname::Login_SelectHttpByLocal();
    sendCheckVersion();
}

void gamestate_skipDownloadState() {
    qorex::CGameLogic::GetInstance()->SetDownloadState(qorex::enDownloadEnd);
}

// Opens the bulletin page, wires its buttons and arranges it by the answer's status. It reads the
// last answer, so onCheckVersion must have run before.
void gamestate_showAnnounceMentPage() {
    DownloadstateState& st = *downloadstateState();
    engine::Widget* page = UI_CreatePageLayerByFileName(kAnnouncementPage, 0, qorex::enZorderPopUp);
    if (!page) {
        handToDownloader();
        return;
    }
    st.cheatNum = 0;
    // The translation choice is not reset here, so the page opens with the one last made.
    setTranslateImage(page);
    onDownloadTouchEnd(UI_GetButton(page, kAnnounceTranslate), gamestate_Translate);
    if (auto* t = UI_GetText(page, kAnnounceTitle)) {
        t->setString(text("LC_ALLIANCE_guild_announcement"));
    }
    if (auto* t = UI_GetText(page, kAnnounceConfirmCaption)) t->setString(text("LC_COMMON_Ok"));
    onDownloadTouchEnd(UI_GetButton(page, kAnnounceHidden), gamestate_EventcheatCode);

    const Answer& a = st.answer;
    engine::Node* bg = UI_GetNode(page, kAnnounceCountdownBg);
    engine::Node* caption = UI_GetNode(page, kAnnounceCountdownCaption);
    auto* label = UI_GetTextBMFont(page, kAnnounceCountdownLabel);
    engine::Node* countList = UI_GetNode(page, kAnnounceCountdownList);
    engine::Node* plainList = UI_GetNode(page, kAnnouncePlainList);
    if (a.status == 0) {
        if (bg && caption && label && countList) {
            bg->setVisible(false);
            caption->setVisible(false);
            label->setVisible(false);
            countList->setVisible(false);
        }
    } else {
        // One pass turns the page over to the countdown: the plain list is hidden and the other
        // four are shown. Widgets the page lacks are skipped.
        for (engine::Node* n :
             {plainList, bg, caption, static_cast<engine::Node*>(label), countList}) {
            if (n) n->setVisible(n != plainList);
        }
        auto* captionText = dynamic_cast<engine::Text*>(caption);
        // Only 1 and 2 set a caption and a colour; another non-zero status keeps those of the
        // page's layout, but still counts down.
        if (a.status == 1) {
            if (captionText) captionText->setString(text("LC_OTHER_Server_shut_time"));
            if (label) label->setColor({0xA2, 0x23, 0x23});
        } else if (a.status == 2) {
            if (captionText) captionText->setString(text("LC_OTHER_Server_open_time"));
            if (label) label->setColor({0x2A, 0x9C, 0x44});
        }
        // The label counts down the time to the server's shut-down or opening, second by second.
        qorex::CCountDownLabel::Start(label, static_cast<double>(a.timeMs / 1000));
    }
    // Also run again by gamestate_Translate, which changes the text but not the arrangement made
    // above.
    placeBulletin(page);

    auto* confirm = UI_GetButton(page, kAnnounceConfirm);
    onDownloadTouchEnd(confirm, onConfirm);
    // The confirm always shows: in maintenance it quits, below the minimum version it tells the
    // player to update, else it goes on.
    if (confirm) confirm->setVisible(true);
}

void gamestate_Translate() {
    DownloadstateState& st = *downloadstateState();
    engine::Widget* page = UI_GetPageLayerByName(kAnnouncementPage);
    // Returns before the switch, so a call without the page does not change the choice.
    if (!page) return;
    st.translated = !st.translated;
    // Both calls read `translated`, so they follow the switch above.
    setTranslateImage(page);
    placeBulletin(page);
}

void gamestate_EventcheatCode() {
    DownloadstateState& st = *downloadstateState();
    ++st.cheatNum;
    if (st.cheatNum < 6) return;
    if (engine::Widget* page = UI_GetPageLayerByName(kAnnouncementPage)) {
        if (auto* confirm = UI_GetButton(page, kAnnounceConfirm)) confirm->setVisible(true);
    }
}

// Sizes in steps of 1024 with two decimals: 512 bytes give "0.50K" and 1572864 give "1.50M". The
// limit is exclusive, so exactly 1048576 bytes still read "1024.00K".
std::string gamestate_downloadSizeText(int64_t downloadsize) {
    const double kb = static_cast<double>(downloadsize) / 1024.0;
    char buf[64];
    if (kb > 1024.0) {
        std::snprintf(buf, sizeof buf, "%.2fM", kb / 1024.0);
    } else {
        std::snprintf(buf, sizeof buf, "%.2fK", kb);
    }
    return buf;
}

// The download waits on the player here: the core gets its go-ahead only from the Ok callback.
void gamestate_downloadShowDownloadSizeMsgBox(int64_t downloadsize) {
    const std::string shown = GameTextStringReplace(text("LC_OTHER_Download_notice"),
                                                    gamestate_downloadSizeText(downloadsize), 1);
    MessageBox_CreateOne(
        shown, text("LC_COMMON_Warning"), text("LC_COMMON_Ok"), [](const MessageBoxParam&) {
            qorex::CGameLogic::GetInstance()->SetDownloadKeyListFileDownloadOK(true);
        });
}

int gamestate_getVersionCode() {
    return downloadstateState()->versionCode;
}

bool gamestate_checkVersionCodeIsCorrect() {
    // The minimum itself passes: version 5 against a minimum of 5 is true, 4 is false.
    return downloadstateState()->versionCode >= downloadstateState()->answer.minVersionCode;
}

int gamestate_getServerLangInt(std::string_view lang) {
    for (size_t i = 0; i < kServerLanguages.size(); ++i) {
        if (kServerLanguages[i] == lang) return static_cast<int>(i) + 1;
    }
    // An unknown language counts as "en", which also has number 1.
    return 1;
}

const std::string& gamestate_downloadPortalFailure() {
    // Refers into the module state, and the next check clears it; copy the text to keep it.
    return downloadstateState()->portalFailure;
}

const DownloadView& gamestate_downloadView() {
    DownloadstateState& st = *downloadstateState();
    // A snapshot rebuilt on each call. The values go in by position, so their order must match the
    // fields of DownloadView; the returned reference shows new values after the next call.
    st.view = DownloadView{st.answer.announcement, st.answer.translated, st.answer.minVersionCode,
                           st.answer.status,       st.answer.timeMs,     st.versionCode,
                           st.channelID,           st.useLbSdk,          st.maintain,
                           st.translated,          st.cheatNum};
    return st.view;
}
