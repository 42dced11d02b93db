// The module `Rezerur/Rezerur_SkillEffect`: the president's skill records and their effects on
// the world map.
#include "game/Rezerur/Rezerur_SkillEffect.h"

#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CParticleManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimedWidgets.h"
#include "script/KeptGlobals.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <algorithm>
#include <limits>

namespace {

// Keeps one record per president skill and turns the status of each into effects on the world map.
// Records are stored first and then executed, either when a notice arrives or when the map is
// entered. Execution sends god-penalty skills through a status switch, while other skills only ask
// for their target tile again. Particles and scorch sprites carry a tag that packs skill id and
// server id, and the records, particles and scorches sit in one shared kept object. The core calls
// the hit and finish handlers by name, and these find their particle by pointer in that list to
// recover its skill and tile.
constexpr int kMapTiles = 1024;

// A tile packed as y * 1024 + x, each clipped to the map first, so the product stays an int
// whatever the notice carried.
int skillEffectPackedTile(int x, int y) {
    // Tile (5, 3) becomes 3 * 1024 + 5 = 3077. Readers take x back as 3077 % 1024 = 5 and y as
    // (3077 - 5) / 1024 = 3. An x of -4 is packed as 0, and the largest value is 1023 * 1024 +
    // 1023 = 1048575.
    return std::clamp(y, 0, kMapTiles - 1) * kMapTiles + std::clamp(x, 0, kMapTiles - 1);
}

// The three lists outlive a reload of the module (only the clear operations empty them), so
// they are kept globals.
struct SkillLists {
    std::vector<protocol::PresidentSkill> records;
    // Each entry holds a shared reference, so the raw pointers handed to the core stay valid while
    // the entry is in the list.
    std::vector<RezerurSkillParticle> particles;
    // At most one sprite per skill id: lookups compare the skill part of the tag and ignore the
    // server part.
    std::vector<std::shared_ptr<engine::Sprite>> scorches;
};

// Appending to one of these vectors may reallocate it, so don't hold iterators or element pointers
// across a call that can add an entry.
SkillLists& lists() {
    return script::KeptGlobals::instance().keep<SkillLists>("g_PresidentSkillInfo");
}

// The pointer aims into the record vector and is good only until a record is added or removed.
const protocol::PresidentSkill* recordOf(int skillId) {
    for (const protocol::PresidentSkill& s : lists().records)
        if (s.skillid() == skillId) return &s;
    return nullptr;
}

// A strike is pending from its release until it takes effect. This one test decides whether the
// royal building keeps its focus effect and which strikes the info page lists, so changing it
// changes both.
bool pending(const protocol::PresidentSkill& s) {
    return Rezerur_SkillIsGodPenaltySkill(s.skillid()) &&
           (s.status() == MOUNUMENT_SKILL_STATUS_RELEASE ||
            s.status() == MOUNUMENT_SKILL_STATUS_ANIMATION);
}

engine::Vec2 mapPosOf(int x, int y) {
    return qorex::CQXUtils::GetMapPosByTilePos({static_cast<float>(x), static_cast<float>(y)});
}

// A particle of this module at the target tile, appended to the list; nullptr when the core
// cannot make it.
engine::ParticleSystem* addParticle(std::string_view file, bool loop, int layer, int tag, int x,
                                    int y) {
    std::shared_ptr<engine::ParticleSystem> effect =
        qorex::CQXUtils::CreateParicleByName(file, loop);
    // Nothing has been listed yet at this point, so a failed creation leaves no empty entry behind
    // for the loops that dereference effect.
    if (!effect) return nullptr;
    qorex::CQXUtils::AddInMap(effect, layer);
    // Listed before Play, so that the hit and finish handlers, which search this list by pointer,
    // find the entry whenever they are called.
    lists().particles.push_back({effect, tag, skillEffectPackedTile(x, y)});
    effect->setTag(tag);
    effect->setPosition(mapPosOf(x, y));
    effect->setLocalZOrder(10);
    effect->setContentSize(
        {4 * qorex::CQXUtils::GetScreenWidth(), 4 * qorex::CQXUtils::GetScreenHeight()});
    qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance();
    // Only the strike needs callbacks. The target marker loops and is taken down by the status
    // switch instead.
    if (file == kGodPenaltyRelease) {
        // The core calls these by name at the strike's hit moment and at its end.
        particles->AddParticleEndEvent(*effect, "Rezerur_SkillGodPenaltyAttackParticleFinish");
        particles->AddParticleHitEvent(*effect, "Rezerur_SkillGodPenaltyAttackParticleHit");
    }
    particles->Play(*effect);
    return effect.get();
}

// Removes the first particle that matches both skill and file, and does nothing if there is none.
// The file has to match because a skill can have its target marker and its falling strike on the
// map at the same time.
void removeParticle(int skillId, std::string_view file) {
    auto& particles = lists().particles;
    for (auto it = particles.begin(); it != particles.end(); ++it) {
        if (Rezerur_SkillTagSkillId(it->tag) == skillId && it->effect->getFile() == file) {
            it->effect->removeFromParent(true);
            particles.erase(it);
            // The erase invalidates the iterator, so the loop must not go on.
            return;
        }
    }
}

void placeScorch(int skillId, int serverId, int x, int y) {
    engine::Sprite* scorch = Rezerur_SkillGetPresidentSkillScorchEffect(skillId, serverId);
    if (!scorch) return;
    // A scorch that was just created has no parent yet. AddInMap is given the shared pointer, so
    // the owning entry is looked up by address. A scorch already on the map is only moved.
    if (!scorch->getParent()) {
        for (const auto& kept : lists().scorches)
            if (kept.get() == scorch) qorex::CQXUtils::AddInMap(kept, enMapZorder_Land);
    }
    scorch->setPosition(mapPosOf(x, y));
}

// One step of a strike's life: release shows the marker and charges the building, animation swaps
// the charge for the focus, taking effect drops the strike, and normal clears the scorch. The
// caller must have checked that the actor manager exists, since it is used here without a test.
// The royal building may be null, and then its effects are skipped.
void executeGodPenalty(const protocol::PresidentSkill& s, int kind, int tag, int x, int y) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CWildMapBuilding* royal = actors->GetWildRoyalBuilding();
    const int id = s.skillid();
    switch (s.status()) {
        case MOUNUMENT_SKILL_STATUS_RELEASE:
            // The same status can arrive by notice and again on map entry; without this check a
            // second looping marker would be stacked on the first.
            if (!Rezerur_CheckPresidentSkillParticleExist(id, kGodPenaltyTarget))
                addParticle(kGodPenaltyTarget, true, enMapZorder_Land, tag, x, y);
            if (royal) royal->PlayGodPenaltyPrepareEffect(std::string(kGodPenaltyCharge));
            break;
        case MOUNUMENT_SKILL_STATUS_ANIMATION:
            if (royal) {
                royal->PlayGodPenaltyEffect(std::string(kGodPenaltyFocus));
                royal->StopGodPenaltyPrepareEffect();
            }
            break;
        case MOUNUMENT_SKILL_STATUS_TAKEEFFECT:
            // The falling strike is played only when the change arrives as a notice. Its scorch is
            // then left to the hit handler, so that it appears at the moment of impact.
            if (kind == EXCUTE_PRESIDENT_SKILL_BY_NOTICE &&
                !Rezerur_CheckPresidentSkillParticleExist(id, kGodPenaltyRelease)) {
                addParticle(kGodPenaltyRelease, false, enMapZorder_MarchLine, tag, x, y);
            }
            // The focus is shared by all pending strikes: if skill 1 takes effect while skill 7 is
            // still released, it stays. The check reads the kept records and not s, so the new
            // status must be stored before it is executed, or this very skill still counts as
            // pending.
            if (royal && !Rezerur_CheckHasProcessingGodPenaltySkill())
                royal->StopGodPenaltyEffect();
            removeParticle(id, kGodPenaltyTarget);
            // On map entry the strike is not replayed, so its scorch is placed directly.
            if (kind == EXCUTE_PRESIDENT_SKILL_BY_ENTER_MAP)
                placeScorch(id, s.releaseserverid(), x, y);
            break;
        case MOUNUMENT_SKILL_STATUS_NORMAL:
            Rezerur_SkillRmovePresidentSkillScorchEffect(id);
            break;
        default:
            break;
    }
}

