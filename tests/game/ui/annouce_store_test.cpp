// The announcement store: sorted by priority then id, a known id replaced in place, a new one
// appended and sorted, a full list replacing everything.
#include "game/Enum/Cmd.h"
#include "game/ui/account/Annouce.h"
#include "tests/support/AccountFixture.h"
#include "tests/support/Harness.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using polis::test::bytesOf;

protocol::AnnouceInfo announce(int id, int priority, const char* title = "") {
    protocol::AnnouceInfo a;
    a.set_id(id);
    a.set_priority(priority);
    a.set_title(title);
    return a;
}

// Takes (id, priority), the reverse of the (priority, id) pairs that stored() returns; mind the
// order when adding cases.
std::string fullList(std::initializer_list<std::pair<int, int>> idAndPriority) {
    protocol::AnnouceListInfo list;
    for (auto [id, priority] : idAndPriority) *list.add_list() = announce(id, priority);
    return bytesOf(list);
}

// (priority, id) of the stored announcements, in order.
std::vector<std::pair<int, int>> stored() {
    std::vector<std::pair<int, int>> out;
    for (const protocol::AnnouceInfo& a : Annouce_GetList()) out.emplace_back(a.priority(), a.id());
    return out;
}

class Announcements : public ::testing::Test {
  protected:
    polis::test::Harness harness;
};

TEST_F(Announcements, AFullListIsStoredByPriorityThenId) {
    // Ids 9 and 4 share priority 1 and arrive in the wrong order, so the result depends on the id
    // as tie-breaker.
    harness.injectPacket(USER_ANNOUCE_LIST_NTF, fullList({{7, 3}, {9, 1}, {4, 1}}));
    EXPECT_EQ(stored(), (std::vector<std::pair<int, int>>{{1, 4}, {1, 9}, {3, 7}}));
    harness.injectPacket(USER_ANNOUCE_LIST_NTF, fullList({{2, 5}}));
    EXPECT_EQ(stored(), (std::vector<std::pair<int, int>>{{5, 2}}));
    // An empty list is a replacement too: it clears the store.
    harness.injectPacket(USER_ANNOUCE_LIST_NTF, fullList({}));
    EXPECT_TRUE(stored().empty());
}

TEST_F(Announcements, AKnownIdIsReplacedInPlaceAndANewOneSortedIn) {
    harness.injectPacket(USER_ANNOUCE_LIST_NTF, fullList({{4, 1}, {9, 1}, {7, 3}}));
    // Id 4 moves from priority 1 to 8 yet stays first: a replacement doesn't sort.
    harness.injectPacket(NEW_ANNOUCE_NTF, bytesOf(announce(4, 8, "changed")));
    EXPECT_EQ(stored(), (std::vector<std::pair<int, int>>{{8, 4}, {1, 9}, {3, 7}}));
    EXPECT_EQ(Annouce_GetList()[0].title(), "changed");
    // A new id sorts the whole list, so besides 5 taking its place, id 4 now moves to the end with
    // its priority 8.
    harness.injectPacket(NEW_ANNOUCE_NTF, bytesOf(announce(5, 2)));
    EXPECT_EQ(stored(), (std::vector<std::pair<int, int>>{{1, 9}, {2, 5}, {3, 7}, {8, 4}}));
}

TEST_F(Announcements, TheStoreStartsEmptyAgainAfterAReload) {
    harness.injectPacket(USER_ANNOUCE_LIST_NTF, fullList({{1, 1}}));
    // The store's contents must not survive unloading and requiring the module again; the
    // announcement put in first is what makes the empty result meaningful.
    harness.loader().unload("ui/Annouce");
    harness.loader().require("ui/Annouce");
    EXPECT_TRUE(stored().empty());
}

}  // namespace
