// The talent container: page records by page id, each page's talents by type in one lookup.
#include "qorex/CTalentInfo.h"

namespace qorex {

// A type is held once. Adding type 7 at level 1 and then at level 3 leaves one item at level 3, in
// its old index.
void stProRunePage::AddTalentItemScript(int type, int level) {
    if (stTalentItem* held = GetTalentItemByType(type)) {
        held->GetSubParam()->SetInt("Level", level);
        return;
    }
    auto item = std::make_unique<stTalentItem>();
    item->GetSubParam()->SetInt("Type", type);
    item->GetSubParam()->SetInt("Level", level);
    // The raw pointer is taken before the move below, which empties item. It stays good as the
    // vector grows, since only the owning pointers are moved, not the records.
    byType_[type] = item.get();
    items_.push_back(std::move(item));
}

stTalentItem* stProRunePage::GetTalentItemByType(int type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

stTalentItem* stProRunePage::GetTalentItemByIndex(int index) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < GetTalentItemLen() ? items_[static_cast<size_t>(index)].get()
                                                    : nullptr;
}

stProRunePage* stTalentInfo::GetTalentByPageID(int page) const {
    const auto it = pages_.find(page);
    return it == pages_.end() ? nullptr : it->second.get();
}

void stTalentInfo::AddTalentScript(std::unique_ptr<stProRunePage> record) {
    if (!record) return;
    const int page = record->GetSubParam()->GetInt("PageNum");
    // Replacing a page destroys the old record with its items, so pointers fetched from it earlier
    // must not be used afterwards.
    pages_[page] = std::move(record);
}

const std::string& stTalentInfo::GetTalentPageNameByPageID(int page) const {
    static const std::string none;
    return page >= 0 && page < GetTalentNameLen() ? names_[static_cast<size_t>(page)] : none;
}

void stTalentInfo::UpdateTalentPageNameByPageID(int page, std::string_view name) {
    // Renames existing entries only; a page beyond the list is ignored and the list does not grow.
    if (page >= 0 && page < GetTalentNameLen()) names_[static_cast<size_t>(page)] = name;
}

}  // namespace qorex