// Publishes the functions that are reached by name. The two attack handlers must stay registered
// under the names that addParticle passes to the particle manager.
void loadRezerurSkillEffect() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::Rezerur_SkillClearPresidentSkillInfo, Rezerur_SkillClearPresidentSkillInfo);
    r.define(byname::Rezerur_SkillClearPresidentSkillParticleEffect,
             Rezerur_SkillClearPresidentSkillParticleEffect);
    r.define(byname::Rezerur_SkillClearPresidentSkillEffect,
             Rezerur_SkillClearPresidentSkillEffect);
    r.define(byname::Rezerur_CheckHasProcessingGodPenaltySkill,
             Rezerur_CheckHasProcessingGodPenaltySkill);
    r.define(byname::Rezerur_SkillOpenGodPenaltyInfoPage, Rezerur_SkillOpenGodPenaltyInfoPage);
    r.define(byname::Rezerur_SkillGodPenaltyAttackParticleHit,
             Rezerur_SkillGodPenaltyAttackParticleHit);
    r.define(byname::Rezerur_SkillGodPenaltyAttackParticleFinish,
             Rezerur_SkillGodPenaltyAttackParticleFinish);
    r.define(byname::Rezerur_SkillGetBuffByAllianceId, Rezerur_SkillGetBuffByAllianceId);
    r.define(byname::Rezerur_SkillGetBuffSmallSign, [](int skillId) {
        // Looked up with find, so an id without an icon gives an empty string.
        const auto& icons = g_PRESIDENT_SKILL_BUFF_SMALL_SIGN();
        const auto it = icons.find(skillId);
        return it == icons.end() ? std::string() : it->second;
    });
}

