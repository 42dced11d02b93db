// The alliance research store `union/union_research_info`: each technology's state as the server
// last sent it, the alliance's running upgrade, the player's donation offers and the top donor's
// name; and the effect text of a technology by its rule number. Filled and emptied by the research
// pages' answers and notices; emptied on leaving the alliance and at logout.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"

#include <optional>
#include <string>

// The stored record of a technology; nullptr for one never synced.
const protocol::AllianceResearchBase* AsResearchInfo_GetResearchInfo(std::optional<int> id);
// Stores a record under the id; nothing without an id or a record.
void AsResearchInfo_SyncOneResearchInfo(std::optional<int> id,
                                        const protocol::AllianceResearchBase* record);
const protocol::AllianceResearchProgInfo* AsResearchInfo_GetResearchProg();
// nullptr removes the running upgrade.
void AsResearchInfo_SyncResearchProg(const protocol::AllianceResearchProgInfo* record);
// nullptr keeps the earlier state.
void AsResearchInfo_SyncResearchExchgData(const protocol::AllianceExchangeInfo* record);
const protocol::AllianceExchangeInfo* AsResearchInfo_GetResearchExchgInfo();
// An empty name keeps the earlier one.
void AsResearchInfo_SyncTopDoanteUserName(const std::string& name);
const std::string& AsResearchInfo_GetTopDoanteUserName();
void AsResearchInfo_Clear();
// Rule 1 "+v%", 2 "-v%", 3 "+v", 4 "-v", 0 the max-level text, any other the value; "" without a
// rule or a value.
std::string AsResearchInfo_GetEffectStr(std::optional<int> rule, std::optional<int64_t> value);
