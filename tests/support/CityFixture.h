// The city's test fixture: the harness with the city's fixture tables and map layout, a city
// scene built from buildings the test adds, progress records, the tutorial's waiting events, and
// recorders for the operations of other features the city reaches by name (menu-bar refreshes,
// pages).
#pragma once

#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qorex {
class CMainCityBuilding;
class CProgData;
}  // namespace qorex

namespace engine {
class Node;
}

namespace polis::test {

class CityFixture : public ::testing::Test {
  protected:
    // Slots of the shipped city: the Senate's, and the granaries' in the order the city fills them.
    static constexpr int kSenateSlot = 11;
    static constexpr int kFirstGranarySlot = 7, kSecondGranarySlot = 30;

    void SetUp() override;

    // A building record (status BSTATUS_NORMAL unless given) in the account data.
    void addBuilding(int64_t id, int type, int level, int pos, int status = 0);
    // The city scene, set up from the records added so far.
    void enterCity();
    // The player's press on a widget of the city map (a bubble, a ring button): the view brought
    // onto it first, as the player drags it there, then PageProbe::press.
    static bool pressOnMap(engine::Node* onMap);
    qorex::CMainCityBuilding* actorById(int64_t id) const;
    qorex::CMainCityBuilding* actorAt(int pos) const;
    qorex::CMainCityBuilding* actorOfType(int type) const;
    // A progress record of a kind and id running from start to end (server ms).
    qorex::CProgData* addProg(int type, int id, int64_t start, int64_t end);
    void setResources(double amount);  // food, wood, iron and coin alike
    void joinAlliance(int64_t userId = 7, int64_t allianceId = 3);
    // Packets of a command sent so far.
    std::vector<std::string> sentOf(int command) const;
    // The tutorial's waiting events: marked since the last unmark.
    bool marked(int event) const;
    void unmark(int event);
    // Calls of a name recorded by the recorders (the integer argument, or 0).
    const std::vector<int64_t>& calls(const std::string& name) { return calls_[name]; }

    Harness harness;

  private:
    std::map<std::string, std::vector<int64_t>> calls_;
};

}  // namespace polis::test
