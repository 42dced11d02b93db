// The menu bar's test fixture.
#include "tests/support/MenuBarFixture.h"

#include "engine/Particles.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "script/KeptGlobals.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

// Each load is an ASSERT, so the first table that fails to load ends the set-up there, and
// googletest then skips the test's body but still runs TearDown.
void MenuBarFixture::SetUp() {
    PageProbe::freshScreen();
    engine::ParticleRecorder::instance().clear();
    ASSERT_TRUE(loadShippedTable(DataFileItem));
    ASSERT_TRUE(loadShippedTable(DataFileShop));
    ASSERT_TRUE(loadShippedTable(DataFileQuest, "QuestData.bin", qorex::enDateKeyType_oneKey));
    ASSERT_TRUE(
        loadShippedTable(DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey));
    ASSERT_TRUE(loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    ASSERT_TRUE(loadShippedTable(DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey));
    qorex::CAccountData::GetInstance()->SetInt64Param("ID", kMe);
    // The run's store prices count as asked: a new bar then sends no package-list request.
    script::KeptGlobals::instance().keep<bool>(kNeedQueryGlobal) = false;
}

void MenuBarFixture::TearDown() {
    PageProbe::freshScreen();
}

void MenuBarFixture::enterState(int gameState) {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // The level map is chosen from the state: enGameState_WildMap gets the wild map and any other
    // state the city's. It is made before the state is switched, and UpdateState runs here so that
    // the caller need not run a frame for the switch.
    logic->CreateLevelMap(gameState == enGameState_WildMap ? GameMapLevelType_Wild
                                                           : GameMapLevelType_City);
    logic->SetNextState(gameState);
    logic->UpdateState();
}

void MenuBarFixture::enter(int gameState) {
    enterState(gameState);
    MainMenuBar_OpenMainMenuBarForState(gameState);
}

void MenuBarFixture::record(const std::string& name) {
    // The recorder holds a pointer to this fixture, so the name must not be called once the test
    // object is gone.
    script::Registry::instance().define<void()>(name, [this, name] { ++calls_[name]; });
}

int MenuBarFixture::calls(const std::string& name) const {
    // A name that was recorded but not called and a name that was never recorded both read as 0;
    // the lookup adds no entry.
    const auto it = calls_.find(name);
    return it == calls_.end() ? 0 : it->second;
}

int MenuBarFixture::sent(int command) const {
    int n = 0;
    for (const auto& p : harness.sentPackets()) n += p.command == command ? 1 : 0;
    return n;
}

qorex::CProgData* MenuBarFixture::addProg(int type, int id, int64_t start, int64_t end,
                                          int marchType, int64_t userId) {
    auto record = qorex::CProgData::create();
    qorex::QXProperty* bag = record->GetSubParam();
    bag->SetInt("ProgType", type);
    bag->SetInt("ProgID", id);
    bag->SetInt64("ProgStart", start);
    bag->SetInt64("ProgEnd", end);
    // For other kinds the march type and user are ignored and the record carries neither.
    if (type == qorex::enProgType_March) {
        bag->SetInt("MarchType", marchType);
        bag->SetInt64("UserID", userId);
    }
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    // The record is handed over by move, so its fields are set through `bag` first; the pointer
    // returned is the one the manager finds by type and id.
    progs->AddProgData(std::move(record));
    return progs->GetProgData(type, id);
}

}  // namespace polis::test
