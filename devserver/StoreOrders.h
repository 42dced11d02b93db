// Store orders as the development server keeps them: the orders the shop's sign agreed to, and
// the receipts credited against them. The shop opens an order; the account's crediting takes
// one order for each receipt it credits, so a receipt is credited only for a signed order of its
// product, only once, and only when the store signed it: the development server's store stand-in
// signs a receipt with an HMAC-SHA256 under the key of its setting (the seed's platform
// "storeReceiptKey"), as a store signs its receipts with a key the game's server checks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace devserver {

struct StoreOrders {
    // Open orders by (user, package id): how many were signed and not yet paid.
    std::map<std::pair<int64_t, int>, int> open;
    // Receipts credited so far, with the user they were credited to.
    std::map<std::string, int64_t> credited;
    // Receipts refused and released from the device, with the user who sent them, kept for
    // support.
    std::map<std::string, int64_t> refused;
};

class World;

// The store stand-in's signature of `receipt`: the lower-case hex HMAC-SHA256 under the store
// key, or empty when the setting holds no key (then no receipt is genuine).
std::string storeReceiptSignature(World& world, const std::string& receipt);

}  // namespace devserver
