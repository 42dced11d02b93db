// The page check's alliance war list in the states of a member's rally on a city: gathering with
// the player's join offered, called off while the list stands open (its row, asked again when its
// count runs out, goes), and set out, with its groups in detail; and a rally whose leader and
// target show their own pictures.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union_rally.h"
#include "qorex/CHeadIconCache.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"
#include "tests/support/PlatformPicture.h"

#include <gtest/gtest.h>

namespace polis::test::page_check_alliance_war {
namespace {

constexpr int kSeededAlliance = 7;
constexpr int kAllianceMainWar = 3;
constexpr int kPrepareSeconds = 300;  // the shortest preparation a rally offers
constexpr int kListClose[] = {208, 30};
constexpr int kDetailClose = 332;

// The war list's only row, or nullptr.
engine::Node* onlyRow() {
    auto* list = UI_GetListView(PageProbe::page(kUnionRallyListPage), EUIRallyList_List);
    return list && list->getItems().size() == 1 ? list->getItem(0) : nullptr;
}

std::string captionOf(engine::Node* row) {
    return row ? PageProbe::textOf(UI_GetNode(row, EUIRallyList_Caption)) : "";
}

// From the main page: the war list, its one row drawn with the answer come.
bool warListOpens(EndToEnd& e2e) {
    return (PageProbe::isOpen(kUnionMainPage) || AllianceRoadOpen(e2e, kUnionMainPage)) &&
           PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainWar)) &&
           e2e.runUntil([] { return onlyRow() && !PageProbe::isOpen(kWaitingPage); }, 300);
}

bool warListCloses(EndToEnd& e2e) {
    return PageProbe::press(kUnionRallyListPage, {kListClose[0], kListClose[1]}) &&
           e2e.runUntil([] { return !PageProbe::isOpen(kUnionRallyListPage); }, 300);
}

// The member's rally of fifty soldiers under his first captain on the city at `target`.
bool rallies(PeerClient& member, std::pair<int, int> target) {
    protocol::RallyReqInfo rally;
    rally.set_type(RALLY_TYPE_CITY);
    rally.set_preparetime(kPrepareSeconds);
    rally.mutable_targetpos()->set_xpos(target.first);
    rally.mutable_targetpos()->set_ypos(target.second);
    rally.set_heroid(1);
    protocol::ProArmyInfo* army = rally.add_armylist();
    army->set_armytype(1);
    army->set_armycount(50);
    member.clearReceived();
    return member.send(RALLY_REQ, rally) && member.waitFor(RALLY_ALERT_NTF);
}

// From the war list's only row, by its button: the rally's detail with its groups.
bool detailOpens(EndToEnd& e2e) {
    return PageProbe::press(UI_GetNode(onlyRow(), EUIRallyList_Action)) &&
           e2e.runUntil(
               [] {
                   return PageProbe::isOpen(kUnionRallyDetailPage) &&
                          !PageProbe::isOpen(kWaitingPage);
               },
               300) &&
           PageSettleAndCheck(e2e);
}

// A member rallies on a city outside the alliance: the player reads it gathering, with his join
// offered. The member calls it off; when the row's count runs out on the player's clock it asks
// again, and the list, asked again for the rally that is over, shows no war. The member rallies
// again and his rally sets out once its preparation is over on the server's clock: the list reads
// it on its way, and its detail, from the row's button, its groups.
void memberRallyRoad(EndToEnd& e2e) {
    PeerClient target(e2e.server()), member(e2e.server());
    PAGE_ROAD_STEP(target.logIn("page-check-rally-target"));
    PAGE_ROAD_STEP(member.logIn("page-check-rally-leader"));
    PAGE_ROAD_STEP(member.joinAlliance(kSeededAlliance));
    PAGE_ROAD_STEP(rallies(member, target.city()));
    PAGE_ROAD_STEP(warListOpens(e2e));
    PAGE_ROAD_STEP(captionOf(onlyRow()) == GetGameTextChar("LC_COMMON_Time_Until_March"));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));

    PAGE_ROAD_STEP(member.send(RALLY_CANCEL_REQ));
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return PageProbe::visible(kUnionRallyListPage, EUIRallyList_NoWar); },
                     kPrepareSeconds + 60, 1.0));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(warListCloses(e2e));

    PAGE_ROAD_STEP(rallies(member, target.city()));
    e2e.server().advanceClock(kPrepareSeconds * 1000LL);
    PAGE_ROAD_STEP(warListOpens(e2e));
    PAGE_ROAD_STEP(captionOf(onlyRow()) == GetGameTextChar("LC_COMMON_Time_Until_Reach"));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(detailOpens(e2e));
}

// The rally's target and its leader, a member, each show their platform account's picture. The
// war list's row, opened while the target's is on its way, shows his portrait, and the rally's
// detail the leader's head by his group; opened again once the pictures have come, each shows
// the picture.
void picturesRoad(EndToEnd& e2e) {
    qorex::CHeadIconCache::GetInstance()->SetDownloading(true);
    PeerClient target(e2e.server()), member(e2e.server());
    PAGE_ROAD_STEP(target.logIn("page-check-picture-target"));
    PAGE_ROAD_STEP(member.logIn("page-check-picture-leader"));
    PAGE_ROAD_STEP(member.joinAlliance(kSeededAlliance));
    PlatformPictureShow(e2e.server(), target.userId(), {"fb-target", "the target's picture"});
    PlatformPictureShow(e2e.server(), member.userId(), {"fb-leader", "the leader's picture"});
    PAGE_ROAD_STEP(rallies(member, target.city()));
    e2e.server().advanceClock(kPrepareSeconds * 1000LL);
    const auto shows = [&](bool shown) {
        return warListOpens(e2e) && PageSettleAndCheck(e2e) &&
               PlatformPictureShown(kUnionRallyListPage, target.userId()) == shown &&
               detailOpens(e2e) &&
               PlatformPictureShown(kUnionRallyDetailPage, member.userId()) == shown &&
               PageProbe::press(kUnionRallyDetailPage, kDetailClose) &&
               e2e.runUntil([] { return !PageProbe::isOpen(kUnionRallyDetailPage); }, 300) &&
               warListCloses(e2e);
    };
    PlatformPictureHost().hold();
    PAGE_ROAD_STEP(shows(false));
    PlatformPictureHost().release();
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            return PlatformPictureReady(target.userId()) && PlatformPictureReady(member.userId());
        },
        300));
    PAGE_ROAD_STEP(shows(true));
}

const PageArea& area() {
    static const PageArea a = {
        "the alliance war list's rally states",
        {
            {"a member's rally gathering, called off and set out", nullptr, memberRallyRoad},
            {"a member's rally on a player, both with their own pictures", nullptr, picturesRoad},
        },
        {
            "UI/rally_detail",
            "UI/rally_list",
        },
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheAllianceWarListsRallyStates) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_alliance_war
