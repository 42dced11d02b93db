// The account area of the development server: the bind page's reward (filed as the bind reward
// mail when the bind is made), the portal's "bind" of a guest to a platform account and the game's
// BIND_REQ, the role and server lists of the account centre, and the store's package list and
// purchase crediting (IAP_FINISH_RSP, then IAP_SYNC_SEQ). Rules and data come from
// seed/platform.json.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Items.h"
#include "devserver/JsonMessage.h"
#include "devserver/LogText.h"
#include "devserver/Resources.h"
#include "devserver/Server.h"
#include "devserver/StoreOrders.h"
#include "devserver/World.h"
#include "devserver/areas/mail.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "script/Log.h"

#include <openssl/crypto.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// Refusal codes of the bind service and the game: the platform account has a player already (the
// client then logs in with it), the session's token is not the user's, the platform account is
// not whole (no user id or no platform token).
constexpr int kBindCodeRefused = 2;
constexpr int kBindCodeBadToken = 3;
constexpr int kBindCodeInvalid = 4;

// A platform account name as the device's login gives it: a known platform, ":" and an id.
bool wholePlatformAccount(const std::string& username) {
    const size_t colon = username.find(':');
    if (colon == std::string::npos || colon + 1 >= username.size()) return false;
    const std::string platform = username.substr(0, colon);
    return platform == "facebook" || platform == "googleplus";
}
// Refusal of a receipt the store did not sign for a package the shop sells.
constexpr int kCodeReceiptRefused = 6;
constexpr int kIapEntryNotAnItem = 2;  // a package entry that is not an item of the item table

const nlohmann::json& platform(World& world) {
    return world.doc("platform");
}

// "bind": the session token's guest takes the platform account as its login.
struct AccountBindRewards {
    std::set<int64_t> mailed;  // players whose bind reward mail has been filed
};

PortalAnswer bind(Server& server, const nlohmann::json& request) {
    World& world = server.world();
    PortalAnswer answer;
    const std::string username = request.value("username", "");
    const nlohmann::json& faults = memberOf(platform(world), "bindFaults");
    const std::string fault = faults.value(username, "");
    if (fault == "status500") {
        answer.status = 500;
        return answer;
    }
    if (fault == "nocode") {
        answer.body = {{"msg", ""}};
        return answer;
    }
    const int64_t userId = world.userOfToken(request.value("token", ""));
    if (userId == 0 || userId != request.value("user_id", int64_t{0})) {
        answer.body = {{"code", kBindCodeBadToken}, {"msg", "LC_OTHER_Bind_session_ended"}};
        return answer;
    }
    if (!wholePlatformAccount(username) || request.value("pwd", "").empty()) {
        answer.body = {{"code", kBindCodeInvalid}, {"msg", "LC_OTHER_Bind_invalid"}};
        return answer;
    }
    const nlohmann::json& refused = memberOf(platform(world), "refusedPlatformAccounts");
    if (refused.contains(username) || world.findAccount(username)) {
        const std::string msg =
            refused.contains(username) ? refused[username].get<std::string>() : "Already bound.";
        answer.body = {{"code", kBindCodeRefused}, {"msg", msg}};
        return answer;
    }
    Account bound;
    bound.type = username.substr(0, username.find(':'));
    bound.account = username;
    setAccountPassword(bound, request.value("pwd", ""));
    bound.userId = userId;
    if (const nlohmann::json* p = world.player(userId))
        bound.serverId = p->value("HomeServerID", 1);
    world.addAccount(bound);
    world.noteRoleAccount(userId, username);
    // The player's picture may be the bound account's own (the head icon's rule).
    if (nlohmann::json* p = world.player(userId)) (*p)["BoundAccount"] = username;
    script::log().info("devserver: user {} bound to a {} account", userId, loggedInput(bound.type));
    // The reward the bind page shows comes as the bind reward mail, once per player.
    if (world.areaState<AccountBindRewards>().mailed.insert(userId).second) {
        std::vector<std::pair<int, int>> items;
        for (const auto& item : memberOf(platform(world), "bindReward"))
            items.emplace_back(item.value("ID", 0), item.value("Amount", 0));
        mailReward(server, userId, SYSTEM_BIND_REWARD, items, {});
    }
    answer.body = {{"code", 0}, {"msg", ""}, {"token", world.issueToken(userId)}};
    return answer;
}

