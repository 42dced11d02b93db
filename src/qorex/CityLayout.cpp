// Reading the city map's layout file.
#include "qorex/CityLayout.h"

#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace qorex {
namespace {

using json = nlohmann::json;

// Gives nothing for a missing key as well as for a malformed value: [1], [1, 2, 3] and ["1", 2]
// are all refused. Callers can thus treat absent and broken points alike and pick their own
// fallback.
std::optional<engine::Vec2> pointOf(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return std::nullopt;
    return engine::Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Position and size must both be whole, or there is no shape; an anchor that is missing or
// malformed falls back to the centre. The id is passed in because a slot's shape goes by the
// slot's pos, while a touch area has an id of its own.
std::optional<CTouchWidgetInfo> shapeOf(int id, const json& j) {
    if (!j.is_object()) return std::nullopt;
    auto position = pointOf(j, "position");
    auto size = pointOf(j, "size");
    if (!position || !size) return std::nullopt;
    const engine::Vec2 anchor = pointOf(j, "anchor").value_or(engine::Vec2{0.5f, 0.5f});
    return CTouchWidgetInfo(id, *position, anchor, engine::Size{size->x, size->y});
}

}  // namespace

std::optional<CityLayout> CityLayout::load(const std::string& path) {
    std::ifstream in(path);
    // With exceptions off, broken text comes back as a discarded value instead of a throw.
    json doc = json::parse(in, nullptr, false);
    if (!in.is_open() || doc.is_discarded() || !doc.is_object()) {
        script::log().error("city layout {}: cannot be read", path);
        return std::nullopt;
    }
    CityLayout layout;
    if (auto size = pointOf(doc, "innerSize")) layout.innerSize = {size->x, size->y};
    layout.flag = pointOf(doc, "flag");

    for (const json& s : doc.value("slots", json::array())) {
        auto position = s.is_object() ? pointOf(s, "position") : std::nullopt;
        if (!position || !s.contains("pos") || !s["pos"].is_number_integer()) {
            script::log().warn("city layout {}: a slot without pos or position skipped", path);
            continue;
        }
        const int pos = s["pos"].get<int>();
        if (layout.slotByPos.count(pos)) {
            script::log().warn("city layout {}: slot {} repeated, first kept", path, pos);
            continue;
        }
        const int type = s.value("type", 0);
        // The index is taken before the slot is appended, so size() is the place it is about to
        // get: 0 for the first one.
        layout.slotByPos.emplace(pos, layout.slots.size());
        // emplace leaves an existing key alone: when slots 82 and 83 both have type 18, type 18
        // stays with slot 82.
        layout.firstSlotByType.emplace(type, layout.slots.size());
        layout.slots.emplace_back(pos, *position, type,
                                  pointOf(s, "scale").value_or(engine::Vec2{1, 1}));
        if (s.contains("touch")) {
            if (auto shape = shapeOf(pos, s["touch"])) layout.touchByPos.emplace(pos, *shape);
        }
        // Signs are counted separately from slots: if the third slot is the first with a sign, its
        // slot index is 2 and its sign index 0.
        if (auto sign = pointOf(s, "levelSign")) {
            layout.levelSignByPos.emplace(pos, layout.levelSigns.size());
            layout.levelSigns.emplace_back(pos, *sign);
        }
    }
    for (const json& a : doc.value("touchAreas", json::array())) {
        if (!a.is_object() || !a.contains("id") || !a["id"].is_number_integer()) continue;
        if (auto shape = shapeOf(a["id"].get<int>(), a)) layout.touchAreas.push_back(*shape);
    }
    // Assignment lets a later pair win, unlike repeated slots: [[18, 25], [18, 30]] leaves 30.
    for (const json& m : doc.value("maxLevels", json::array())) {
        if (m.is_array() && m.size() == 2 && m[0].is_number_integer() && m[1].is_number_integer())
            layout.maxLevels[m[0].get<int>()] = m[1].get<int>();
    }
    return layout;
}

}  // namespace qorex
