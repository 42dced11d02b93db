// The event module's widget-free rules.
#include "game/event/event/Rules.h"

#include "game/Util/Saturating.h"

#include <algorithm>
#include <array>
#include <limits>

namespace event_rules {

namespace {

// Decides the order, state and wording of events without touching a widget: plain functions take
// protocol records or numbers and return a result. The list functions change the caller's vector
// in place, and sortEvents orders it by the one comparison in before. Read marks go through the
// index that indexReadFlags builds, which hasRead consults for both hasUnread and readReport.
// Times are added with saturation, so an extreme begin or duration stays at the edge of the range
// instead of wrapping to a wrong order or phase.
int64_t endOf(const protocol::EventInfo& e) {
    return game::util::SaturatingAdd(e.begintime(), e.lasttime());
}

}  // namespace

bool before(const protocol::EventInfo& a, const protocol::EventInfo& b, const QualityOf& quality) {
    // The callback runs on each comparison, so it must give the same answer for a type throughout
    // one sort.
    const int qa = quality(a.type()), qb = quality(b.type());
    if (qa != qb) return qa > qb;
    if (endOf(a) != endOf(b)) return endOf(a) < endOf(b);
    if (a.id() != b.id()) return a.id() < b.id();
    // Two entries tie only when id and type both match; then neither comes before the other, as a
    // strict ordering requires.
    return a.type() < b.type();
}

void sortEvents(EventList& list, const QualityOf& quality) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const protocol::EventInfo& a, const protocol::EventInfo& b) {
                         return before(a, b, quality);
                     });
}

protocol::EventInfo fromSimple(const protocol::SimpleEventInfo& simple) {
    protocol::EventInfo e;
    e.set_id(simple.id());
    e.set_bigtype(simple.bigtype());
    e.set_type(simple.type());
    e.set_readytime(simple.readytime());
    e.set_begintime(simple.begintime());
    e.set_lasttime(simple.lasttime());
    *e.mutable_rankrewards() = simple.rankrewards();
    return e;
}

bool applyStart(EventList& list, const protocol::SimpleEventInfo& started) {
    // A repeated notice leaves the held entry untouched, even if its times differ. The same id
    // under another type is a separate event.
    for (const protocol::EventInfo& e : list)
        if (e.id() == started.id() && e.type() == started.type()) return false;
    // Goes to the end whatever its quality; a caller that gets true has to sort.
    list.push_back(fromSimple(started));
    return true;
}

int applyStop(EventList& list, int id, int type) {
    const auto from = std::remove_if(list.begin(), list.end(), [&](const protocol::EventInfo& e) {
        return e.id() == id && e.type() == type;
    });
    // remove_if only moves the kept entries forward, so the tail has to be counted before erase
    // cuts it off.
    const int removed = static_cast<int>(list.end() - from);
    list.erase(from, list.end());
    return removed;
}

ReadIndex indexReadFlags(const ReadFlags& flags) {
    ReadIndex index;
    index.reserve(flags.size());
    // emplace leaves an existing key alone, which makes the first flag win: (7, true) followed by
    // (7, false) stays true.
    for (const protocol::EventRead& f : flags) index.emplace(f.id(), f.status());
    return index;
}

bool hasRead(const std::optional<ReadIndex>& flags, int eventId) {
    if (!flags) return false;
    const auto it = flags->find(eventId);
    return it != flags->end() && it->second;
}

bool hasUnread(const std::optional<EventList>& list, const std::optional<ReadIndex>& flags) {
    if (!list) return false;
    // Without flags each held event counts as unread, so a non-empty list gives true even before
    // the first read notice.
    return std::any_of(list->begin(), list->end(),
                       [&](const protocol::EventInfo& e) { return !hasRead(flags, e.id()); });
}

ReadFlags readReport(const EventList& list, const std::optional<ReadIndex>& flags, int tappedId) {
    ReadFlags report;
    report.reserve(list.size());
    for (const protocol::EventInfo& e : list) {
        protocol::EventRead& r = report.emplace_back();
        r.set_id(e.id());
        // Earlier marks are carried over: events 1, 2, 3 with 1 read and 3 tapped report true,
        // false, true.
        r.set_status(e.id() == tappedId || hasRead(flags, e.id()));
    }
    return report;
}

// Ready and last are both offsets from the begin. With begin 1000, ready 500 and last 3000, the
// countdown runs to 1500 first; at 2000 the event is running with 2.0 seconds left, and from 4000
// on it is over.
Phase phaseOf(int64_t beginMs, int64_t readyMs, int64_t lastMs, int64_t nowMs) {
    using game::util::SaturatingAdd;
    using game::util::SaturatingSub;
    Phase p;
    const int64_t readyAt = SaturatingAdd(beginMs, readyMs);
    const int64_t endAt = SaturatingAdd(beginMs, lastMs);
    p.running = nowMs >= readyAt;
    // Needs running as well, so an event whose end lies before its ready time still counts down to
    // the start.
    p.ended = p.running && nowMs >= endAt;
    if (p.ended) {
        p.label = "LC_EVENT_Time_Activity_Over";
        p.image = "ui_rect_Timered.png";
    } else if (p.running) {
        p.label = "LC_EVENT_Time_Activity_End";
        p.image = "ui_rect_Timegreen.png";
        p.untilMs = endAt;
        p.seconds = static_cast<double>(SaturatingSub(endAt, nowMs)) / 1000.0;
    } else {
        p.label = "LC_EVENT_Time_Activity_Start";
        p.image = "ui_rect_Timered.png";
        p.untilMs = readyAt;
        p.seconds = static_cast<double>(SaturatingSub(readyAt, nowMs)) / 1000.0;
    }
    return p;
}