// BIND_REQ follows a bind the portal agreed to: nothing is answered (a refusal would be a
// COMMON_ACK).
void onBind(Context& ctx, const std::string& body) {
    protocol::BindInfo info;
    if (!parseBody(info, body, "BIND_REQ")) return;
    if (ctx.world().userOfToken(info.token()) == 0) {
        ctx.refuse(BIND_REQ, kCodeBadToken, "LC_OTHER_Bind_session_ended");
        return;
    }
    script::log().info("devserver: BIND_REQ of user {}", ctx.session().userId);
}

// The bind page's reward: the items a guest gets for binding a platform account.
void onBindReward(Context& ctx, const std::string&) {
    protocol::FBLoginShowRewardInfo reward;
    for (const auto& item : memberOf(platform(ctx.world()), "bindReward")) {
        protocol::ProItemInfo* entry = reward.add_items();
        entry->set_id(item.value("ID", 0));
        entry->set_amount(item.value("Amount", 0));
    }
    ctx.reply(FB_LOGIN_SHOW_REWARD_ACK, reward);
}

// The roles of the account the token's user logged in through, whichever role that is: the
// seed's list of the account's user, or that user alone, and the roles started since.
void onRoleList(Context& ctx, const std::string& body) {
    protocol::GetRoleListReqInfo req;
    if (!parseBody(req, body, "GET_ROLE_LIST_REQ")) return;
    World& world = ctx.world();
    const int64_t userId = world.userOfToken(req.token());
    protocol::RoleList list;
    if (userId == 0) {
        ctx.reply(GET_ROLE_LIST_ACK, list);
        return;
    }
    for (int64_t id : world.rolesOfRole(userId)) {
        const nlohmann::json* p = world.player(id);
        if (!p) continue;
        protocol::SimpleRole* role = list.add_list();
        role->set_userid(id);
        role->set_serverid(p->value("HomeServerID", 1));
        role->set_name(p->value("Name", ""));
        role->set_icon(p->value("Icon", 0));
        role->set_power(p->value("Power", int64_t{0}));
        role->set_avatar(pictureOf(*p));
        role->set_godid(p->value("GodID", 0));
        role->mutable_alliance()->set_allianceid(p->value("AllianceID", 0));
    }
    ctx.reply(GET_ROLE_LIST_ACK, list);
}

void onServerList(Context& ctx, const std::string&) {
    protocol::ServerListInfo list;
    for (const auto& s : memberOf(platform(ctx.world()), "servers")) {
        protocol::ProServerInfo* server = list.add_list();
        server->set_id(s.value("ID", 0));
        server->set_stat(s.value("Stat", 0));
    }
    ctx.reply(GET_SERVER_LIST_ACK, list);
}

void fillPackages(World& world, protocol::IAPListInfo& list) {
    for (const auto& p : memberOf(platform(world), "iapPackages"))
        fillFromJson(*list.add_list(), p);
}

void onIapList(Context& ctx, const std::string& body) {
    protocol::IAPListReq req;
    if (!parseBody(req, body, "IAP_LIST_REQ")) return;
    protocol::IAPListInfo list;
    fillPackages(ctx.world(), list);
    ctx.reply(IAP_LIST_RSP, list);
}

// Whether the store signed `receipt` (its signature compared in constant time) for `product`:
// the stand-in's receipts name their product ("productId"), as a store's do.
bool genuineReceipt(World& world, const protocol::IAPFinishInfo& info) {
    const std::string expected = storeReceiptSignature(world, info.receipt());
    if (expected.empty() || expected.size() != info.signature().size() ||
        CRYPTO_memcmp(expected.data(), info.signature().data(), expected.size()) != 0)
        return false;
    const nlohmann::json receipt = nlohmann::json::parse(info.receipt(), nullptr, false);
    return receipt.is_object() && receipt.value("productId", "") == info.productid();
}

