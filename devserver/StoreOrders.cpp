// The development server's store stand-in: the signature of its receipts, and the bounded note
// of the receipts refused.
#include "devserver/StoreOrders.h"

#include "devserver/World.h"
#include "script/Log.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <nlohmann/json.hpp>

namespace devserver {

// The result is the lowercase hex of an HMAC-SHA256 over the receipt's bytes as they stand, 64
// characters, so a changed space or field order gives another signature. An empty string means
// that there is no key or the HMAC failed; an empty receipt still gets a full signature.
std::string storeReceiptSignature(World& world, const std::string& receipt) {
    const nlohmann::json& platform = world.doc("platform");
    const std::string key = platform.is_object() ? platform.value("storeReceiptKey", "") : "";
    if (key.empty()) return {};
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size(), mac, &length))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    // High half first: byte 0xA7 gives index 10, then 7, so "a7".
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[mac[i] >> 4]);
        hex.push_back(kHex[mac[i] & 15]);
    }
    return hex;
}

// A missing, negative or fractional setting gives the default; 0 is taken as it is and keeps
// nothing.
size_t refusedReceiptsKept(World& world) {
    const nlohmann::json& platform = world.doc("platform");
    const nlohmann::json* kept = platform.is_object() && platform.contains("refusedReceiptsKept")
                                     ? &platform["refusedReceiptsKept"]
                                     : nullptr;
    // A count set in code is a signed number, one read from a file unsigned: both are taken.
    return kept && kept->is_number_integer() && kept->get<int64_t>() >= 0
               ? kept->get<size_t>()
               : kRefusedReceiptsKeptDefault;
}

void keepRefusedReceipt(World& world, int64_t userId, const std::string& receipt) {
    const size_t kept = refusedReceiptsKept(world);
    // The user's first refusal creates the entry.
    StoreOrders::Refused& refused = world.areaState<StoreOrders>().refused[userId];
    // A receipt refused twice takes two places, as no earlier digest is looked up.
    refused.digests.push_back(sha256Hex(receipt));
    if (refused.digests.size() <= kept) return;
    while (refused.digests.size() > kept) refused.digests.pop_front();
    // Trimming goes on with each further refusal, but the log line comes once per user.
    if (refused.trimmed) return;
    refused.trimmed = true;
    script::log().info(
        "devserver: user {} has sent more than {} refused receipts; the older ones are let go",
        userId, kept);
}

}  // namespace devserver
