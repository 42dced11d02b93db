// The native account data: the logged-in player's typed parameters by key, the buildings, the
// items, the troop groups standing on the map, and the caches of simple user and alliance
// records that pages read by id. Records are property bags (GetSubParam); a missing record is
// nothing and a missing key the neutral value.
#pragma once

#include "qorex/AccountNotices.h"
#include "qorex/CMailInfo.h"
#include "qorex/CQXBaseData.h"
#include "qorex/CResearchInfo.h"
#include "qorex/CTalentInfo.h"
#include "qorex/QuestStores.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorex {

// An owned item: ID and Count in its bag.
class CProItemData : public CQXBaseData {
  public:
    int GetItemID() const { return GetSubParam()->GetInt("ID"); }
    int GetItemCnt() const { return GetSubParam()->GetInt("Count"); }
    void SetItemCnt(int count) { GetSubParam()->SetInt("Count", count); }
    // Set when an update raised the count; the bag clears it once the row has been shown.
    bool GetIsNew() const { return GetSubParam()->GetBoolean("IsNew"); }
    void SetIsNew(bool isNew) { GetSubParam()->SetBoolean("IsNew", isNew); }
};

class CAccountData {
  public:
    static CAccountData* GetInstance();

    // Parameters (ID, Name, Level, Power, LocationServerID, AllianceID, MISC_BITS, ...).
    int GetIntParam(std::string_view key) const { return params_.GetInt(key); }
    void SetIntParam(std::string_view key, int v) { params_.SetInt(key, v); }
    int64_t GetInt64Param(std::string_view key) const { return params_.GetInt64(key); }
    void SetInt64Param(std::string_view key, int64_t v) { params_.SetInt64(key, v); }
    const std::string& GetStringParam(std::string_view key) const { return params_.GetChar(key); }
    void SetStringParam(std::string_view key, std::string_view v) { params_.SetChar(key, v); }
    double GetFloatParam(std::string_view key) const { return params_.GetFloat(key); }
    void SetFloatParam(std::string_view key, double v) { params_.SetFloat(key, v); }
    bool GetBoolParam(std::string_view key) const { return params_.GetBoolean(key); }
    void SetBoolParam(std::string_view key, bool v) { params_.SetBoolean(key, v); }
    QXProperty* GetParams() { return &params_; }

    // The player's own user id (ID) and alliance id (AllianceID, 0 for none).
    int64_t GetPlayerUserID() const { return params_.GetInt64("ID"); }
    int64_t GetPlayerAllianceID() const { return params_.GetInt64("AllianceID"); }
    // The tile of the player's city as the core keeps it for the world map.
    int GetPlayerTilePosX() const { return params_.GetInt("PlayerTilePosX"); }
    int GetPlayerTilePosY() const { return params_.GetInt("PlayerTilePosY"); }
    void SetPlayerTilePos(int x, int y) {
        params_.SetInt("PlayerTilePosX", x);
        params_.SetInt("PlayerTilePosY", y);
    }

    // Buildings: bags with ID, Type, Status, Level, Pos, CDTime, Bonus and Chest. Adding a
    // building whose ID is held replaces that record in its place.
    void AddBuildingInfoScript(int64_t id, int type, int status, int level, int pos, int64_t cdTime,
                               int bonus, int chest);
    void ClearBuildingInfoScript();
    // The first building of `type`, in the order added.
    CQXBaseData* GetBuildingInfoByType(int type) const;
    CQXBaseData* GetBuildingInfoByID(int64_t id) const;
    int GetBuildingCount() const { return static_cast<int>(buildings_.size()); }
    CQXBaseData* GetBuildingInfoByIndex(int index) const;
    // City reads (CAccountDataCity.cpp): the count and the record by id under the names the city
    // uses; a building of the type at that level or higher (the first in the order added); the
    // building on a slot; the first building-progress record (index 0), or nothing.
    int GetBuildingInfoLen() const { return GetBuildingCount(); }
    CQXBaseData* GetBuildingInfoById(int64_t id) const { return GetBuildingInfoByID(id); }
    CQXBaseData* GetBuildingInfoByTypeGreaterOrEqualLevel(int type, int level) const;
    CQXBaseData* GetBuildingInfoByPosId(int posId) const;
    CQXBaseData* GetBuildingProgInfoByIndex(int index) const;
    // The wounded soldiers waiting for the hospital: bags of ArmyType and ArmyCount.
    void AddRepairInfoScript(int armyType, int count);
    void ClearRepairInfo() { repairs_.clear(); }
    int GetRepairLen() const { return static_cast<int>(repairs_.size()); }
    CQXBaseData* GetRepairInfo(int index) const;
    // The build and research progress records (kept by the progress manager).
    void ClearBuildingProgInfoScript();
    void ClearResearchProgInfoScript();
    // Tutorial guides the player has finished, by guide id (CAccountDataGuides.cpp); cleared
    // with the account data.
    bool IsGuideFinished(int guideId) const;
    void SetGuideFinished(int guideId, bool finished);
    void ClearGuideFlags();
    // Replaces the finished guides by a bit set: bit n set means guide n is finished
    // (CAccountDataGuideBits.cpp).
    void SetGuideFlag(int64_t bits);

