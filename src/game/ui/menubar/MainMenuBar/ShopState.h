// What the shop's two files share inside the menu bar module: the per-load state and the panel
// helpers the pushed-offer page uses as the shop does.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Widget;
}

namespace mainmenubar::shop {

struct ShopState {
    ShopState() = default;
    ShopState(const ShopState&) = delete;
    ShopState& operator=(const ShopState&) = delete;
    ~ShopState();  // stops the pending card check

    // The package of the last buy tap, until its sign answer has been used.
    std::optional<protocol::IAPPackageInfo> pendingOrder;
    // The packages this opening of the shop shows; a buy or "more" button holds a number in it.
    protocol::IAPListInfo shown;
    // Pushed offers waiting for the city.
    std::optional<protocol::IAPListInfo> pushed;
    // The last state of each card, and whether its due claim has been sent since.
    std::optional<protocol::IAPCardNtfInfo> weekly, monthly;
    bool weeklyClaimed = false, monthlyClaimed = false;
    int64_t cardCheckSchedule = 0;
};

ShopState& shopState();

// The price a package shows: the store's text for its product, else its DisPrice.
std::string priceText(const protocol::IAPPackageInfo& package);
// The buy tap: waiting page, the pending order kept, IAP_SIGN_REQ.
void buy(const protocol::IAPPackageInfo& package);
// Title, first subtitle and, when `countDown`, the countdown from `nowMs` to EndTime calling
// `onEnd`; without it the countdown and its decoration are hidden.
void setTitles(engine::Widget* panel, const protocol::IAPPackageInfo& package, bool countDown,
               int64_t nowMs, std::function<void()> onEnd);
// A pushed panel's style: TitleCorlor 1 purple, anything else red.
void setPushStyle(engine::Widget* panel, int titleColour);

// The kept globals of the run.
protocol::IAPListInfo& storedList();

// Registers the pushed-offer and card handlers and names (PushOffers.cpp).
void loadPushOffers();

}  // namespace mainmenubar::shop
