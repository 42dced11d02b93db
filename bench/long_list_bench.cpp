// Long lists from a server, 1,000 and 20,000 entries with the same code: the answer parsed, the
// page filled and its frame drawn, for the rankings, the red-envelope grab list, mail notices, a
// mail category opened whole, alliance members, dock offers, the event read notice and a chat
// burst into an open window; one hostile chat message; and the memory a long ranking, a mail
// flood and a hostile mail answer of 100,000 leave behind.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Director.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/event/event/event.h"
#include "game/shopbag/shopbag/ShopDock.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/union/union/union.h"
#include "qorex/CDataManager.h"
#include "qorex/CMailInfo.h"
#include "tests/game/chat/ChatFixture.h"
#include "tests/game/mail/MailTestSupport.h"
#include "tests/support/ChatWindowFixture.h"
#include "tests/support/EventsFixture.h"
#include "tests/support/UnionFixture.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using polis::test::Harness;

// A test fixture used outside a test run: its set-up and tear-down by hand.
template <class Fixture>
struct LongListFixture : Fixture {
    // The test framework leaves this pure virtual; an empty body is what lets the fixture be
    // created as a plain object.
    void TestBody() override {}
    // The base is fully built by now, so its set-up can use all its members. The qualified call
    // runs the set-up of exactly the fixture named in the template.
    LongListFixture() { Fixture::SetUp(); }
    // Runs before the base's destructor, while the members that the tear-down may need still
    // exist.
    ~LongListFixture() override { Fixture::TearDown(); }
    using Fixture::harness;
};

// What a renderer reads of a frame: one frame run, then every visible node's place on screen.
size_t longListVisit(const engine::Node& node) {
    // A hidden node hides its whole subtree, so its children are neither visited nor counted. A
    // visible page with three visible rows of two visible leaves each counts 1 + 3 + 6 = 10.
    if (!node.isVisible()) return 0;
    // Keeps the compiler from dropping the transform, whose result nothing else uses.
    benchmark::DoNotOptimize(node.getNodeToWorldTransform());
    size_t n = 1;
    for (const engine::NodePtr& child : node.getTreeChildren()) n += longListVisit(*child);
    return n;
}

size_t longListDrawFrame(Harness& harness) {
    // The frame comes first so that the walk sees the nodes as that frame left them.
    harness.runFrames(1);
    return longListVisit(*engine::Director::instance().getRunningScene());
}

// Runs `fill` (timed) on a fresh fixture per iteration, the fixture's set-up untimed.
template <class Fixture, class Prepare, class Fill>
void longListRun(benchmark::State& state, Prepare prepare, Fill fill) {
    // Holds the node count of the latest iteration; it is reported as a check that the list really
    // reached the screen.
    size_t drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<Fixture>();
        // Everything `prepare` does is untimed: it builds the packet bodies and may also open a
        // page or inject earlier packets. The benchmark's argument is usually a number of entries,
        // but the single chat message benchmark passes a kind.
        auto prepared = prepare(*fixture, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        // The timed part is the fill and one frame, so work that a handler puts off until the next
        // frame is still measured.
        fill(*fixture, prepared);
        drawn = longListDrawFrame(fixture->harness);
        state.PauseTiming();
        // The fixture is destroyed with the clock stopped and before the next one is made, so two
        // layers never stand at once.
        fixture.reset();
        state.ResumeTiming();
    }
    state.counters["nodes_drawn"] = static_cast<double>(drawn);
}

// Entries differ in name, power and the fields that follow the remainder by three, so rows are not
// all alike. Entry 3 has no alliance and god 1; entry 4 is in HOP with god 2. Power falls by one
// per rank, which keeps it in step with the order.
protocol::ProRankInfo longListRankEntry(int i) {
    protocol::ProRankInfo r;
    r.set_rank(i);
    r.set_name("Player" + std::to_string(i));
    r.set_alliance(i % 3 ? "HOP" : "");
    r.set_power(50'000'000 - i);
    r.set_godid(i % 3 + 1);
    r.set_serverid(12);
    return r;
}

