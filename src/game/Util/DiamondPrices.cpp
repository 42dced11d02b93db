// Diamond prices: the stepped time and resource price tables, and the free-finish time.
#include "game/Util/Util.h"

#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"

#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"

namespace {

// The price of `amount` in a table whose rows 1..maxId rise in `column` and all cost
// INT_CostDiamond: the first row whose threshold is at or above the amount, and the top row's
// price above every threshold; below every threshold row 1's price (0 without row 1). A row
// missing inside the range is passed over, and the next price then comes from the nearest row
// above that is present, so a gap never makes a long duration free.
int steppedPrice(int tableId, int maxId, std::string_view column, double amount) {
    if (!(amount > 0)) return 0;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return 0;
    const qorex::CDataRow* above = nullptr;
    for (int i = maxId; i >= 1; --i) {
        const qorex::CDataRow* row = data->GetGameData(tableId, i);
        if (!row) continue;
        const double threshold = static_cast<double>(row->GetInt64(column));
        if (threshold == amount) return row->GetInt("INT_CostDiamond");
        if (threshold < amount) return (above ? above : row)->GetInt("INT_CostDiamond");
        above = row;
    }
    const qorex::CDataRow* first = data->GetGameData(tableId, 1);
    return first ? first->GetInt("INT_CostDiamond") : 0;
}

}  // namespace

int TimeConvertToDiamond(double seconds) {
    return steppedPrice(DataFileSuexchg, g_Util_TimeCostDiamondMaxID, "INT_SpeedUp", seconds);
}

int ResConvertToDiamond(std::string_view column, double amount) {
    return steppedPrice(DataFileResexchg, g_Util_ResConstDiamondMaxID, column, amount);
}

int64_t GetUserFreeTime() {
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    const int64_t serverValue = account ? account->GetInt64Param("MaxFreeTime") : 0;
    return serverValue > 0 ? serverValue : static_cast<int64_t>(BASE_FREE_TIME);
}