script::ModuleRegistrar rezerurSkillEffectModule(
    {"Rezerur/Rezerur_SkillEffect", {}, loadRezerurSkillEffect, nullptr});

}  // namespace

// The keys 2, 3, 5 and 6 are the ids that Rezerur_SkillIsBuffSkill accepts. A new buff skill needs
// an entry here, in the notice table and in that test.
const std::unordered_map<int, std::string>& g_PRESIDENT_SKILL_BUFF_SMALL_SIGN() {
    static const std::unordered_map<int, std::string> icons = {
        {2, "ui_buff_WonderSkill_small_2.png"},
        {3, "ui_buff_WonderSkill_small_3.png"},
        {5, "ui_buff_WonderSkill_small_5.png"},
        {6, "ui_buff_WonderSkill_small_6.png"},
    };
    return icons;
}

const std::unordered_map<int, std::string>& g_PRESIDENT_SKILL_BUFF_NOTICE() {
    static const std::unordered_map<int, std::string> texts = {
        {2, "LC_HINT_Power_Of_GOD2"},
        {3, "LC_HINT_Power_Of_GOD3"},
        {5, "LC_HINT_Power_Of_GOD5"},
        {6, "LC_HINT_Power_Of_GOD6"},
    };
    return texts;
}

void Rezerur_SkillSetPresidentSkillInfo(const protocol::PresidentSkill& skill) {
    for (protocol::PresidentSkill& s : lists().records) {
        if (s.skillid() == skill.skillid()) {
            // Overwriting in place keeps the record's position, so the rows of the info page don't
            // change order when a status changes.
            s = skill;
            return;
        }
    }
    lists().records.push_back(skill);
}

// Touches the records only; effects already on the map stay until one of the effect clears runs.
void Rezerur_SkillClearPresidentSkillInfo() {
    lists().records.clear();
}

void Rezerur_SkillRemovePresidentSkillInfoById(int skillId) {
    auto& records = lists().records;
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->skillid() == skillId) {
            records.erase(it);
            return;
        }
    }
}

// This is the live list, not a copy. A caller that stores or removes records while looping over it
// must copy it first.
const std::vector<protocol::PresidentSkill>& Rezerur_SkillGetPresidentSkillInfo() {
    return lists().records;
}

bool Rezerur_SkillIsGodPenaltySkill(int skillId) {
    return skillId == PRESIDENT_SKILL_GOD_PENALTY || skillId == PRESIDENT_SKILL_GOD_PENALTY_1 ||
           skillId == PRESIDENT_SKILL_GOD_PENALTY_2;
}