std::string longListRanking(int n) {
    protocol::ProEventRankListInfo ack;
    ack.set_eventtype(4);
    for (int i = 1; i <= n; ++i) *ack.add_infos() = longListRankEntry(i);
    return ack.SerializeAsString();
}

// The using declaration makes the fixture's helper public, because the benchmark's lambdas call it
// from outside the class.
struct EventsBench : LongListFixture<polis::test::EventsFixture> {
    using EventsFixture::event;
};

// The whole ranking arrives as one packet, serialized beforehand, so the timing holds its parsing
// and handling but not its construction.
void BM_LongList_Ranking(benchmark::State& state) {
    longListRun<EventsBench>(
        state, [](EventsBench&, int n) { return longListRanking(n); },
        [](EventsBench& f, const std::string& body) {
            f.harness.injectPacket(EVENT_RANKLIST_ACK, body);
        });
}
BENCHMARK(BM_LongList_Ranking)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The event page is opened and given its n events during preparation. Only the notice that changes
// their read status, and the frame after it, are timed.
void BM_LongList_EventReadNotice(benchmark::State& state) {
    longListRun<EventsBench>(
        state,
        [](EventsBench& f, int n) {
            protocol::EventListInfo list;
            for (int i = 1; i <= n; ++i) *list.add_events() = f.event(i, 4);
            Event_Open();
            // The partial form serializes without checking that required fields are set.
            f.harness.injectPacket(EVENT_LIST_NTF, list.SerializePartialAsString());
            protocol::EventReadList read;
            for (int i = 1; i <= n; ++i) {
                protocol::EventRead* r = read.add_list();
                r->set_id(i);
                // Even ids get status 1 and odd ids 0, so the notice carries both values in equal
                // number.
                r->set_status(i % 2 == 0);
            }
            return read.SerializeAsString();
        },
        [](EventsBench& f, const std::string& body) {
            f.harness.injectPacket(EVENT_READ_NTF, body);
        });
}
BENCHMARK(BM_LongList_EventReadNotice)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

struct LongListRedBags : polis::test::ChatTest {
    // Adds the login to the chat fixture's own set-up, and must come after it. The LongListFixture
    // constructor calls this version.
    void SetUp() override {
        ChatTest::SetUp();
        logIn();
    }
};
using RedBagBench = LongListFixture<LongListRedBags>;

// The answer is the one for an envelope already taken, with the list of everyone who took a share.
void BM_LongList_GrabList(benchmark::State& state) {
    longListRun<RedBagBench>(
        state,
        [](RedBagBench&, int n) {
            protocol::GetRedBagAck ack;
            ack.set_result(ALREADY_GET_REDBAG);
            ack.set_name("Nike");
            for (int i = 1; i <= n; ++i) {
                protocol::ProGetDetail* d = ack.add_detaillist();
                d->set_userid(5000 + i);
                d->set_username("user" + std::to_string(i));
                d->set_usericon(3);
                auto* r = d->add_res();
                r->set_type(RES_DIAMOND);
                // Amounts cycle through 1 to 97: entry 96 gets 97 and entry 97 gets 1 again.
                r->set_amount(i % 97 + 1);
            }
            return ack.SerializeAsString();
        },
        [](RedBagBench& f, const std::string& body) {
            f.harness.injectPacket(GET_RED_BAG_ACK, body);
        });
}
BENCHMARK(BM_LongList_GrabList)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// A fresh layer with the inbox page open; the notices are new player mails.
struct LongListMail {
    // The harness member is built before this body runs, so the layer is up when the screen is
    // reset. The single mail has id 1, clear of the notices, whose ids start at 100.
    LongListMail() {
        polis::test::PageProbe::freshScreen();
        harness.injectPacket(
            GET_MAIL_LIST_ACK,
            polis::test::listAck(INBOX, {polis::test::makeMail(1, INBOX_RECIVED_PLAYER)}));
    }
    Harness harness;
};

