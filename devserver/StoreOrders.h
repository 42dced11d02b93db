// Store orders as the development server keeps them: the orders the shop's sign agreed to, the
// receipts credited, and the last receipts refused. A receipt is credited once, and only when the
// store signed it for a product the shop sells: the development server's store stand-in signs a
// receipt with an HMAC-SHA256 under the key of its setting (the seed's platform
// "storeReceiptKey"), as a store signs its receipts with a key the game's server checks. The
// store's signature is the proof of payment, so a signed receipt pays whether or not its order is
// still open (orders live in memory only); the crediting takes the order when there is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace devserver {

struct StoreOrders {
    // Open orders by (user, package id): how many were signed and not yet paid.
    std::map<std::pair<int64_t, int>, int> open;
    // Receipts credited so far, as SHA-256 digests (a receipt is not kept whole, however long),
    // with the user they were credited to: the only one a receipt pays, and only once.
    std::map<std::string, int64_t> credited;
    // Signed receipts whose product the shop no longer sells, as digests with their user: paid,
    // so never released unpaid; kept on the device until support credits them or the product is
    // sold again. Only receipts the store signed come here.
    std::map<std::string, int64_t> heldForSupport;
    // Receipts refused and released from the device, kept for support by the user who sent
    // them: the last few of each (refusedReceiptsKept) as digests, never the receipts whole, so a
    // player sending receipts nobody signed cannot grow the server.
    struct Refused {
        std::deque<std::string> digests;  // SHA-256 of each receipt, oldest first
        bool trimmed = false;             // older digests have been let go (logged once)
    };
    std::map<int64_t, Refused> refused;
};

class World;

// How many refused receipts are kept of each user: the seed's platform "refusedReceiptsKept",
// else kRefusedReceiptsKeptDefault.
inline constexpr size_t kRefusedReceiptsKeptDefault = 16;
size_t refusedReceiptsKept(World& world);

// Notes a refused receipt of `userId`, keeping only the last refusedReceiptsKept of that user.
void keepRefusedReceipt(World& world, int64_t userId, const std::string& receipt);

// The store stand-in's signature of `receipt`: the lower-case hex HMAC-SHA256 under the store
// key, or empty when the setting holds no key (then no receipt is genuine).
std::string storeReceiptSignature(World& world, const std::string& receipt);

}  // namespace devserver
