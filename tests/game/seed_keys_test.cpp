// The development server's seed against the client's tables: every key the seed names, and the
// answers the server builds from it, has its row in the table the client reads it from, as the
// client loads them (every data table, the English texts, the city layout).
#include "devserver/SeedDir.h"
#include "game/gamestate/loadresource.h"
#include "qorex/CDataManager.h"
#include "qorex/CMapManager.h"
#include "tests/support/Harness.h"
#include "tests/support/SeedKeys.h"
#include "tests/support/SourceDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polis::test {
namespace {

class SeedKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* data = qorex::CDataManager::GetInstance();
        data->SetDataPath(sourceDir() + "/assets/data");
        data->SetTextPath(sourceDir() + "/assets/text");
        LoadDataFiles();
        LoadText();
        qorex::CMapManager* map = qorex::CMapManager::GetInstance();
        layoutBefore = map->GetCityLayoutFile();
        map->SetCityLayoutFile(sourceDir() + "/assets/maps/MainCityLayout.json");
        map->LoadCityLayout();
    }
    void TearDown() override {
        qorex::CMapManager::GetInstance()->SetCityLayoutFile(layoutBefore);
        qorex::CMapManager::GetInstance()->LoadCityLayout();
    }
    Harness harness;
    std::string layoutBefore;
};

TEST_F(SeedKeys, EveryKeyTheShippedSeedNamesHasItsRowInTheClientsTables) {
    EXPECT_THAT(seedKeyFaults(devserver::builtInSeedDir()), ::testing::IsEmpty());
}

// A seed of a few faults: an item the table lacks in a bag and in a mail, a building on a slot
// the layout lacks and one on another type's slot, a package whose title is a text, not a key.
TEST_F(SeedKeys, AMissingItemABuildingOffItsSlotAndATextInPlaceOfAKeyAreEachNamed) {
    EXPECT_THAT(
        seedKeyFaults(fixturePath("seedkeys")),
        ::testing::UnorderedElementsAre(
            "items.json players/1001/items/777: item 777 is no row of ItemsData",
            "mail.json 1001/0/items/1/id: item 778 is no row of ItemsData",
            "players.json players/0/buildings/1: slot 18 is not in the city layout",
            "players.json players/0/buildings/2: slot 3 takes type 3, not type 4",
            "platform.json iapPackages/0/Title: text key \"500 Diamonds\" has no English row"));
}

}  // namespace
}  // namespace polis::test
