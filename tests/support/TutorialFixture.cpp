/*
 * Builds the state the tutorial's commands run on and turns JSON text into the step records and
 * scripts they take. The harness member is constructed before the constructor's body, which then
 * fills the text table, the account and the begin map on it. Parsing steps and building scripts
 * are static and need no fixture, while the mission count reads the commands the harness's device
 * has gathered.
 */
#include "tests/support/TutorialFixture.h"

#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/Cjson.h"
#include "qorex/PlatformBridge.h"
#include "tests/support/SourceDir.h"

namespace polis::test {

TutorialFixture::TutorialFixture() {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    data->SetTextPath(polis::test::sourceDir() + "/assets/text");
    data->LoadDataFile(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text);
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetInt64Param("ID", 1002);
    account->SetStringParam("Name", "Thalia");
    account->SetIntParam("GodID", 0);
    qorex::CGameLogic::GetInstance()->CreateLevelMap(qorex::GameMapLevelType_Begin);
}

// This parse throws on malformed JSON, so a mistyped step ends the test rather than running as an
// empty one.
CinematicStep TutorialFixture::step(const std::string& json) {
    return CinematicStep(qorex::Cjson(qorex::Cjson::Json::parse(json)));
}

CinematicScript TutorialFixture::script(std::vector<CinematicStep> steps) {
    return std::make_shared<const std::vector<CinematicStep>>(std::move(steps));
}

bool runCommand(const std::string& json) {
    const CinematicStep step = TutorialFixture::step(json);
    return Cinematic_CallCommand(step.command(), step);
}

int TutorialFixture::missionReports(const std::string& cmd, const std::string& missionId) {
    int n = 0;
    for (const std::string& sent : harness_.device().Commands()) {
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // which is no object and is passed over below.
        auto json = qorex::Cjson::Json::parse(sent, nullptr, false);
        // A missing key reads as "", so an empty `missionId` counts the commands that carry none.
        if (json.is_object() && json.value("cmd", "") == cmd &&
            json.value("missionId", "") == missionId)
            ++n;
    }
    return n;
}

}  // namespace polis::test