// A receipt is credited once, when the store signed it for the product of a package the shop
// sells: the package's diamonds and items go to the player, the purchase is answered and the
// receipt released. A package withdrawn since is paid as another package of the same product;
// with none, the receipt is kept on the device for support, never released unpaid. The store's
// signature is what proves the payment, so a signed receipt pays whether or not the server still
// holds its order (orders live in memory: a restart or a lost sign forgets them); an open order of
// the package is taken when there is one. A receipt credited before is only released again. A
// refused one is answered once with its box and released too, noted for support, so the device does
// not offer it again at every heartbeat.
void onIapFinish(Context& ctx, const std::string& body) {
    protocol::IAPFinishInfo info;
    if (!parseBody(info, body, "IAP_FINISH_REQ")) return;
    World& world = ctx.world();
    const int64_t userId = world.userOfToken(info.token());
    if (!world.player(userId) || userId != ctx.session().userId || info.receipt().empty()) {
        ctx.refuse(IAP_FINISH_REQ, kCodeBadToken, "LC_COMMON_Cannot_login_text2_X");
        return;
    }
    protocol::SingleInt32 seq;
    seq.set_id(info.clientpayseq());
    StoreOrders& orders = world.areaState<StoreOrders>();
    const auto refuse = [&](const char* why) {
        script::log().info("devserver: receipt for package {} of user {} refused: {}",
                           info.packageid(), userId, why);
        keepRefusedReceipt(world, userId, info.receipt());
        ctx.refuse(IAP_FINISH_REQ, kCodeReceiptRefused, "LC_ALERT_receipt_refused");
        ctx.reply(IAP_SYNC_SEQ, seq);
    };
    const std::string digest = sha256Hex(info.receipt());
    if (auto done = orders.credited.find(digest); done != orders.credited.end()) {
        if (done->second == userId)
            ctx.reply(IAP_SYNC_SEQ, seq);
        else
            refuse("credited to another user");
        return;
    }
    if (!genuineReceipt(world, info)) {
        refuse("not signed by the store for its product");
        return;
    }
    // The package bought, else (withdrawn since, as a pushed offer that ended between the pay and
    // the finish) one the shop sells for the product the store signed.
    protocol::IAPListInfo packages;
    fillPackages(world, packages);
    const protocol::IAPPackageInfo* package = nullptr;
    const protocol::IAPPackageInfo* ofProduct = nullptr;
    for (const auto& p : packages.list()) {
        if (p.productid() != info.productid()) continue;
        if (p.id() == info.packageid()) package = &p;
        if (!ofProduct) ofProduct = &p;
    }
    if (!package && ofProduct) {
        script::log().info("devserver: package {} of user {} is gone; paid as package {}",
                           info.packageid(), userId, ofProduct->id());
        package = ofProduct;
    }
    if (!package) {
        // Paid, and nothing the shop sells pays it: kept on the device, unreleased, for support
        // (noted once; it pays at its next delivery once its product is sold again).
        if (orders.heldForSupport.emplace(digest, userId).second) {
            script::log().warn(
                "devserver: receipt for package {} of user {} kept for support: "
                "nothing sold pays its product",
                info.packageid(), userId);
            ctx.refuse(IAP_FINISH_REQ, kCodeReceiptRefused, "LC_STORE_purchase_held");
        }
        return;
    }
    orders.heldForSupport.erase(digest);
    if (auto order = orders.open.find({userId, info.packageid()});
        order != orders.open.end() && order->second > 0) {
        if (--order->second == 0) orders.open.erase(order);
    } else {
        script::log().info("devserver: package {} of user {} is paid without an open order",
                           package->id(), userId);
    }
    orders.credited.emplace(digest, userId);
    addResource(ctx, kDiamond, package->diamonds());
    sendResources(ctx);
    for (const protocol::IAPItemInfo& entry : package->list())
        if (entry.type() != kIapEntryNotAnItem && entry.item().amount() > 0)
            giveItem(ctx, entry.item().id(), entry.item().amount());
    protocol::IAPFinishRsp rsp;
    rsp.set_receipt(info.receipt());
    *rsp.mutable_package() = *package;
    ctx.reply(IAP_FINISH_RSP, rsp);
    script::log().info("devserver: package {} credited to user {}", package->id(), userId);
    ctx.reply(IAP_SYNC_SEQ, seq);
}

PortalRegistrar bindService("bind", bind);
AreaRegistrar accountArea("account", {{BIND_REQ, onBind},
                                      {FB_LOGIN_SHOW_REWARD_REQ, onBindReward},
                                      {GET_ROLE_LIST_REQ, onRoleList},
                                      {GET_SERVER_LIST, onServerList},
                                      {IAP_LIST_REQ, onIapList},
                                      {IAP_FINISH_REQ, onIapFinish}});

}  // namespace
}  // namespace devserver