bool Rezerur_SkillIsBuffSkill(int skillId) {
    return skillId == PRESIDENT_SKILL_BUFF_GATHER || skillId == PRESIDENT_SKILL_BUFF_MARCHSPEEDUP ||
           skillId == PRESIDENT_SKILL_BUFF_TROOPCOUNTUP ||
           skillId == PRESIDENT_SKILL_BUFF_PROPERTYUP;
}

// A skill without a record counts as not ready.
bool Rezerur_SkillGetGodPenaltySkillIdCanUse(int skillId) {
    const protocol::PresidentSkill* s = recordOf(skillId);
    return s && s->status() == MOUNUMENT_SKILL_STATUS_NORMAL;
}

// With skill 1 released and skill 7 normal, asking for 1 gives 7. With none of the three ready it
// gives 1, so the result alone does not prove that a charge can be cast.
int Rezerur_SkillGetConvertSkillId(int skillId) {
    if (skillId != PRESIDENT_SKILL_GOD_PENALTY) return skillId;
    for (int id : {PRESIDENT_SKILL_GOD_PENALTY, PRESIDENT_SKILL_GOD_PENALTY_1,
                   PRESIDENT_SKILL_GOD_PENALTY_2})
        if (Rezerur_SkillGetGodPenaltySkillIdCanUse(id)) return id;
    return PRESIDENT_SKILL_GOD_PENALTY;
}

bool Rezerur_CheckHasProcessingGodPenaltySkill() {
    for (const protocol::PresidentSkill& s : lists().records)
        if (pending(s)) return true;
    return false;
}

// Also true when there are no records at all.
bool Rezerur_SkillCheckAllGodPenaltySkillReleased() {
    return !Rezerur_CheckHasProcessingGodPenaltySkill();
}

std::vector<int> Rezerur_SkillGetBuffByAllianceId(int allianceId) {
    std::vector<int> ids;
    if (allianceId <= 0) return ids;
    for (const protocol::PresidentSkill& s : lists().records) {
        // Not limited to buff skills: any skill aimed at the alliance is listed once it has left
        // the normal status.
        if (s.status() != MOUNUMENT_SKILL_STATUS_NORMAL && s.targetalliance() > 0 &&
            s.targetalliance() == allianceId)
            ids.push_back(s.skillid());
    }
    return ids;
}

bool Rezerur_SkillTagFits(int skillId, int serverId) {
    // The quotient is 214748, so the largest skill id allowed is 214747. Its highest tag, 214747 *
    // 10000 + 9999 = 2147479999, still fits an int.
    return skillId >= 0 && skillId <= std::numeric_limits<int>::max() / 10000 - 1 &&
           serverId >= 0 && serverId <= 9999;
}

// Skill 7 from server 123 gives 70123. Decoding takes 70123 % 10000 = 123 for the server and
// (70123 - 123) / 10000 = 7 for the skill. The fallback 0 decodes as skill 0, which is none of the
// skill constants.
int Rezerur_SkillEffectTag(int skillId, int serverId) {
    return Rezerur_SkillTagFits(skillId, serverId) ? skillId * 10000 + serverId : 0;
}
int Rezerur_SkillTagServerId(int tag) {
    return tag % 10000;
}
int Rezerur_SkillTagSkillId(int tag) {
    return (tag - Rezerur_SkillTagServerId(tag)) / 10000;
}

void Rezerur_SkillExcuteSingleSkill(const protocol::PresidentSkill& skill, int kind) {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // The managers are checked here once, and executeGodPenalty relies on that.
    if (!data || !GetAccountData() || !qorex::CActorManger::GetInstance()) return;
    // A skill id without a row in the data table is ignored.
    if (!data->GetGameData(DataFilePresidentSkill, skill.skillid())) return;
    // A server id the tag cannot carry would decode as another skill and server.
    if (!Rezerur_SkillTagFits(skill.skillid(), skill.releaseserverid())) return;
    const int x = skill.pos().pos().xpos();
    const int y = skill.pos().pos().ypos();
    const int tag = Rezerur_SkillEffectTag(skill.skillid(), skill.releaseserverid());
    if (Rezerur_SkillIsGodPenaltySkill(skill.skillid())) {
        executeGodPenalty(skill, kind, tag, x, y);
    } else if (kind == EXCUTE_PRESIDENT_SKILL_BY_NOTICE &&
               (skill.status() == MOUNUMENT_SKILL_STATUS_TAKEEFFECT ||
                skill.status() == MOUNUMENT_SKILL_STATUS_NORMAL)) {
        // Other skills draw nothing here. When one takes effect or returns to normal, its target
        // tile is requested again; on map entry nothing is sent.
        WorldMapMsg_ReqTileInfo(x, y, 0);
    }
}

