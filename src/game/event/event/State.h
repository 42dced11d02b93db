// The event module's one state struct and the small helpers its page files share.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "game/event/event/Rules.h"
#include "script/ModuleState.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Node;
class Widget;
}  // namespace engine
namespace qorex {
class CDataRow;
}

namespace event_detail {

using RowCache = std::vector<std::shared_ptr<engine::Layout>>;

struct EventState {
    std::optional<std::vector<protocol::EventInfo>> list;
    std::optional<std::vector<protocol::EventRead>> readFlags;
    std::optional<event_rules::ReadIndex> readIndex;  // of readFlags
    std::optional<protocol::ProEventDetailInfo> detail;
    std::optional<protocol::ProEventRankListInfo> rankList;
    std::optional<protocol::LastEventListInfo> lastRankList;
    std::optional<protocol::ProWeekEventRank> weekRank;
    std::optional<protocol::MonsterReward> killReward;
    std::optional<protocol::MonsterEventInfo> boss;
    std::optional<protocol::PVEEventInfo> pve;
    std::optional<protocol::PersianInvasionStatusNtf> invasion;
    bool openInvasion = false;
    int selectedTab = 1;        // of the events page; kept while the page is closed
    bool isEventStart = true;   // of the invasion page, fixed when it is built
    bool invadeIsBoss = false;  // the form of the invasion page built last
    std::vector<protocol::EventInfo> shownEvents;  // the events page's rows, by row
    // The rank page's rows: a title, an empty mark, a ranking entry or the history button, of
    // the ranking answer (ranking -1) or of an earlier ranking (its place in lastRankList);
    // `entry` is the place of an entry in its ranking.
    struct RankRow {
        enum Kind { Title, Empty, Entry, History } kind;
        int ranking = -1;
        int entry = 0;
    };
    std::vector<RankRow> rankRows;
    RowCache awardRows;  // reward lists of both layouts
};

script::ModuleState<EventState>& eventState();

// The client row of an event type, or nothing.
const qorex::CDataRow* eventClientRow(int type);

// Row `index` (from 1) of a cache, cloned from `templ` when missing; nothing below 1 or without
// a template for a missing row.
engine::Widget* eventCachedRow(RowCache& cache, int index, const engine::Widget* templ);

// A label below `parent` of any of the text kinds (text, bitmap font, atlas).
void setEventText(engine::Node* parent, int tag, const std::string& text);
// A picture of the sprite sheets in image `tag` below `parent`, keeping its cap insets if asked.
void loadEventImage(engine::Node* parent, int tag, const std::string& picture,
                    bool keepInsets = false);
// Starts the native countdown label `tag` below `parent`.
void startEventCountdown(engine::Node* parent, int tag, double seconds);
// An item's icon, name, amount and corner label in a slot (images 1, texts 2 and 3, label 4).
void fillItemSlot(engine::Node* slot, const protocol::ProItemInfo& item);
// The phase label, countdown and image of an event.
void showPhase(engine::Node* parent, int labelTag, int countdownTag, int imageTag,
               const protocol::EventInfo& e);

}  // namespace event_detail
