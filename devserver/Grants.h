// The one way the development server pays what it announces: every reward (a mail attachment, a
// prize, an activity, a quest, a chest, a donation) is added to the player's resources, diamonds
// and bag and announced with the notices the client already handles (SYNC_RES_NTF,
// ITEM_UPDATE_NTF). Each grant has a key naming the claim, recorded when paid, so that a
// replayed claim pays nothing.
#pragma once

#include "devserver/Area.h"
#include "devserver/Costs.h"

#include <string>

namespace devserver {

// What a grant gives: resources by type (diamonds are type 6) and items by id.
using Reward = Price;

// Pays `reward` to the session user once under `key` (one per claim, such as "mail/12"):
// resources and items are added and announced, amounts of 0 or less are passed over. False,
// paying nothing, when that key has been paid already or there is no user.
bool grant(Context& ctx, const std::string& key, const Reward& reward);

// Whether the session user has been paid under `key`.
bool granted(Context& ctx, const std::string& key);

}  // namespace devserver
