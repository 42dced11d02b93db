// The chat manager stand-in: channels and the public channels' dirty flag.
#include "qorex/CChatManager.h"

#include "qorex/CoreReset.h"

namespace qorex {

CChatMessage* CChatChannel::AddMessage() {
    return messages_.emplace_back(std::make_unique<CChatMessage>()).get();
}

CChatMessage* CChatChannel::GetLatestMessage() const {
    return messages_.empty() ? nullptr : messages_.back().get();
}

CChatManager* CChatManager::GetInstance() {
    static CChatManager instance;
    return &instance;
}

CChatChannel* CChatManager::GetChatChannel(std::string_view jid) const {
    const auto it = channels_.find(std::string(jid));
    return it == channels_.end() ? nullptr : it->second.get();
}

CChatChannel* CChatManager::AddChatChannel(std::string_view jid) {
    if (jid.empty()) return nullptr;
    auto& slot = channels_[std::string(jid)];
    if (!slot) slot = std::make_unique<CChatChannel>(std::string(jid));
    return slot.get();
}

void CChatManager::reset() {
    channels_.clear();
    dirtyFlag_ = 0;
    unblocked_.clear();
}

namespace {
CoreResetRegistrar resetRegistrar([] { CChatManager::GetInstance()->reset(); });
}

}  // namespace qorex