    // Items. Adding sets the count of the item (a new record if needed). An update with a
    // count above 0 does the same; a count of 0 or less removes the item.
    void AddProItemDataScript(int id, int count);
    void UpdateProItemData(int id, int count);
    void ClearProItemScript();
    CProItemData* GetProItemById(int id) const;
    int GetProItemCount() const { return static_cast<int>(itemOrder_.size()); }
    CProItemData* GetProItemByIndex(int index) const;
    // The item bag's page lists (CAccountDataBag.cpp): owned items by their item row's
    // INT_SubType, and shop rows with INT_InShop above 0 by INT_ShopPage (their item id in
    // ShopID), pages 1 to the count given. Rebuilt lazily after any change of the items.
    void ShopBag_ItemInit(int pageCount);
    bool ShopBag_HasNewItem(int page);
    // Owned items first, then by item id.
    void ShopBag_Sort(int page);
    int ShopBag_GetSize(int page);
    int ShopBag_GetItemIDByIndex(int page, int index);

    // Own troop groups standing on map tiles: TileType, TilePosX, TilePosY, MapTroopID,
    // TotalCount, HeroID, RallyUserID.
    void AddMapGroupInfoScript(int tileType, int x, int y, int mapTroopId, int totalCount,
                               int heroId, int64_t rallyUserId);
    void ClearMapGroupInfo() { mapGroups_.clear(); }
    int GetMapGroupInfoLen() const { return static_cast<int>(mapGroups_.size()); }
    CQXBaseData* GetMapGroupInfoByIndex(int index) const;

    // Summaries of other users and alliances by id. Add gives the held record or a new empty
    // one, which the caller fills. Each cache keeps at most its limit of records: adding past
    // it drops the one asked for (added or read) longest ago, whose pointer is then gone.
    CQXBaseData* AddSimpleUserInfo(int64_t userId) { return simpleUsers_.findOrAdd(userId); }
    CQXBaseData* GetSimpleUserInfo(int64_t userId) const { return simpleUsers_.find(userId); }
    CQXBaseData* AddSimpleAllianceInfo(int64_t allianceId) {
        return simpleAlliances_.findOrAdd(allianceId);
    }
    CQXBaseData* GetSimpleAllianceInfo(int64_t allianceId) const {
        return simpleAlliances_.find(allianceId);
    }
    // The limit of each summary cache (at least 1); lowering it drops the oldest at once.
    void SetSummaryLimit(int count);
    static constexpr size_t kDefaultSummaryLimit = 512;
    size_t GetSimpleUserCount() const { return simpleUsers_.size(); }
    size_t GetSimpleAllianceCount() const { return simpleAlliances_.size(); }
    // Users seen on the map: UserID, Name, XPos, YPos.
    void AddSimpleMapUserScript(int64_t userId, std::string_view name, int x, int y);
    CQXBaseData* GetSimpleMapUser(int64_t userId) const { return find(mapUsers_, userId); }