void Rezerur_SkillExcuteAllSkill() {
    // A copy: executing reads the list, and nothing here may change it underneath.
    const std::vector<protocol::PresidentSkill> records = lists().records;
    for (const protocol::PresidentSkill& s : records)
        Rezerur_SkillExcuteSingleSkill(s, EXCUTE_PRESIDENT_SKILL_BY_ENTER_MAP);
}

void Rezerur_SkillGodPenaltyAttackParticleHit(engine::ParticleSystem* effect) {
    // The handler acts only for the strike's own file, so a call for another particle changes
    // nothing.
    if (!effect || effect->getFile() != kGodPenaltyRelease) return;
    const RezerurSkillParticle* found = nullptr;
    for (const RezerurSkillParticle& p : lists().particles)
        if (p.effect.get() == effect) found = &p;
    if (!found) return;
    // Tile and tag are copied out, so nothing below depends on the pointer into the list staying
    // valid.
    const int packed = found->packedTile;
    const int tag = found->tag;
    const int x = packed % kMapTiles;
    const int y = (packed - x) / kMapTiles;
    WorldMapMsg_ReqTileInfo(x, y, 0);
    // Placed before the checks on data row and detail, so the scorch appears even when the land
    // cannot be cleared.
    placeScorch(Rezerur_SkillTagSkillId(tag), Rezerur_SkillTagServerId(tag), x, y);
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // The range is read from the row of skill 1 for all three god-penalty ids.
    const qorex::CDataRow* row =
        data ? data->GetGameData(DataFilePresidentSkill, PRESIDENT_SKILL_GOD_PENALTY) : nullptr;
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    const protocol::MonumentDetailInfo* detail = Rezerur_Msg_GetRezerurDetail();
    if (!row || !actors || !detail) return;
    const int r = row->GetInt("TargetRange");
    const int holder = detail->simple().alliance().allianceid();
    // Walks a square of side 2r + 1 around the hit and skips tiles off the map. With r = 2 at tile
    // (1, 500), columns -1 to 3 shrink to 0 to 3 and rows run from 498 to 502, which leaves 20
    // tiles.
    for (int row_ = y - r; row_ <= y + r; ++row_) {
        if (row_ < 0 || row_ >= kMapTiles) continue;
        for (int col = x - r; col <= x + r; ++col) {
            if (col < 0 || col >= kMapTiles) continue;
            actors->RemoveWildMapLandByTilePosExceptByAllianceId(col, row_, holder);
        }
    }
}

void Rezerur_SkillGodPenaltyAttackParticleFinish(engine::ParticleSystem* effect) {
    if (!effect) return;
    int skillId = -1;
    for (const RezerurSkillParticle& p : lists().particles)
        if (p.effect.get() == effect) skillId = Rezerur_SkillTagSkillId(p.tag);
    // A particle no longer listed, for example after a clear, still carries the tag it was given
    // on creation.
    if (skillId < 0) skillId = Rezerur_SkillTagSkillId(effect->getTag());
    // This drops the list's reference to the effect, so don't use the pointer after this call.
    removeParticle(skillId, effect->getFile());
}

bool Rezerur_CheckPresidentSkillParticleExist(int skillId, std::string_view file) {
    for (const RezerurSkillParticle& p : lists().particles)
        if (Rezerur_SkillTagSkillId(p.tag) == skillId && p.effect->getFile() == file) return true;
    return false;
}

const std::vector<RezerurSkillParticle>& Rezerur_SkillGetParticles() {
    return lists().particles;
}

