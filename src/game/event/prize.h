// The module `event/prize`: the prize centre. It keeps the unclaimed prizes the server holds for
// the player (list answer, new-prize notices, claim answers), tells the menu bar whether its
// award-centre button shows, and draws the page "UI/Award_Center" with a claim per prize.
//
// Other areas grant prizes on the server; the client learns of them only through NEW_PRIZE_NTF
// (Prize_NewNtf), so nothing outside this module writes the list.
#pragma once

#include "CProto1.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Layout;
}

inline constexpr const char* kAwardCenterPage = "UI/Award_Center";

// Widgets of the page and of its rows.
inline constexpr int kPrizeBackNode = 262;
inline constexpr int kPrizeBack = 30;
inline constexpr int kPrizeTitle = 316;
inline constexpr int kPrizeHint = 258;
inline constexpr int kPrizeEmpty = 457;
inline constexpr int kPrizeCount = 259;
inline constexpr int kPrizeList = 94;
inline constexpr int kPrizeTemplate = 250;
inline constexpr int kPrizeRowText = 369;
inline constexpr int kPrizeRowClaim = 371;
inline constexpr int kPrizeRowClaimLabel = 4633;
inline constexpr int kPrizeSlotIcon = 1;
inline constexpr int kPrizeSlotAmount = 2;
inline constexpr int kPrizeSlotName = 3;
inline constexpr int kPrizeSlotPic = 4;
inline constexpr int kPrizeParticleTag = 9898;
// How many prizes the count text names as the centre's room; fixed text, not a limit.
inline constexpr int kPrizeShownRoom = 200;
// The most prizes the centre keeps (the first of a list answer, the newest of the notices), far
// above what a player collects between two visits: a server's longer list costs no more.
inline constexpr int kPrizeKeptMax = 1000;

using PrizeListData = std::vector<protocol::PrizeInfo>;

// List operations. A notice replaces the prize with its id in place (false) or is appended
// (true), the oldest leaving past kPrizeKeptMax; a claim answer takes out the first prize with
// its id, if any.
bool Prize_ApplyNotice(PrizeListData& list, const protocol::PrizeInfo& prize);
std::optional<protocol::PrizeInfo> Prize_TakeFirst(PrizeListData& list, int64_t id);
// The row text of a prize: a custom prize's own text with its values, any other by its type.
std::string Prize_Description(const protocol::PrizeInfo& prize);
// The count text for `count` prizes ("7/200" in its placeholder).
std::string Prize_CountText(size_t count);

// Handlers of GET_PRIZE_LIST_ACK, NEW_PRIZE_NTF and GET_PRIZE_ACK.
void Prize_ListAck(const std::string& body);
void Prize_NewNtf(const std::string& body);
void Prize_Ack(const std::string& body);

// True in the main city while a prize waits; the current state when none is given.
bool Prize_HasPrize(std::optional<int> gameState = std::nullopt);
const PrizeListData& Prize_GetList();

void Prize_Open();
void Prize_Refresh();
// The cached row panel at `index` (from 1), cloned from the template when the cache is shorter.
engine::Layout* Prize_GetPanel(const engine::Layout* clonePanel, size_t index);
void Prize_Remove(int64_t removeID);
void Prize_CachePanelClear();
// Claims the prize a row's button carries.
void Prize_Claim(int64_t prizeId);

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Prize_ListAck{"Prize_ListAck"};
inline const script::Fn<qorex::calls::PacketHandler> Prize_NewNtf{"Prize_NewNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Prize_Ack{"Prize_Ack"};
inline const script::Fn<bool(int)> Prize_HasPrize{"Prize_HasPrize"};
inline const script::Fn<void()> Prize_Open{"Prize_Open"};
inline const script::Fn<void()> Prize_Refresh{"Prize_Refresh"};
inline const script::Fn<void()> Prize_CachePanelClear{"Prize_CachePanelClear"};
}  // namespace byname
