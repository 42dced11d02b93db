// The player options' test fixture.
#include "tests/support/OptionsFixture.h"

#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

void OptionsFixture::SetUp() {
    PageProbe::freshScreen();
    ASSERT_TRUE(loadShippedTable(DataFileItem));
    ASSERT_TRUE(loadShippedTable(DataFileShop));
    // The text folder of the language pages holds German and Thai tables of its own beside the
    // shipped English one (a link to it): only English ships.
    qorex::CDataManager::GetInstance()->SetTextPath(fixturePath("options"));
    ASSERT_TRUE(loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetInt64Param("ID", kMe);
    account->SetStringParam("Name", "Lysander");
    account->SetIntParam("Icon", 3);
}

void OptionsFixture::TearDown() {
    PageProbe::freshScreen();
}

void OptionsFixture::record(const std::string& name) {
    script::Registry::instance().define<void()>(name, [this, name] { ++calls_[name]; });
}

int OptionsFixture::calls(const std::string& name) const {
    const auto it = calls_.find(name);
    return it == calls_.end() ? 0 : it->second;
}

std::vector<std::string> OptionsFixture::sent(int command) const {
    std::vector<std::string> bodies;
    for (const auto& p : harness.sentPackets())
        if (p.command == command) bodies.push_back(p.body);
    return bodies;
}

void OptionsFixture::settle() {
    PageProbe::run(0.5);
}

}  // namespace polis::test
