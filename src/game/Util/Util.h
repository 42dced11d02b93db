// Shared helpers that every feature calls for its plainest needs: sending requests, the account
// data and the server clock, schedules, localised texts and their placeholders, display formats,
// value conversions, diamond prices, the waiting page, small game-state queries and effects, the
// reports and store calls to the device layer, item icons and the shortage boxes. They sit
// straight on the native core; apart from the waiting page, the icon template and a few cached
// values they keep no state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace google::protobuf {
class MessageLite;
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf
namespace protocol {
class IAPPackageInfo;
}
namespace qorex {
class CAccountData;
class CBaseActor;
class CDataRow;
}  // namespace qorex
namespace engine {
class Node;
class Widget;
}  // namespace engine

// ---------------------------------------------------------------------------------------------
// Sending requests

// Serialises the message (partially: unset required fields are no error) and hands command,
// bytes and length to the connection. A message with no field set goes out with length 0.
void Packet_Full(int command, const google::protobuf::MessageLite& message);
// A request without a body: length 0.
void Packet_Cmd(int command);

// ---------------------------------------------------------------------------------------------
// Account data, server time

qorex::CAccountData* GetAccountData();
// Milliseconds of server time.
int64_t GetCurrServerTime();

// ---------------------------------------------------------------------------------------------
// Scheduling

// Called with the seconds elapsed since its previous call.
using ScheduleFunc = std::function<void(double elapsed)>;

// Calls `fn` every `interval` seconds, the first time one interval from now. Without a repeat
// count it runs until removed; a count r >= 0 gives r + 1 calls, after which the schedule is
// gone. Returns the schedule's id, or 0 when nothing was scheduled (no function, or an interval
// that is negative or not a number).
int64_t AddSchedule(ScheduleFunc fn, double interval, std::optional<int> repeat = std::nullopt);
// Removes a schedule; 0 or an id that has run out is ignored.
void RemoveSchedule(int64_t id);

// ---------------------------------------------------------------------------------------------
// Texts

// The localised text of a key; the empty text for a key the table lacks.
std::string GetGameTextChar(std::string_view key);

// A whole number without a decimal point, anything else with up to 14 significant digits.
std::string Util_NumberText(double number);

