// The event module's rules that need no widget: the order of the event list, the start and stop
// notices applied to it, the read marks, an event's phase, the point bar, the limit line, the
// reward titles and the name of a ranked player. The pages draw what these decide.
#pragma once

#include "CProto.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace event_rules {

using EventList = std::vector<protocol::EventInfo>;
using ReadFlags = std::vector<protocol::EventRead>;
// The read flags by event id, built once per read notice so that a mark is a lookup.
using ReadIndex = std::unordered_map<int, bool>;
// The quality ("INT_Order") of an event type; 0 for a type without a client row.
using QualityOf = std::function<int(int type)>;

// Whether `a` comes before `b`: higher quality first, then the earlier end, then the lower id and
// type, so that the order never depends on the sort itself.
bool before(const protocol::EventInfo& a, const protocol::EventInfo& b, const QualityOf& quality);
void sortEvents(EventList& list, const QualityOf& quality);

// A start notice's record as a list entry.
protocol::EventInfo fromSimple(const protocol::SimpleEventInfo& simple);
// Appends the started event unless one with its id and type is held; true when it was added.
bool applyStart(EventList& list, const protocol::SimpleEventInfo& started);
// Removes every event with that id and type; the others keep their order. The number removed.
int applyStop(EventList& list, int id, int type);

// The index of a read notice's flags; the first flag of an id counts.
ReadIndex indexReadFlags(const ReadFlags& flags);
// The read flag of an event: false without flags or without a flag for that id.
bool hasRead(const std::optional<ReadIndex>& flags, int eventId);
bool hasUnread(const std::optional<EventList>& list, const std::optional<ReadIndex>& flags);
// The report of a tap: one flag per held event in list order, true for the tapped one.
ReadFlags readReport(const EventList& list, const std::optional<ReadIndex>& flags, int tappedId);

// An event's phase at `nowMs`: its label key, its phase image and the countdown in seconds.
// An event past its end is running and ended: no countdown, whether or not its stop notice came.
struct Phase {
    bool running = false;
    bool ended = false;
    const char* label = "";
    const char* image = "";
    double seconds = 0;
    int64_t untilMs = 0;  // the server time at which the countdown reaches 0
};
Phase phaseOf(int64_t beginMs, int64_t readyMs, int64_t lastMs, int64_t nowMs);

// The banner picture and name colour of a quality (6 to 9); none for another quality.
struct QualityLook {
    const char* banner;
    uint8_t r, g, b;
};
const QualityLook* lookOf(int quality);

// The point bar in percent, 0 to 100: four quarters up to the tiers' scores and the limit; with
// fewer than three tiers, the stretch from the highest one to the limit takes the quarters left.
// Tiers of equal score and an alliance limit of 0 give an empty quarter, or a full one once
// reached, never a division by zero.
double pointBar(int points, int alliancePoints, bool alliance, const std::vector<int>& scores,
                int limit);

// The limit line: its key, the shortfall for its placeholder (none when reached) and whether
// the limit is reached (green) or not (red).
struct LimitLine {
    const char* key = "";
    std::optional<int> shortfall;
    bool reached = false;
};
LimitLine limitLine(int points, int alliancePoints, bool alliance, int limit);

// A hundredths value written as a plain decimal: 1500 gives "15", 1250 "12.5", 5 "0.05".
std::string hundredths(int value);

// A reward row's title and its sign picture (empty: no sign). `text` is the looked-up text of
// the row kind's key; `number` formats the damage figures (short form).
struct Title {
    std::string sign;
    std::string text;
};
Title rankTitle(int rankD, int rankU, const std::string& text);
// Tier `index` (0-based) of `scores`, which rise.
Title pointTitle(const std::vector<int>& scores, size_t index, const std::string& text);
Title damageTitle(int64_t low, int64_t high, bool last, const std::string& text,
                  const std::function<std::string(int64_t)>& number);

// "#12 (ABC)Nike", or "#12 Nike" without an alliance.
std::string rankName(const protocol::ProRankInfo& row);

}  // namespace event_rules