    // Alliance-help store (CAccountDataHelp.cpp): one entry per open help request of a member
    // of the player's alliance, the player's own included; entries are bags of UserID, HelpID,
    // ProgType, BStatus, Level, Times and MaxTimes. A member's request is keyed by (UserID,
    // HelpID): adding one held again replaces it in its place.
    void AddAllianceHelpInfo(int64_t userId, int helpId, int progType, int bStatus, int level,
                             int times, int maxTimes);
    // True when the store holds that member's request for (progress kind, progress id): an entry
    // of that ProgType whose HelpID carries the id in its low 16 bits.
    bool IsHaveAllianceHelpInfoByBuildingTypeId(int64_t userId, int progType, int progId) const;
    void SetAllianceHelpInfo(int64_t userId, int helpId, int times);
    void DelAllianceHelpInfo(int64_t userId, int helpId);
    void ClearAllianceHelpInfo() { helps_.clear(); }
    void ClearAllianceHelpInfoExceptSelf();
    int GetAllianceHelpInfoLen() const { return static_cast<int>(helps_.size()); }
    CQXBaseData* GetAllianceHelpInfoByIndex(int index) const;
    // The entries of members other than the player.
    int GetOtherAllianceHelpInfoCount() const;
    // Kept by the common notifications (AccountNotices.h).
    void SetMarchSpeed(double percent) { notices_.marchSpeed = percent; }
    double GetMarchSpeed() const { return notices_.marchSpeed; }
    void SetRebelMarchSpeed(double percent) { notices_.rebelMarchSpeed = percent; }
    double GetRebelMarchSpeed() const { return notices_.rebelMarchSpeed; }
    CHigherSoldierOpenInfo* GetHigherSoldierOpenInfo() { return &notices_.higherSoldierOpen; }
    CBuffInfo* GetBuffInfo() { return &notices_.buffs; }
    CQXBaseData* GetMyGodInfo() { return &notices_.god; }
    CTroopInfo* GetTroopInfo() { return &notices_.troops; }
    CRoleListInfo* GetRoleListInfo() { return &notices_.roles; }
    // The quest stores (QuestStores.h), rewritten by the server's quest answers.
    stQuestListInfo* GetQuestListInfo() { return &quests_.quests; }
    stDailyEventInfo* GetDailyEventInfo() { return &quests_.events; }
    stDailyQuestListInfo* GetDailyQuestListInfo() { return &quests_.timed; }
    // The player's mail for the whole login.
    stMailInfo* GetMailInfo() { return &mail_; }
    // The player's own research records (CResearchInfo.h).
    stResearchInfo* GetResearchInfo() { return &research_; }
    // The player's talent pages and their names (CTalentInfo.h).
    stTalentInfo* GetTalentInfo() { return &talents_; }
    // The trading post's last figures: FoodNum, WoodNum, IronNum, CoinNum (income per 10
    // minutes), PersonLandNum, AllianceLandNum, PersonTempleNum, AllianceTempleNum.
    CQXBaseData* GetTradingPostInfo() { return &tradingPost_; }

    void reset();

  private:
    std::vector<std::unique_ptr<CQXBaseData>> helps_;
    std::vector<std::unique_ptr<CQXBaseData>> repairs_;
    using Cache = std::unordered_map<int64_t, std::unique_ptr<CQXBaseData>>;
    static CQXBaseData* find(const Cache& cache, int64_t id);
    static CQXBaseData* findOrAdd(Cache& cache, int64_t id);

    // Records by id, the one asked for longest ago dropped first past the limit.
    class BoundedCache {
      public:
        CQXBaseData* find(int64_t id) const;
        CQXBaseData* findOrAdd(int64_t id);
        void setLimit(size_t limit);
        size_t size() const { return entries_.size(); }
        void clear();

      private:
        struct Entry {
            std::unique_ptr<CQXBaseData> record;
            std::list<int64_t>::iterator age;
        };
        void enforceLimit();
        // Reads count as asks too: the order is not part of what a read leaves unchanged.
        mutable std::unordered_map<int64_t, Entry> entries_;
        mutable std::list<int64_t> ages_;  // the oldest ask first
        size_t limit_ = kDefaultSummaryLimit;
    };

    QXProperty params_;
    std::vector<std::unique_ptr<CQXBaseData>> buildings_;
    std::unordered_map<int64_t, CQXBaseData*> buildingById_;
    std::unordered_map<int, std::unique_ptr<CProItemData>> items_;
    std::vector<int> itemOrder_;
    const std::vector<int>* bagPage(int page);
    std::vector<std::vector<int>> bagPages_;
    int bagPageCount_ = 0;
    bool bagDirty_ = true;
    std::vector<std::unique_ptr<CQXBaseData>> mapGroups_;
    BoundedCache simpleUsers_;
    BoundedCache simpleAlliances_;
    Cache mapUsers_;
    AccountNotices notices_;
    QuestStores quests_;
    stMailInfo mail_;
    stResearchInfo research_;
    stTalentInfo talents_;
    CQXBaseData tradingPost_;
};

}  // namespace qorex
