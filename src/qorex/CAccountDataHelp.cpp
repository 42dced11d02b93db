// The account data's store of open alliance-help requests.
#include "qorex/CAccountData.h"

#include <algorithm>

namespace qorex {
namespace {

// Keeps the open help requests in one list, where user id and help id together identify an entry.
// Adding, updating and deleting all match on that pair through the two small readers here. The
// calls that set the player's own requests apart compare against the ID parameter, so that must be
// set before they are used.
int64_t userOf(const CQXBaseData& e) {
    return e.GetSubParam()->GetInt64("UserID");
}
int helpOf(const CQXBaseData& e) {
    return e.GetSubParam()->GetInt("HelpID");
}

}  // namespace

void CAccountData::AddAllianceHelpInfo(int64_t userId, int helpId, int progType, int bStatus,
                                       int level, int times, int maxTimes) {
    auto it = std::find_if(helps_.begin(), helps_.end(), [&](const auto& e) {
        return userOf(*e) == userId && helpOf(*e) == helpId;
    });
    // A held entry is refilled where it stands, keeping its index and its pointer.
    CQXBaseData* entry =
        it != helps_.end() ? it->get() : helps_.emplace_back(std::make_unique<CQXBaseData>()).get();
    QXProperty* bag = entry->GetSubParam();
    bag->SetInt64("UserID", userId);
    bag->SetInt("HelpID", helpId);
    bag->SetInt("ProgType", progType);
    bag->SetInt("BStatus", bStatus);
    bag->SetInt("Level", level);
    bag->SetInt("Times", times);
    bag->SetInt("MaxTimes", maxTimes);
}

bool CAccountData::IsHaveAllianceHelpInfoByBuildingTypeId(int64_t userId, int progType,
                                                          int progId) const {
    return std::any_of(helps_.begin(), helps_.end(), [&](const auto& e) {
        // Both sides are cut to 16 bits, so a HelpID of 0x30005 matches progress id 5 whatever its
        // upper bits hold.
        return userOf(*e) == userId && e->GetSubParam()->GetInt("ProgType") == progType &&
               (helpOf(*e) & 0xFFFF) == (progId & 0xFFFF);
    });
}

void CAccountData::SetAllianceHelpInfo(int64_t userId, int helpId, int times) {
    for (auto& e : helps_) {
        // Changes only the times; a pair that is not held adds nothing.
        if (userOf(*e) == userId && helpOf(*e) == helpId) e->GetSubParam()->SetInt("Times", times);
    }
}

void CAccountData::DelAllianceHelpInfo(int64_t userId, int helpId) {
    // The remaining entries keep their order but move down, so indexes read earlier no longer fit.
    std::erase_if(helps_,
                  [&](const auto& e) { return userOf(*e) == userId && helpOf(*e) == helpId; });
}

void CAccountData::ClearAllianceHelpInfoExceptSelf() {
    const int64_t self = GetPlayerUserID();
    // While the player's ID is unset it reads as 0, and entries of every nonzero user are removed.
    std::erase_if(helps_, [&](const auto& e) { return userOf(*e) != self; });
}

CQXBaseData* CAccountData::GetAllianceHelpInfoByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(helps_.size()) ? helps_[index].get() : nullptr;
}

int CAccountData::GetOtherAllianceHelpInfoCount() const {
    const int64_t self = GetPlayerUserID();
    return static_cast<int>(std::count_if(helps_.begin(), helps_.end(),
                                          [&](const auto& e) { return userOf(*e) != self; }));
}

}  // namespace qorex
