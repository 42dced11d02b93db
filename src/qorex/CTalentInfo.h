// The player's talent pages as the core keeps them: the page records fetched since login (each a
// bag of PageNum and Point with one item, Type and Level, per talent) by page id, and the pages'
// names in page-id order, rewritten by the temple notice.
#pragma once

#include "qorex/CQXBaseData.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorex {

using stTalentItem = CQXBaseData;

class stProRunePage : public CQXBaseData {
  public:
    static std::unique_ptr<stProRunePage> create() { return std::make_unique<stProRunePage>(); }
    // Adds a talent, or sets the level of one held.
    void AddTalentItemScript(int type, int level);
    stTalentItem* GetTalentItemByType(int type) const;
    stTalentItem* GetTalentItemByIndex(int index) const;
    int GetTalentItemLen() const { return static_cast<int>(items_.size()); }

  private:
    std::vector<std::unique_ptr<stTalentItem>> items_;
    std::unordered_map<int, stTalentItem*> byType_;
};

class stTalentInfo {
  public:
    // The cached record of a page, or nothing.
    stProRunePage* GetTalentByPageID(int page) const;
    void ClearTalentByPageID(int page) { pages_.erase(page); }
    // Adds a record the layer built; one for the same PageNum is replaced.
    void AddTalentScript(std::unique_ptr<stProRunePage> record);
    void ClearTalentsInfo() { pages_.clear(); }
    int GetTalentCount() const { return static_cast<int>(pages_.size()); }

    int GetTalentNameLen() const { return static_cast<int>(names_.size()); }
    // The name of a page; "" for a page without one.
    const std::string& GetTalentPageNameByPageID(int page) const;
    void UpdateTalentPageNameByPageID(int page, std::string_view name);
    void ClearTalentPageNames() { names_.clear(); }
    void AddTalentPageNameScript(std::string_view name) { names_.emplace_back(name); }

    void reset() {
        pages_.clear();
        names_.clear();
    }

  private:
    std::unordered_map<int, std::unique_ptr<stProRunePage>> pages_;
    std::vector<std::string> names_;
};

}  // namespace qorex
