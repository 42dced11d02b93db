// Store purchase completion: a purchase the device reports as paid is handed to the game server
// for crediting; the credited purchase shows what it held, is reported back to the device, and
// the device is told which receipt it may forget. A receipt the device still holds is offered
// again after every server-time notification in a map, so an interrupted purchase is credited
// later. Also the user's miscellaneous bit set pushed by the server. Part of the game-logic
// module, whose load registers these handlers (Gamelogic_RegisterStoreHandlers).
#pragma once

#include <string>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace qorex {
class Cjson;
}

// The single pushed offer's page, closed once its purchase is credited.
inline constexpr const char* kPushOfferPage = "UI/diamond_returngif";
// Entries of a package that are not items of the item table.
inline constexpr int kIapEntryNotAnItem = 2;

// Binds IAP_FINISH_RSP, IAP_SYNC_SEQ and SYNC_USER_MISC_BITS to their handlers.
void Gamelogic_RegisterStoreHandlers();

// The device's "googlepay" command (members "productID", "id", "OriginalJson", "Signature",
// "timeStamp"): sends IAP_FINISH_REQ, without a waiting page.
void Gamelogic_IapFinishReq(const qorex::Cjson& command);

// IAP_FINISH_RSP: the reward pop-up, "paysuc" to the device, the pushed offer closed and the
// package list asked again.
void Gamelogic_IapFinishRSP(const std::string& body);
// IAP_SYNC_SEQ: "removeReceipt" for the credited receipt.
void Gamelogic_IapSyncSeq(const std::string& body);
// SYNC_USER_MISC_BITS: the bit set as the account's MISC_BITS, when the message carries it.
void Gamelogic_SyncUserMiscBits(const std::string& body);

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Gamelogic_IapFinishRSP{
    "Gamelogic_IapFinishRSP"};
inline const script::Fn<qorex::calls::PacketHandler> Gamelogic_IapSyncSeq{"Gamelogic_IapSyncSeq"};
inline const script::Fn<qorex::calls::PacketHandler> Gamelogic_SyncUserMiscBits{
    "Gamelogic_SyncUserMiscBits"};
}  // namespace byname