// A value put into a text: a text as it is, or a number in its text form.
class TextValue {
  public:
    TextValue(std::string_view text) : text_(text) {}  // NOLINT: texts pass as they are
    TextValue(const char* text) : text_(text ? text : "") {}
    TextValue(const std::string& text) : text_(text) {}
    template <class N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>, int> = 0>
    TextValue(N number) : text_(std::to_string(number)) {}  // NOLINT
    template <class N, std::enable_if_t<std::is_floating_point_v<N>, int> = 0>
    TextValue(N number) : text_(Util_NumberText(static_cast<double>(number))) {}  // NOLINT

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// `text` with every "[p<index>]" replaced by the value, inserted literally. A text without that
// placeholder comes back unchanged.
std::string GameTextStringReplace(std::string_view text, const TextValue& value, int index);
// Replaces [p1], [p2], ... by the values in order, each step on the result of the one before.
std::string GameTextStringReplaceTab(std::string_view text, const std::vector<TextValue>& values);
// The kingdom's name as shown: LC_COMMON_NationTitle with " #<id>" for its first placeholder.
std::string Util_GetClientDisplayServerName(int serverId);
// The text cut to the number of UTF-8 characters that the language and kind of display allow.
// An absent language or kind gives the text unchanged.
std::string ShortenStringByLanguage(std::string_view text, std::optional<std::string_view> language,
                                    std::optional<int> kind);
// The same with the language in use.
std::string ShortenStringByClientLanguage(std::string_view text, std::optional<int> kind);

// ---------------------------------------------------------------------------------------------
// Number and time formats

// An amount as shown: the short form (K, M, B) with `shortened`, else the full form.
std::string GetFormatNumberString(double number, bool shortened = false);
// A duration in seconds as shown.
std::string GetFormatTimeString(double seconds);
// A moment (seconds since the epoch) to the minute, the date's parts joined by `separator`.
std::string GetFormatTimeYMDHMString(double seconds, std::string_view separator);
// How long ago a server time in milliseconds was: minutes (at least 1), hours or days.
std::string Util_GetTimeAgoStr(int64_t serverTimeMs);

// ---------------------------------------------------------------------------------------------
// Values

// A decimal text read as a number (sign, fraction, exponent, surrounding blanks); 0 for the
// empty text, a text that is no number, and nothing. A number passes through.
double ToNumber(std::string_view text);
double ToNumber(double number);
double ToNumber(std::nullopt_t);
// Rounded to `decimals` places, halves up (toward +infinity); absent arguments give 0.
double QXRounding(std::optional<double> number, std::optional<int> decimals);
// The whole part, cut toward zero (saturated to the 64-bit range, 0 for not-a-number).
int64_t GetIntPartOfNumber(double number);
// A factor the server sends as a float, in millionths: 1.15f (1.14999997...) gives 1,150,000
// and 1.0125 gives 1,012,500. Nothing for NaN, an infinity or a factor beyond ±1,000,000.
std::optional<int64_t> Util_FactorMillionths(double factor);
// floor(value × millionths ÷ 1,000,000) without overflow, clamped to the 64-bit range.
int64_t Util_ScaleByMillionths(int64_t value, int64_t millionths);
// True when the two differ by less than 0.0001.
bool Is_Equal(double a, double b);
// The pieces between the occurrences of `separator`; the empty text or separator give none.
std::vector<std::string> StringSplite(std::string_view text, std::string_view separator);
// The text with every white-space character removed.
std::string Util_Trim(std::string_view text);
// True when a dotted version is lower than or equal to the client's own version; false for a
// version of another number of parts.
bool CompareVersion(std::string_view version);

// ---------------------------------------------------------------------------------------------
// Memory

// A full collection of what nothing refers to. The layer holds no garbage-collected objects, so
// this leaves every live state untouched.
void Script_gc();
// The same, then one log line with the memory in use.
void Util_GCScriptMemory();

// ---------------------------------------------------------------------------------------------
// Diamond prices

inline constexpr int g_Util_TimeCostDiamondMaxID = 30;
inline constexpr int g_Util_ResConstDiamondMaxID = 9;

// The diamonds a duration in seconds costs; 0 for 0 or less.
int TimeConvertToDiamond(double seconds);
// The diamonds a missing amount of one resource costs, the resource named by its column of the
// resource price table (INT_Food, INT_Wood, INT_Iron, INT_Coin); 0 for 0 or less.
int ResConvertToDiamond(std::string_view column, double amount);
// The free-finish time of builds in milliseconds: the server's value when positive, else
// BASE_FREE_TIME.
int64_t GetUserFreeTime();

// ---------------------------------------------------------------------------------------------
// Waiting page

inline constexpr int kWaitingConnectDefaultSeconds = 30;

// What the waiting page calls when it times out; replaced at every opening.
extern std::function<void()> g_timeOutCallBackFunc;

// Puts up the waiting page (one page however often it is opened) and (re)starts its time-out.
// A hidden page shows no spinner but still catches every touch. The lock, when given, keeps
// the page up against closes that do not name it.
void WaitingConnnect_Start(double timeoutSeconds = kWaitingConnectDefaultSeconds, bool hide = false,
                           std::function<void()> callback = {},
                           std::optional<int> lockId = std::nullopt);
// Takes the page down unless another lock holds it.
void WaitingConnnect_End(std::optional<int> lockId = std::nullopt);
// The scheduled time-out: closes the page, ignoring the lock, and calls the callback once.
void WaitingConnnect_TimeOut();

// ---------------------------------------------------------------------------------------------
// Game-state queries

// The senate's level: 0 without a senate.
int GetSenateBuildLevel();
// The senate's level: -1 without a senate.
int Util_GetMainLevel();
// The level of the player's building of that type, 0 when there is none.
int Util_getMainCityBuildingLvByType(int buildingType);

struct ResourceShowFlags {
    bool food = true;
    bool wood = false;
    bool iron = false;
    bool coin = false;
};
// Which resources show at a senate level (food always).
ResourceShowFlags GetResourceShowFlag(int level);
bool HasTroopProgsBySoldierAttackType(int attackerType);
// March queues at the senate's level; 1 when the senate table lacks that row.
int Util_GetMaxMarchProgCnt();
// Marches that scout or return from scouting.
int Util_GetCurrentScoutCnt();
// The owned count of an item, 0 when none is owned.
int Util_GetItemCount(int itemId);
// The item table's row of an item, or nothing.
const qorex::CDataRow* Util_GetItemRow(int itemId);
// The shop row of an item (price INT_ShopPrice), or nothing.
const qorex::CDataRow* Util_GetShopItemConfByItemId(int itemId);
// The hero level cap, read once from the game constant HeroMaxLv; 21 when it is missing.
int Util_HeroMaxLevel();
// True in the reduced build of store channel 101.
bool Util_IsGooglePlay_PlanB();
// The icon picture of a building type (the empty text for 14 and 19); nothing outside 1..19.
std::optional<std::string> Util_GetBuildingIconByType(int buildingType);

// ---------------------------------------------------------------------------------------------
// Small effects

// Plays the completion banner with a text and an icon picture; it closes itself at its end.
void Util_BuildingComplete(std::string_view text, std::string_view icon);
// An endless breathing scale on the node.
void Util_EaseBounceOut(engine::Node* node);
// In the main city: moves the camera to the building of that type and opens its ring menu with
// one button marked (1 upgrade, 2 function).
void Util_FocusMCBuildMenu(int buildingType, int buttonKind);
// Removes every particle effect (one log line).
void ClearAllParticles();
// Sets an actor's use state; with enUseState_NeedRemove, the state every caller passes, the
// actor manager removes the actor at the end of the frame. Nothing for no actor.
void Util_SetUseState(qorex::CBaseActor* actor, int state);
// Puts a widget back where its layout placed it.
void Util_ResetUtilsPos(engine::Node* widget);

// ---------------------------------------------------------------------------------------------
// Reports, store and support calls to the device layer. Each is one JSON command with the member
// "cmd" first and the others in a fixed order; numbers meant as identifiers travel as text.

// The server's name for the device: below 10 the text of LC_MAP_state_n_<id>, "-" and the id;
// from 10 on "Kingdom#<id>".
std::string Util_GetServerNameSendToPlatForm(int serverId);
// The account name of the current platform login ("" until a platform login gives one), kept
// across the reload at logout. The login sets it; the platform calls below read it.
std::string& g_userName();
// "sendRoleInfo" with the role's name, server, senate level and id, once a fresh login is done;
// then the support service learns who the player is (on every platform).
void Util_SendUserInfo();
// "sendRoleLvlUp" with the same members, when the senate's upgrade completes.
void Util_MainLevelUpdate();
// "MissionOnBegin" / "MissionOnCompleted" for a tracked tutorial mission: "inputName",
// "selectGod", "firstFight", or "newbie" followed by a guide's id.
void Util_MissionOnBegin(std::string_view missionId);
void Util_MissionOnCompleted(std::string_view missionId);
// "pay" for one store offer (its ProductID, Title, ID and Diamonds); the device answers with
// "googlepay".
void GooglePay(std::string_view productId, std::string_view productName, int packageId,
               int diamondCount);
// "fbPictureApi": asks the device for a Facebook user's picture address ("fbPicUrl").
void Facebook_GetIconUrl(std::string_view facebookUserId);
// "popReceipt": the regular call for the store receipts the device still holds.
void PopReceipt();
// "removeReceipt": the purchase of that sequence number is settled.
void RemoveReceipt(int64_t timeStamp);
// "querySku" with one member "id1", "id2", ... per distinct product id, in the order of first
// appearance; nothing for an empty list. The device answers with "skuDetails".
void QuerySku(const google::protobuf::RepeatedPtrField<protocol::IAPPackageInfo>& offers);
// "facebooklogin" / "googlepluslogin": the device logs the player in and answers "loginCB"; the
// result is in the device information. "logout": the platform account logs out.
void Platform_FacebookLogin();
void Platform_GooglePlusLogin();
void Platform_Logout();
// One member of the device information object as text ("channelId", "userId", "token",
// "userName", "deviceID", "adid", "bundleID", "pushToken", ...); "" when absent or when the
// device gives no object.
std::string Platform_GetDeviceInfo(std::string_view member);
// The support service's FAQ screen, after one second of the waiting page; on iOS and Android
// only, elsewhere nothing at all.
void Util_Helpshift();
// The same from a connection or login failure, where the player may not be logged in: the
// support service first learns the device's own identity (every device its own, so that no two
// players share one support conversation).
void Util_HelpshiftWhenDisconnect();

// ---------------------------------------------------------------------------------------------
// Item icons, portraits, item information

// A widget that shows an item icon holds it as the child with this tag, behind its own content.
inline constexpr int kItemIconChildTag = 6522445;

// Fetches the icon template once (the base loading calls it).
void Util_InitItemIconWidget();
// The icon template (a background image, tag 1, under the picture image, tag 2), fetched if
// needed; nullptr when it cannot be had.
engine::Widget* Util_GetItemIconWidget();
// A new icon: the picture on the background of its grade (1 to 6; none for any other grade),
// both drawn grey when asked, sized to width x height when both are above 0. nullptr without a
// picture or a template.
std::shared_ptr<engine::Widget> Util_CreateItemIcon(std::string_view picture, int grade = 0,
                                                    float width = 0, float height = 0,
                                                    bool grey = false);
// Puts an icon of the widget's size into the widget, replacing an earlier one; an image view
// loses its own picture. Nothing for a missing widget or an empty picture name.
void Util_SetIconInWidget(engine::Widget* widget, std::string_view picture, int grade,
                          bool grey = false);
// The same with an item row's STR_PIC and INT_Grade.
void Util_SetIcon(engine::Widget* widget, const qorex::CDataRow* itemRow, bool grey = false);
// The caption an item row draws over its icon: its STR_Pic as written (a short amount such as
// "1K", not a text key), "" when it has none ("-1" or empty).
std::string Util_GetItemCaption(const qorex::CDataRow* itemRow);

// The portrait picture of an icon id: "ui_icon_head.png" for 0 or less, else
// "ui_icon_head<id>.png".
std::string Util_GetIconImageFile(int iconId);
// The portrait picture of the player's own icon.
std::string Util_GetMyIconImageFile();

// The description bubble of the item whose id the node carries (its user value), placed above
// the node and kept on the screen.
void Util_ShowItemInfo(engine::Node* node);
// The small scrolling page with a title and a text.
void Util_ShowDescription(std::string_view title, std::string_view text);

// ---------------------------------------------------------------------------------------------
// Shortage boxes and refusals

// Refusal codes of the server's common answer: too few diamonds, too little of a resource, and
// a red envelope that has expired (the one code with a box of its own).
inline constexpr int kRefusalNoCoin = 20;
inline constexpr int kRefusalNoDiamonds = 21;
inline constexpr int kRefusalNoFood = 22;
inline constexpr int kRefusalNoStone = 23;
inline constexpr int kRefusalNoIron = 24;
inline constexpr int kRefusalNoWood = 25;
inline constexpr int kRefusalRedBagExpired = 793;

// The not-enough-diamonds box, whose green button fetches the store's diamond offers. A refused
// rename or portrait change names its own price.
void Util_DiamondNotEnough(std::optional<std::string_view> text = std::nullopt,
                           std::optional<int> command = std::nullopt);
// The not-enough-resource box for a refusal code (20 coin, 22 food, 23 stone, 24 iron, 25 wood,
// food for any other), whose green button opens the resource item list.
void Util_ResourceNotEnough(std::optional<std::string_view> textKey, int code);
// True when the refusal code has a box of its own and it was shown; false leaves the box to the
// caller.
bool Util_DoNormalErrorInfo(std::optional<int> code, std::optional<std::string_view> text);

// Uses `count` of an item: what is owned is used, the rest bought with diamonds and used in the
// same go. Nothing for a count or an id of 0 or less.
void Util_UseAndBuyItem(int itemId, int count);

// ---------------------------------------------------------------------------------------------
// Flags and switches

// True when bit `bit` (0 the lowest) is set in the value.
bool Util_CheckFlag(int64_t value, int bit);
// Whether the player's VIP badge is shown; not shown until the login sets it.
void Util_SetVipDisplayEnable(bool on);
bool Util_IsVipDisplayEnable();

// ---------------------------------------------------------------------------------------------
// Sound switches

// Background music, or sound effects, on or off (native setting); off also stops what plays.
void Util_SetMusicEnable(bool on);
void Util_SetSoundEffectEnable(bool on);
bool Util_IsMusicEnable();
bool Util_IsSoundEffectEnable();
// Sets the music volume to 1.0 and plays the file looped; with music switched off it stays
// silent until music is switched on again.
void Util_PlayBackgroundMusic(std::string_view file);