const QualityLook* lookOf(int quality) {
    static constexpr std::array<QualityLook, 4> kLooks = {{
        {"ui_AC_BG_1.png", 0xF7, 0xE5, 0x90},
        {"ui_AC_BG_2.png", 0x90, 0xF6, 0xF7},
        {"ui_AC_BG_3.png", 0xF7, 0xBE, 0x90},
        {"ui_AC_BG_4.png", 0x9E, 0xB7, 0xFF},
    }};
    // The check keeps the index inside the table: 6 maps to entry 0 and 9 to entry 3.
    if (quality < 6 || quality > 9) return nullptr;
    return &kLooks[static_cast<size_t>(quality - 6)];
}

namespace {

// The share of a quarter that `value` covers between `from` and `to`: 0 to 1, with an empty
// span counted as not reached below it and full at or above it.
double share(int64_t value, int64_t from, int64_t to) {
    if (to <= from) return value >= to ? 1.0 : 0.0;
    return static_cast<double>(value - from) / static_cast<double>(to - from);
}

}  // namespace

double pointBar(int points, int alliancePoints, bool alliance, const std::vector<int>& scores,
                int limit) {
    const int64_t p = points;
    // Only the first three scores count; a fourth one has no quarter of its own.
    const size_t tiers = std::min<size_t>(scores.size(), 3);
    // The stretch from the highest tier there is to the limit covers every quarter past it, so an
    // event of fewer tiers fills its bar as far as its points go, not three quarters at once.
    const int64_t d = tiers > 0 ? scores[tiers - 1] : 0;
    const double lastFrom = static_cast<double>(tiers) * 25;
    const double lastSpan = 100 - lastFrom;
    double bar = 0;
    bool set = false;
    if (alliance) {
        // The player's own points must pass the highest tier before the alliance total moves the
        // last stretch. With three tiers, 500 alliance points of 1000 give 75 + 0.5 * 25 = 87.5.
        if (p > d) {
            bar = lastFrom + share(alliancePoints, 0, limit) * lastSpan;
            set = true;
        }
    } else if (p >= limit) {
        bar = 100;
        set = true;
    } else if (p > d) {
        bar = lastFrom + share(p, d, limit) * lastSpan;
        set = true;
    }
    // Walks down to the first tier whose lower score is reached. With scores 100, 200, 300 and 150
    // points, n = 3 needs 200 and is skipped; n = 2 gives 25 + 0.5 * 25 = 37.5.
    for (size_t n = tiers; !set && n >= 1; --n) {
        const int64_t b = n >= 2 ? scores[n - 2] : 0;
        if (p < b) continue;
        bar = static_cast<double>(n - 1) * 25 + share(p, b, scores[n - 1]) * 25;
        set = true;
    }
    // share has no cap of its own, so an alliance total above the limit would otherwise pass 100.
    return std::clamp(bar, 0.0, 100.0);
}

LimitLine limitLine(int points, int alliancePoints, bool alliance, int limit) {
    LimitLine line;
    const int have = alliance ? alliancePoints : points;
    line.reached = limit <= have;
    if (line.reached) {
        line.key = "LC_EVENT_EVENT_lowest_score_1";
    } else {
        line.key = alliance ? "LC_EVENT_EVENT_lowest_score_3" : "LC_EVENT_EVENT_lowest_score";
        // A hostile pair of numbers may not fit an int's difference; the text shows the clamp.
        const int64_t shortfall = static_cast<int64_t>(limit) - have;
        line.shortfall =
            static_cast<int>(std::min<int64_t>(shortfall, std::numeric_limits<int>::max()));
    }
    return line;
}

std::string hundredths(int value) {
    const bool negative = value < 0;
    // Widened before negating, because the lowest int has no positive counterpart in an int.
    const int64_t v = negative ? -static_cast<int64_t>(value) : value;
    std::string out = (negative ? "-" : "") + std::to_string(v / 100);
    const int64_t cents = v % 100;
    if (cents != 0) {
        out += '.';
        out += static_cast<char>('0' + cents / 10);
        // A trailing zero is dropped but a leading one stays: 1250 ends in ".5", 1205 in ".05".
        if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
    }
    return out;
}

Title rankTitle(int rankD, int rankU, const std::string& text) {
    // Single ranks 1 to 3 show a picture instead of the number; rank 4 gives "4 text", and 4 to 10
    // gives "4 - 10 text".
    if (rankD == rankU && rankU <= 3 && rankU >= 1)
        return {"ui_sign_rank" + std::to_string(rankU) + ".png", "        " + text};
    if (rankD == rankU) return {"", std::to_string(rankU) + " " + text};
    return {"", std::to_string(rankD) + " - " + std::to_string(rankU) + " " + text};
}

Title pointTitle(const std::vector<int>& scores, size_t index, const std::string& text) {
    if (index >= scores.size()) return {};
    // The last tier has no upper score, so it is written as open-ended; this also keeps index + 1
    // in range below.
    if (index + 1 == scores.size()) return {"", text + " >= " + std::to_string(scores[index])};
    return {"",
            text + " " + std::to_string(scores[index]) + " - " + std::to_string(scores[index + 1])};
}

Title damageTitle(int64_t low, int64_t high, bool last, const std::string& text,
                  const std::function<std::string(int64_t)>& number) {
    if (last) return {"", text + " >= " + number(low)};
    return {"", text + " " + number(low) + " - " + number(high)};
}

std::string rankName(const protocol::ProRankInfo& row) {
    std::string out = "#" + std::to_string(row.serverid()) + " ";
    if (!row.alliance().empty()) out += "(" + row.alliance() + ")";
    return out + row.name();
}

}  // namespace event_rules
