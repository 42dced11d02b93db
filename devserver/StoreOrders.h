// Store orders as the development server keeps them: the orders the shop's sign agreed to, and
// the receipts credited against them. The shop opens an order; the account's crediting takes
// one order for each receipt it credits, so a receipt is credited only for a signed order of its
// product, and only once.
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
};

}  // namespace devserver
