// The city's test fixture.
#include "tests/support/CityFixture.h"

#include "game/AccountData.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

// Gives a test a city it can fill and question. SetUp loads the tables the city reads and puts
// recorders into the script registry, which file their calls in calls_ under the operation's name.
// The helpers then write straight into the account data and the progress manager, with no server
// involved. Buildings are added before enterCity builds the scene, and the actor lookups make
// sense after it. A table that fails to load ends SetUp at once, so the steps after it do not run.
void CityFixture::SetUp() {
    PageProbe::freshScreen();
    ASSERT_TRUE(loadShippedTable(DataFileSenate));
    ASSERT_TRUE(loadShippedTable(DataFileCityBuildingData));
    ASSERT_TRUE(loadShippedTable(DataFileItem));
    ASSERT_TRUE(loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    ASSERT_TRUE(loadShippedTable(DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey));
    script::Registry& r = script::Registry::instance();
    for (const char* plain :
         {"MainMenu_RefreshAllianceHelpButton", "MainMenu_RefreshBuildProgressBar",
          "MainMenuBar_RefreshResource", "Soldier_Overview_EventOpen", "BuildingLvup_ClosePage",
          "Cinematic_Run"}) {
        std::string name = plain;
        // An operation without arguments is recorded as 0, so the number of entries is the number
        // of calls.
        r.define<void()>(name, [this, name] { calls_[name].push_back(0); });
    }
    for (const char* typed : {"BuildingLvup_OpenLvupPage", "SoldierCamp_Train_OpenTrainPage"}) {
        std::string name = typed;
        r.define<void(int)>(name, [this, name](int v) { calls_[name].push_back(v); });
    }
    // One call adds two entries, the kind and then the id: a call with (2, 77) appends 2 and 77,
    // so the size is twice the number of calls.
    r.define<void(int, int64_t)>("SpeedUp_OpenSpeedUpPage", [this](int kind, int64_t id) {
        calls_["SpeedUp_OpenSpeedUpPage"].insert(calls_["SpeedUp_OpenSpeedUpPage"].end(),
                                                 {kind, id});
    });
    setResources(1000);
}

bool CityFixture::marked(int event) const {
    return Cinematic_Guide_IsWaitingEventFinished(event);
}

void CityFixture::unmark(int event) {
    Cinematic_Guide_ResetWaitingEvent(event);
}

void CityFixture::addBuilding(int64_t id, int type, int level, int pos, int status) {
    // The core's call takes the status before level and slot, while this helper takes it last;
    // swapping these integers would still compile.
    qorex::CAccountData::GetInstance()->AddBuildingInfoScript(id, type, status, level, pos, 0, 0,
                                                              0);
}

void CityFixture::enterCity() {
    qorex::CGameLogic::GetInstance()
        ->CreateLevelMap(qorex::GameMapLevelType_City)
        ->SetCityBuildings();
}

bool CityFixture::pressOnMap(engine::Node* onMap) {
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    // Without a level or a node the camera stays where it is, and the press alone decides the
    // result.
    if (level && onMap) {
        const engine::Rect r = onMap->getWorldBoundingBox();
        level->SetToCamera({r.getMidX(), r.getMidY()}, false);
    }
    return PageProbe::press(onMap);
}

qorex::CMainCityBuilding* CityFixture::actorById(int64_t id) const {
    return qorex::CActorManger::GetInstance()->FindMainCityBuildingById(id);
}
qorex::CMainCityBuilding* CityFixture::actorAt(int pos) const {
    return qorex::CActorManger::GetInstance()->FindMainCityBuildingByPos(pos);
}
qorex::CMainCityBuilding* CityFixture::actorOfType(int type) const {
    return qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(type);
}

qorex::CProgData* CityFixture::addProg(int type, int id, int64_t start, int64_t end) {
    auto record = qorex::CProgData::create();
    qorex::QXProperty* bag = record->GetSubParam();
    bag->SetInt("ProgType", type);
    bag->SetInt("ProgID", id);
    bag->SetInt64("ProgStart", start);
    bag->SetInt64("ProgEnd", end);
    // The pointer is taken before the move, because `record` no longer holds the object
    // afterwards. The caller gets a view of a record the manager owns.
    qorex::CProgData* kept = record.get();
    qorex::CProgManager::GetInstance()->AddProgData(std::move(record));
    return kept;
}

void CityFixture::setResources(double amount) {
    for (int res : {RES_FOOD, RES_WOOD, RES_IRON, RES_COIN})
        AccountData_SetResNumByType(res, amount);
}

void CityFixture::joinAlliance(int64_t userId, int64_t allianceId) {
    qorex::CAccountData::GetInstance()->SetInt64Param("ID", userId);
    qorex::CAccountData::GetInstance()->SetInt64Param("AllianceID", allianceId);
}

std::vector<std::string> CityFixture::sentOf(int command) const {
    std::vector<std::string> out;
    // Bodies keep the order of sending; a command that was not sent gives an empty list.
    for (const auto& p : harness.sentPackets())
        if (p.command == command) out.push_back(p.body);
    return out;
}

}  // namespace polis::test
