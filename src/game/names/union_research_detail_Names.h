// The names by which floors below the module `union/union_research_detail` reach it; it defines
// them. Including this header ties no floor to that module.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <string>

namespace qorex {
class CDataRow;
}  // namespace qorex

namespace byname {
// This is the one handle here that takes no packet, so code below the module can call it directly
// without having any message data at hand.
inline const script::Fn<void()> Union_ResearchDetail_ClosePage{"Union_ResearchDetail_ClosePage"};
// All the handlers that follow share one signature. A new one needs its own handle here and a
// definition under the same string in the module; including this header alone does not supply the
// function behind the name.
inline const script::Fn<qorex::calls::PacketHandler> Union_ResearchDetail_AllianceExchgNtf{
    "Union_ResearchDetail_AllianceExchgNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ResearchDetail_AllianceDonateAck{
    "Union_ResearchDetail_AllianceDonateAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ResearchDetail_ClearAllianceExchgCDAck{
    "Union_ResearchDetail_ClearAllianceExchgCDAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ResearchDetail_UpgradeResearchAck{
    "Union_ResearchDetail_UpgradeResearchAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ResearchDetail_UpgradeResearchNtf{
    "Union_ResearchDetail_UpgradeResearchNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ResearchDetail_CompleteNtf{
    "Union_ResearchDetail_CompleteNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ResearchDetail_CancleResearchNtf{
    "Union_ResearchDetail_CancleResearchNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ResearchDetail_DonateComplateNtf{
    "Union_ResearchDetail_DonateComplateNtf"};
}  // namespace byname
