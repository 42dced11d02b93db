// The development server's store stand-in: the signature of its receipts.
#include "devserver/StoreOrders.h"

#include "devserver/World.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <nlohmann/json.hpp>

namespace devserver {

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
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[mac[i] >> 4]);
        hex.push_back(kHex[mac[i] & 15]);
    }
    return hex;
}

}  // namespace devserver
