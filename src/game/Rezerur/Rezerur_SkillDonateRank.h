// The donation rankings "UI/Rezerur_SkillDonateRank": the members of the player's alliance and
// the alliances of the kingdom, each for the day and the week. One request per tab per opening;
// rankings stay cached until logout, list rows are copied from their template once per position
// and reused until the logout frees them.
#pragma once

#include <optional>
#include <string_view>

#include "script/Registry.h"

namespace google::protobuf {
class Message;
}
namespace protocol {
class MonumentDonateList;
}
namespace engine {
class Layout;
class Widget;
}  // namespace engine

inline constexpr std::string_view kRezerurDonateRankPage = "UI/Rezerur_SkillDonateRank";

void Rezerur_SkillDonateRank_OpenPage(std::optional<int> type = std::nullopt);
void Rezerur_SkillDonateRank_SendGetMsg(std::optional<int> type = std::nullopt);
void Rezerur_SkillDonateRank_InnerOpenByType(std::optional<int> type = std::nullopt);
void Rezerur_SkillDonateRank_SetGetted(int type);
bool Rezerur_SkillDonateRank_HasGetted(int type);
void Rezerur_SkillDonateRank_SetDonateRankInfo(const protocol::MonumentDonateList& answer,
                                               int type);
// The cached ranking of a type: its AsMemMDonateList or AsMDonateList, or nullptr.
const google::protobuf::Message* Rezerur_SkillDonateRank_GetDonateRankInfo(int type);
void Rezerur_SkillDonateRank_InnerOpenPage();
void Rezerur_SkillDonateRank_RefreshList(engine::Widget* page = nullptr);
engine::Layout* Rezerur_SkillDonateRank_GetCacheItemBuIndex(int index);
engine::Layout* Rezerur_SkillDonateRank_GetCacheItem1BuIndex(int index);
void Rezerur_SkillDonateRank_ClosePage();
void Rezerur_SkillDonateRank_PerClear();
int Rezerur_SkillDonateRank_GetCurrentType();

// Reached by name.
namespace byname {
inline const script::Fn<void()> Rezerur_SkillDonateRank_PerClear{
    "Rezerur_SkillDonateRank_PerClear"};
}  // namespace byname
