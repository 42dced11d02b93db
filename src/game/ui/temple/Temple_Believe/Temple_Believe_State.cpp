// The talent store of the module `ui/Temple_Believe`: its state, the page records in the native
// account data, the page in use and its points as account keys.
#include "game/ui/temple/Temple_Believe/Temple_Believe_State.h"

#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/HostCalls.h"

#include "CProto.pb.h"

using game::temple::believeState;
using game::temple::cachedPage;

namespace game::temple {

// Answers talent questions from the account data and the data tables, and keeps the module's state
// behind one object created on first use. The readers look the records up again at each call, so
// they hold no copy that could go stale. Without an account or data manager they return 0 or null
// instead of failing. The page request only sends; no answer is handled here.
script::ModuleState<BelieveState>& believeState() {
    static auto* s = new script::ModuleState<BelieveState>();
    return *s;
}

int pageInUse() {
    const qorex::CAccountData* account = GetAccountData();
    return account ? account->GetIntParam("TalentPageID") : 0;
}

qorex::stProRunePage* cachedPage(int page) {
    qorex::CAccountData* account = GetAccountData();
    return account ? account->GetTalentInfo()->GetTalentByPageID(page) : nullptr;
}

const qorex::CDataRow* talentRow(int id, int level) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileTalent, id, level) : nullptr;
}

}  // namespace game::temple

void Temple_Believe_RequestPage(int page) {
    protocol::RunePageReq req;
    req.set_page(page);
    Packet_Full(GET_RUNE_PAGE_REQ, req);
}

int Temple_Believe_GetCurrTalentPageLeftPoint() {
    const qorex::CAccountData* account = GetAccountData();
    return account ? account->GetIntParam("TalentPoint") : 0;
}

// Follows page record, talent item and its "Level" parameter, stopping at the first null. A 0
// therefore means an uncached page, a talent absent from it or a stored 0.
int Temple_Believe_GetTalentLevel(int page, int talentId) {
    const qorex::stProRunePage* record = cachedPage(page);
    const qorex::stTalentItem* item = record ? record->GetTalentItemByType(talentId) : nullptr;
    return item ? item->GetSubParam()->GetInt("Level") : 0;
}

const TalentSelection& Temple_Believe_GetSelection() {
    return believeState()->sel;
}