// Gives each mail a body of its own with ids from 100 upward, so 20,000 notices use 100 to 20,099
// and none repeats.
std::vector<std::string> longListMailNotices(int n) {
    std::vector<std::string> bodies;
    bodies.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bodies.push_back(polis::test::makeMail(100 + i, INBOX_RECIVED_PLAYER).SerializeAsString());
    return bodies;
}

// Every notice is a separate packet, and all of them are handled before the one frame. The cost
// per notice therefore shows up n times, the frame's cost once.
void BM_LongList_MailNotifications(benchmark::State& state) {
    longListRun<LongListMail>(
        state, [](LongListMail&, int n) { return longListMailNotices(n); },
        [](LongListMail& f, const std::vector<std::string>& bodies) {
            for (const std::string& b : bodies) f.harness.injectPacket(NEW_MAIL_NTF, b);
        });
}
BENCHMARK(BM_LongList_MailNotifications)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// A fresh layer and one answer of `n` inbox mails, which opens the inbox on all of them.
struct LongListMailCategory {
    // Opens no page, unlike LongListMail, so that opening the inbox falls into the timed part.
    LongListMailCategory() { polis::test::PageProbe::freshScreen(); }
    Harness harness;
};

std::string longListMailCategory(int n) {
    protocol::GetMailListAckInfo ack;
    ack.set_subtype(INBOX);
    // Ids go down from n to 1, so the list starts with the highest id.
    for (int64_t id = n; id >= 1; --id) {
        protocol::OneMail m = polis::test::makeMail(id, INBOX_RECIVED_PLAYER);
        // Gives every mail a title of its own, so the rows do not share one text.
        m.mutable_inboxcontent()->set_title("Mail " + std::to_string(id));
        *ack.add_list() = m;
    }
    return ack.SerializeAsString();
}

void BM_LongList_MailCategory(benchmark::State& state) {
    longListRun<LongListMailCategory>(
        state, [](LongListMailCategory&, int n) { return longListMailCategory(n); },
        [](LongListMailCategory& f, const std::string& body) {
            f.harness.injectPacket(GET_MAIL_LIST_ACK, body);
        });
}
BENCHMARK(BM_LongList_MailCategory)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The same category open, every mail deleted in one answer (select-all, then delete).
void BM_LongList_MailCategoryDeleted(benchmark::State& state) {
    longListRun<LongListMailCategory>(
        state,
        [](LongListMailCategory& f, int n) {
            // The category is opened untimed, but no frame runs before the deletion. The timed
            // frame therefore follows both packets.
            f.harness.injectPacket(GET_MAIL_LIST_ACK, longListMailCategory(n));
            protocol::MailReqInfo ack;
            ack.set_subtype(INBOX);
            // Names exactly the ids that longListMailCategory(n) sent, in the same order, so the
            // answer covers the full list.
            for (int64_t id = n; id >= 1; --id) ack.add_idlist(id);
            return ack.SerializeAsString();
        },
        [](LongListMailCategory& f, const std::string& body) {
            f.harness.injectPacket(DELETE_MAIL_ACK, body);
        });
}
BENCHMARK(BM_LongList_MailCategoryDeleted)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Makes the fixture's helpers and constants public for the lambdas below.
struct UnionBench : LongListFixture<polis::test::UnionFixture> {
    using UnionFixture::brief;
    using UnionFixture::kAlliance;
    using UnionFixture::kMe;
    using UnionFixture::member;
};

