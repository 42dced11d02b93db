// The native map manager's city layout, read from the city's map file on first need.
#include "qorex/CMapManager.h"
#include "qorex/CityChangeCounts.h"

namespace qorex {
namespace {

// One shared empty layout lets city() return a reference even when nothing is loaded, so the
// getters need no check of their own.
const CityLayout& emptyLayout() {
    static const CityLayout empty;
    return empty;
}

template <class T>
const T* at(const std::vector<T>& list, int index) {
    // The pointer leads into the vector itself, so it holds only until the layout is loaded again
    // or reset.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

// Only stores the path; a layout already loaded stays in use until LoadCityLayout runs.
void CMapManager::SetCityLayoutFile(std::string path) {
    cityFile_ = std::move(path);
}

void CMapManager::LoadCityLayout() {
    NoteCityInputsChanged();
    // The old layout is replaced even when loading fails, so pointers handed out from it must not
    // be kept across this call.
    city_ = CityLayout::load(cityFile_);
    if (!city_) return;
    for (const CMapPosInfo& sign : city_->levelSigns) {
        // A spot already set wins over the file's, since SetBuildLvInfo would overwrite it. If
        // slot 5 was set before loading, its position stays, and new slots join the order behind
        // it.
        if (!levelSigns_.count(sign.GetPosId()))
            SetBuildLvInfo(sign.GetPosId(), sign.GetPosition());
    }
}

const CityLayout& CMapManager::city() const {
    return city_ ? *city_ : emptyLayout();
}

int CMapManager::GetBuildingPosInfoCount() const {
    return static_cast<int>(city().slots.size());
}

const CMapPosInfo* CMapManager::GetBuildingPosInfoByIndex(int index) const {
    return at(city().slots, index);
}

const CMapPosInfo* CMapManager::GetBuildingPosInfoByPosId(int posId) const {
    const CityLayout& c = city();
    auto it = c.slotByPos.find(posId);
    // The table holds an index into slots, not the slot itself.
    return it == c.slotByPos.end() ? nullptr : &c.slots[it->second];
}

const CMapPosInfo* CMapManager::GetBuildingPosInfoByType(int type) const {
    const CityLayout& c = city();
    auto it = c.firstSlotByType.find(type);
    return it == c.firstSlotByType.end() ? nullptr : &c.slots[it->second];
}

const CTouchWidgetInfo* CMapManager::GetBuildingTouchWidgetInfoByPosId(int posId) const {
    const CityLayout& c = city();
    auto it = c.touchByPos.find(posId);
    return it == c.touchByPos.end() ? nullptr : &it->second;
}

int CMapManager::GetMCTouchAreaTouchWidgetInfoCount() const {
    return static_cast<int>(city().touchAreas.size());
}

const CTouchWidgetInfo* CMapManager::GetMCTouchAreaTouchWidgetInfoByIndex(int index) const {
    return at(city().touchAreas, index);
}

int CMapManager::GetMainCityBuildMaxLevel(int type) const {
    const CityLayout& c = city();
    auto it = c.maxLevels.find(type);
    return it == c.maxLevels.end() ? 0 : it->second;
}

std::optional<engine::Vec2> CMapManager::GetCityFlagPosition() const {
    return city().flag;
}

engine::Size CMapManager::GetCityInnerSize() const {
    return city().innerSize;
}

void CMapManager::reset() {
    NoteCityInputsChanged();
    levelSigns_.clear();
    zoom_ = {};
    arrowPosition_.reset();
    clickEffects_ = 0;
    lastClickEffectPage_ = nullptr;
    ResetWildMap();
    // Must be emptied together with levelSigns_: an id left here would make at() throw in
    // GetBuildingLvInfoByIndex.
    signOrder_.clear();
    cityFile_ = "assets/maps/MainCityLayout.json";
    // Nothing is loaded again here; until the next LoadCityLayout the getters answer from the
    // empty layout.
    city_.reset();
}

}  // namespace qorex