// Creates the sprite if the skill has none, so asking has a side effect. The new sprite is listed
// but not yet on the map; placeScorch adds it. The list owns it, and the caller gets a plain
// pointer that is good until the scorch is removed.
engine::Sprite* Rezerur_SkillGetPresidentSkillScorchEffect(int skillId, int serverId) {
    for (const auto& s : lists().scorches)
        if (Rezerur_SkillTagSkillId(s->getTag()) == skillId) return s.get();
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::create(std::string(kGodPenaltyScorch));
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setScale(10);
    // The server id is fixed by the first request; later requests for the same skill return this
    // sprite unchanged.
    sprite->setTag(Rezerur_SkillEffectTag(skillId, serverId));
    sprite->setLocalZOrder(-1);
    lists().scorches.push_back(sprite);
    return sprite.get();
}

void Rezerur_SkillRmovePresidentSkillScorchEffect(int skillId) {
    auto& scorches = lists().scorches;
    for (auto it = scorches.begin(); it != scorches.end(); ++it) {
        if (Rezerur_SkillTagSkillId((*it)->getTag()) == skillId) {
            (*it)->removeFromParent(true);
            // Releases the list's reference once the sprite is off the map, so a later request for
            // this skill builds a new one.
            scorches.erase(it);
            return;
        }
    }
}

size_t Rezerur_SkillGetScorchCount() {
    return lists().scorches.size();
}

void Rezerur_SkillClearPresidentSkillParticleEffect() {
    // Detached before the list is emptied, because afterwards nothing here could find the nodes to
    // take them off the map.
    for (const RezerurSkillParticle& p : lists().particles) p.effect->removeFromParent(true);
    lists().particles.clear();
}

void Rezerur_SkillClearPresidentSkillScorchEffect() {
    for (const auto& s : lists().scorches) s->removeFromParent(true);
    lists().scorches.clear();
}

// Leaves the records alone, so Rezerur_SkillExcuteAllSkill can build the effects again from them
// on the next map entry.
void Rezerur_SkillClearPresidentSkillEffect() {
    Rezerur_SkillClearPresidentSkillParticleEffect();
    Rezerur_SkillClearPresidentSkillScorchEffect();
}

void Rezerur_SkillOpenGodPenaltyInfoPage() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kGodPenaltyInfoPage);
    if (!page) return;
    UI_OnRelease(UI_GetButton(page, 87), [] { UI_ClosePageLayerByName(kGodPenaltyInfoPage); });
    UI_SetTextByTag(page, 628, GetGameTextChar("LC_MAP_Divine_Punishment_Overview"));
    engine::ListView* list = UI_GetListView(page, 612);
    // This layout serves as the template: each pending strike gets its own clone, and the clones
    // go into the list.
    engine::Layout* row = UI_GetLayout(page, 542);
    if (!list || !row) return;
    // Read once, so all rows count down from the same moment.
    const int64_t now = GetCurrServerTime();
    for (const protocol::PresidentSkill& s : lists().records) {
        if (!pending(s)) continue;
        std::shared_ptr<engine::Layout> item = UI_GetCloneLayout(row);
        if (!item) continue;
        const int x = s.pos().pos().xpos();
        const int y = s.pos().pos().ypos();
        UI_SetTextByTag(item.get(), 551, GetGameTextChar("LC_COMMON_Remain"));
        if (engine::TextBMFont* left = UI_GetTextBMFont(item.get(), 613))
            qorex::StartCountDown(left,
                                  static_cast<double>(std::max<int64_t>(
                                      0, game::util::SaturatingSub(s.willtakeeffecttime(), now))) /
                                      1000.0);
        UI_SetTextByTag(item.get(), 550, GetGameTextChar("LC_COMMON_Position"));
        if (engine::Button* go = UI_GetButton(item.get(), 549)) {
            // The click handler receives only the button, so the tile travels in the button's
            // integer.
            go->setUserInt(skillEffectPackedTile(x, y));
            UI_OnRelease(
                go, [](engine::Widget* sender) { Rezerur_ClickGoToGodPenaltyPosition(sender); });
        }
        UI_SetTextByTag(item.get(), 558,
                        "(X:" + std::to_string(x) + ", Y:" + std::to_string(y) + ")");
        list->pushBackCustomItem(item);
    }
}

// Undoes the packing done when the row was built: 3077 jumps to tile (5, 3).
void Rezerur_ClickGoToGodPenaltyPosition(engine::Node* sender) {
    if (!sender) return;
    const int packed = sender->getUserInt();
    const int x = packed % kMapTiles;
    CommUIFunc_JumpToWorldMap(x, (packed - x) / kMapTiles);
}
