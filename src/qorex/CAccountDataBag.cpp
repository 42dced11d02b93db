// The account data's item bag: the page lists the bag page draws, built from the owned items and
// the shop table's listed rows, and rebuilt only when the items changed since the last build.
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"

#include <algorithm>
#include <unordered_set>

namespace qorex {

namespace {
// The layer's table ids of the item and shop tables.
constexpr int kItemTable = 10;
constexpr int kShopTable = 29;
}  // namespace

// Builds nothing itself: the next page read does. A negative count becomes 0, which leaves no
// valid page.
void CAccountData::ShopBag_ItemInit(int pageCount) {
    bagPageCount_ = std::max(0, pageCount);
    bagDirty_ = true;
}

// Gives the list of a page counted from 1, or null outside the range, rebuilding all pages first
// if the items changed. The ShopBag reads and the sort go through here, so none sees a stale list.
const std::vector<int>* CAccountData::bagPage(int page) {
    if (page < 1 || page > bagPageCount_) return nullptr;
    if (bagDirty_) {
        bagDirty_ = false;
        bagPages_.assign(static_cast<size_t>(bagPageCount_), {});
        std::unordered_set<int> listed;
        auto add = [&](int itemId, int p) {
            // The page is tested before the id is recorded, so an item turned away here can still
            // be listed by a later row. With 4 pages, an owned item of subtype 7 is skipped, but a
            // shop row placing it on page 2 lists it there.
            if (p < 1 || p > bagPageCount_ || !listed.insert(itemId).second) return;
            bagPages_[static_cast<size_t>(p - 1)].push_back(itemId);
        };
        CDataManager* data = CDataManager::GetInstance();
        // Owned items go first, so their subtype decides the page even when a shop row names
        // another.
        for (int id : itemOrder_) {
            const CDataRow* row = data->GetGameData(kItemTable, id);
            // A subtype below 1 lands on page 1, whereas a shop page below 1 is dropped by add.
            if (row) add(id, std::max(1, row->GetInt("INT_SubType")));
        }
        const int shopRows = data->GetGameDataCount(kShopTable);
        for (int i = 0; i < shopRows; ++i) {
            const CDataRow* row = data->GetGameDataByIndex(kShopTable, i);
            if (!row || row->GetInt("INT_InShop") <= 0) continue;
            const int itemId = row->GetInt("ShopID");
            if (itemId > 0 && data->GetGameData(kItemTable, itemId))
                add(itemId, row->GetInt("INT_ShopPage"));
        }
    }
    return &bagPages_[static_cast<size_t>(page - 1)];
}

bool CAccountData::ShopBag_HasNewItem(int page) {
    const std::vector<int>* ids = bagPage(page);
    if (!ids) return false;
    return std::any_of(ids->begin(), ids->end(), [this](int id) {
        const CProItemData* item = GetProItemById(id);
        // Ids listed only from the shop have no item record and never count as new.
        return item && item->GetIsNew();
    });
}

void CAccountData::ShopBag_Sort(int page) {
    // Called for its range check and rebuild; the sort then works on the stored list, and its
    // order lasts until the next rebuild.
    if (!bagPage(page)) return;
    std::vector<int>& ids = bagPages_[static_cast<size_t>(page - 1)];
    auto owned = [this](int id) {
        const CProItemData* item = GetProItemById(id);
        return item && item->GetItemCnt() > 0;
    };
    std::sort(ids.begin(), ids.end(), [&](int a, int b) {
        const bool oa = owned(a), ob = owned(b);
        // Owned 30, unowned 10 and owned 20 sort to 20, 30, 10.
        return oa != ob ? oa : a < b;
    });
}

int CAccountData::ShopBag_GetSize(int page) {
    const std::vector<int>* ids = bagPage(page);
    return ids ? static_cast<int>(ids->size()) : 0;
}

int CAccountData::ShopBag_GetItemIDByIndex(int page, int index) {
    const std::vector<int>* ids = bagPage(page);
    if (!ids || index < 0 || index >= static_cast<int>(ids->size())) return 0;
    return (*ids)[static_cast<size_t>(index)];
}

}  // namespace qorex