void BM_LongList_AllianceMembers(benchmark::State& state) {
    longListRun<UnionBench>(
        state,
        [](UnionBench& f, int n) {
            // The alliance id is set, and the member request below is made, before the answer is
            // injected; both are left out of the timing.
            Union_SimpleInfo().set_allianceid(UnionBench::kAlliance);
            Union_Members(false);
            protocol::AllianceMemberAckInfo ack;
            *ack.mutable_brief() = f.brief(UnionBench::kMe);
            // Ids start at 2000, the second value cycles through 1 to 5 and the third rises by
            // one. Member 7 is thus made from 2007, 3 and 100,007.
            for (int i = 0; i < n; ++i)
                *ack.add_members() = f.member(2000 + i, i % 5 + 1, 100'000 + i);
            Union_MemberReq(true);
            return ack.SerializePartialAsString();
        },
        [](UnionBench& f, const std::string& body) {
            f.harness.injectPacket(ALLIANCE_MEMBER_ACK, body);
        });
}
BENCHMARK(BM_LongList_AllianceMembers)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// A fresh layer with the dock page open on a first short list.
struct LongListDock {
    // The tables and a first offer are in place before the shop opens. The timed packet then
    // replaces the content of an open page instead of opening one.
    LongListDock() {
        polis::test::PageProbe::freshScreen();
        polis::test::loadFixtureTables(
            "items", {{DataFileItem, "ItemData.bin", qorex::enDateKeyType_oneKey},
                      {qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text}});
        harness.injectPacket(DOCK_NTF, offers(1));
        Shop_Open();
    }
    static std::string offers(int n) {
        protocol::DockInfo info;
        // Taken from the clock at each call, so the long list also has its refresh a minute ahead.
        info.set_freshtime(GetCurrServerTime() + 60'000);
        info.set_freetimes(1);
        for (int i = 1; i <= n; ++i) {
            protocol::ProDockItemInfo* p = info.add_items();
            p->set_id(i);
            p->set_type(NORMAL_ITEM);
            // All offers sell item 1, so a single table entry serves any length; the ids and the
            // costs, from 101 upward, tell the offers apart.
            p->mutable_item()->set_id(1);
            p->mutable_item()->set_amount(2);
            p->set_costtype(RES_DIAMOND);
            p->set_cost(100 + i);
            p->set_discount(70);
        }
        return info.SerializeAsString();
    }
    Harness harness;
};

void BM_LongList_DockOffers(benchmark::State& state) {
    longListRun<LongListDock>(
        state, [](LongListDock&, int n) { return LongListDock::offers(n); },
        [](LongListDock& f, const std::string& body) { f.harness.injectPacket(DOCK_NTF, body); });
}
BENCHMARK(BM_LongList_DockOffers)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Makes the message builder and the fake connection reachable from the lambdas below.
struct ChatWindowBench : LongListFixture<polis::test::ChatWindowTest> {
    using ChatTest::body;
    using ChatTest::wire;
};

void BM_LongList_ChatBurst(benchmark::State& state) {
    longListRun<ChatWindowBench>(
        state,
        [](ChatWindowBench&, int n) {
            // One body per message, built untimed. The numbers make the texts differ, and the tag
            // in each sends it through the emoji handling as well.
            std::vector<std::string> bodies;
            for (int i = 0; i < n; ++i)
                bodies.push_back(
                    ChatWindowBench::body(NORMAL_MESSAGE, "hello <3> number " + std::to_string(i)));
            return bodies;
        },
        [](ChatWindowBench& f, const std::vector<std::string>& bodies) {
            // Messages enter through the connection one at a time, as from another member of the
            // room, and a single frame follows the last.
            for (const std::string& b : bodies)
                f.wire->roomMessage(polis::test::kKingdom, polis::test::kPeerJid, b);
        });
}
BENCHMARK(BM_LongList_ChatBurst)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// One message of 256 KB of "<" (0) or of emoji tags (1) into the open kingdom window; beside
// them a short one (2) for what any message costs.
void BM_LongList_HostileChatMessage(benchmark::State& state) {
    // Here the argument chooses the kind of text and not a number of entries.
    longListRun<ChatWindowBench>(
        state,
        [](ChatWindowBench&, int kind) {
            // Text grows until it reaches 262,144 bytes: kind 0 stops there exactly, while kind 1
            // needs 87,382 three-byte tags and ends at 262,146. Kind 2 skips the loop and keeps
            // its short text.
            std::string text = kind == 2 ? "hello <1>" : "";
            while (text.size() < 256 * 1024 && kind != 2) text += kind == 0 ? "<" : "<1>";
            return ChatWindowBench::body(NORMAL_MESSAGE, text);
        },
        [](ChatWindowBench& f, const std::string& body) {
            f.wire->roomMessage(polis::test::kKingdom, polis::test::kPeerJid, body);
        });
}
BENCHMARK(BM_LongList_HostileChatMessage)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// Heap in use, and the resident set, in KB.
double longListHeapKb() {
    // Counts the bytes in allocated blocks. The mallinfo2 fields are size_t, so large heaps do not
    // overflow them.
    return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}
double longListResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // Takes a page as 4 KB, so 25,600 resident pages read as 102,400 KB.
    return static_cast<double>(resident) * 4.0;
}

// A login's layer, then a ranking of 20,000 and 20,000 mail notices with both pages open: what
// the heap holds after them against what it held before.
void BM_LongList_MemoryAfterRankingAndMail(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // The packets are built before the first reading and live past the last one, so their own
        // memory is in both and drops out of the growth.
        const std::string ranking = longListRanking(20000);
        const std::vector<std::string> notices = longListMailNotices(20000);
        auto events = std::make_unique<EventsBench>();
        // Hands free heap pages back to the system, so the resident reading is not raised by
        // memory that is merely waiting for reuse. It is repeated before the second reading to
        // keep the two comparable.
        malloc_trim(0);
        const double heapBefore = longListHeapKb(), rssBefore = longListResidentKb();
        state.ResumeTiming();
        events->harness.injectPacket(EVENT_RANKLIST_ACK, ranking);
        // The answer with one mail opens the inbox, and the notices then arrive on top of it.
        events->harness.injectPacket(
            GET_MAIL_LIST_ACK,
            polis::test::listAck(INBOX, {polis::test::makeMail(1, INBOX_RECIVED_PLAYER)}));
        for (const std::string& b : notices) events->harness.injectPacket(NEW_MAIL_NTF, b);
        // One frame serves both pages, so the second reading includes what drawing them allocates.
        longListDrawFrame(events->harness);
        state.PauseTiming();
        malloc_trim(0);
        state.counters["heap_login_kb"] = heapBefore;
        state.counters["heap_after_kb"] = longListHeapKb();
        state.counters["heap_growth_kb"] = longListHeapKb() - heapBefore;
        state.counters["rss_login_kb"] = rssBefore;
        state.counters["rss_after_kb"] = longListResidentKb();
        // Destroyed only after the counters are read, since the pages' memory is what they
        // measure.
        events.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongList_MemoryAfterRankingAndMail)->Iterations(1)->Unit(benchmark::kMillisecond);

// A server's mail answer of 100,000 inbox mails into a fresh layer: the time of the answer and
// its frame, and what the heap holds after it (the category keeps its maximum, the rest of the
// list is passed over unread).
void BM_LongList_MemoryAfterAHostileMailAnswer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Made before the first reading, so the answer's own text does not count as growth.
        const std::string answer = longListMailCategory(100000);
        auto fixture = std::make_unique<LongListMailCategory>();
        malloc_trim(0);
        const double heapBefore = longListHeapKb();
        state.ResumeTiming();
        fixture->harness.injectPacket(GET_MAIL_LIST_ACK, answer);
        longListDrawFrame(fixture->harness);
        state.PauseTiming();
        malloc_trim(0);
        state.counters["heap_growth_kb"] = longListHeapKb() - heapBefore;
        // Read while the fixture still stands; a figure below 100,000 shows that the category's
        // maximum held.
        state.counters["mails_kept"] = Mail_GetMailInfo()->GetMailLenByType(INBOX);
        fixture.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongList_MemoryAfterAHostileMailAnswer)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
