// The player's own research as the core keeps it: one record per research id (Type, Level,
// MaxLevel, Status), replaced whole by each research list and updated by completions.
#pragma once

#include "qorex/CQXBaseData.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace qorex {

using stResearchBaseInfo = CQXBaseData;

class stResearchInfo {
  public:
    // The record of a research id, or nothing.
    CQXBaseData* GetstResearchByType(int type) const;
    void ClearResearchInfo();
    // Adds a record made by the layer; a record whose Type is held replaces that one in place.
    void AddResearchScript(std::unique_ptr<CQXBaseData> record);
    int GetResearchLen() const { return static_cast<int>(order_.size()); }

  private:
    std::vector<std::unique_ptr<CQXBaseData>> order_;
    std::unordered_map<int, CQXBaseData*> byType_;
};

}  // namespace qorex
