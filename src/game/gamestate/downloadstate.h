// The module `gamestate/downloadstate`: the Download state's update check at the portal
// ("checkversion") with its three roads (bulletin, native downloader, straight on), the bulletin
// page with its count-down and translate toggle, the download size box, and the server's
// numbering of languages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

// Widget tags of the bulletin page "UI/ui_announcement".
enum AnnouncementTag : int {
    kAnnounceTitle = 723,         // title text
    kAnnounceTemplate = 727,      // text template, cloned for the bulletin
    kAnnouncePlainList = 581,     // list of the plain bulletin
    kAnnounceCountdownList = 19,  // list of the bulletin during a count-down
    kAnnounceCountdownBg = 22,    // background image of the count-down
    kAnnounceCountdownCaption = 20,
    kAnnounceCountdownLabel = 21,  // bitmap-font label counting down
    kAnnounceConfirm = 16,         // confirm button
    kAnnounceConfirmCaption = 23,
    kAnnounceHidden = 110,     // hidden button
    kAnnounceTranslate = 7555  // translate button
};

inline constexpr const char* kAnnouncementPage = "UI/ui_announcement";

// The core's entry of the Download state. A given channel id or version code replaces the stored
// one; `nUseLBSDK` given and 0 or more sets the no-native-downloader flag, anything else clears it.
void gamestate_downloadSendRequest(std::optional<int> channelID,
                                   std::optional<std::string> versionCode,
                                   std::optional<int> nUseLBSDK);
void gamestate_showAnnounceMentPage();
void gamestate_downloadShowDownloadSizeMsgBox(int64_t downloadsize);
// The size text of the size box: "1.50K", "3.00M".
std::string gamestate_downloadSizeText(int64_t downloadsize);

int gamestate_getVersionCode();
bool gamestate_checkVersionCodeIsCorrect();
// The server's number of a language code: "en" 1 ... "fa" 19; 1 for any other code.
int gamestate_getServerLangInt(std::string_view lang);

void gamestate_reconnectDownloadServer();
void gamestate_skipDownloadState();
void gamestate_Translate();
void gamestate_EventcheatCode();

// What the last answer left, for the pages and the tests.
struct DownloadView {
    std::string announcement, translated;
    int minVersionCode = 1;
    int status = 0;
    int64_t timeMs = 0;
    int versionCode = 1;
    int channelID = 1;
    bool useLbSdk = false;
    bool maintain = false;
    bool translatedShown = true;
    int cheatNum = 0;
};
const DownloadView& gamestate_downloadView();
// Why the last update check found no portal, while its box waits for the player to retry or
// give up; empty when it answered or is under way.
const std::string& gamestate_downloadPortalFailure();

// Reached by name.
namespace byname {
inline const script::Fn<void(int64_t)> gamestate_downloadShowDownloadSizeMsgBox{
    "gamestate_downloadShowDownloadSizeMsgBox"};
}  // namespace byname
