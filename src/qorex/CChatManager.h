// The native chat manager, as far as the layer reads it: the chat channels by address, each with
// its messages in the order they came, and the dirty flag of the public channels (one bit per
// channel tag i, of value 2^(i-1)) that the menu bar's chat strip consumes.
#pragma once

#include "qorex/CQXBaseData.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorex {

// A chat message. Its bag holds sender_id (64-bit), sender_name, sender_abbr (the sender's
// alliance abbreviation), sender_icon, sender_avatar ("" without an uploaded picture),
// body_type, text and translation ("" until translated).
class CChatMessage : public CQXBaseData {};

class CChatChannel {
  public:
    explicit CChatChannel(std::string jid) : jid_(std::move(jid)) {}
    const std::string& GetJid() const { return jid_; }
    // A new message at the end of the channel, to fill.
    CChatMessage* AddMessage();
    // The last message, or nothing.
    CChatMessage* GetLatestMessage() const;
    int GetMessageCount() const { return static_cast<int>(messages_.size()); }

  private:
    std::string jid_;
    std::vector<std::unique_ptr<CChatMessage>> messages_;
};

class CChatManager {
  public:
    static CChatManager* GetInstance();

    // The channel of that address, or nothing.
    CChatChannel* GetChatChannel(std::string_view jid) const;
    // The channel of that address, made when missing; nothing for an empty address.
    CChatChannel* AddChatChannel(std::string_view jid);

    int GetDrityFlag() const { return dirtyFlag_; }
    void SetDrityFlag(int flag) { dirtyFlag_ = flag; }

    // The chat service's unblock of a user, given the stored block entry (a JSON text); kept in
    // order for the service's side to read.
    void UnblockUser(std::string entry) { unblocked_.push_back(std::move(entry)); }
    const std::vector<std::string>& GetUnblockedUsers() const { return unblocked_; }

    void reset();

  private:
    std::vector<std::string> unblocked_;
    std::unordered_map<std::string, std::unique_ptr<CChatChannel>> channels_;
    int dirtyFlag_ = 0;
};

}  // namespace qorex
