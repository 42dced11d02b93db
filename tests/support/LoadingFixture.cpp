// The loading fixture.
#include "tests/support/LoadingFixture.h"

#include "game/Enum/enumdata.h"
#include "game/ui/loading/Loading/Loading.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

namespace polis::test {

LoadingFixture::LoadingFixture() {
    PageProbe::useSourceLayouts();
    auto* data = qorex::CDataManager::GetInstance();
    data->SetDataPath(sourceDir() + "/assets/data");
    data->SetTextPath(sourceDir() + "/assets/text");
    data->LoadDataFile(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text);
    // There is no portal here: the Login state's steps stay idle instead of sending a request
    // whose failure box would cover the pages under test.
    script::Registry::instance().define<void()>("Login_LoginRun", [] {});
}

int LoadingFixture::currentState() {
    return qorex::CGameLogic::GetInstance()->GetCurrentStateType();
}

void LoadingFixture::enter(int state) {
    qorex::CGameLogic::GetInstance()->SetNextState(state);
    qorex::CGameLogic::GetInstance()->UpdateState();
}

bool LoadingFixture::runUntilState(int state, int max) {
    for (int i = 0; i < max && currentState() != state; ++i) frame();
    return currentState() == state;
}

std::string LoadingFixture::percentText() {
    if (!PageProbe::page(kLoadingPage)) return "";
    return PageProbe::text(kLoadingPage, kLoadingTagPercent);
}

std::vector<int> LoadingFixture::percentsUntilLeaving(int max) {
    std::vector<int> out;
    auto read = [&] {
        const std::string text = percentText();
        if (!text.empty() && (out.empty() || std::to_string(out.back()) + "%" != text))
            out.push_back(std::stoi(text));
    };
    read();   // as the page opened
    frame();  // the switch into the loading state and its first step
    for (int i = 0; i < max; ++i) {
        read();
        if (currentState() != enGameState_Loading) break;
        frame();
    }
    return out;
}

}  // namespace polis::test
