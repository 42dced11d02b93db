// A bare XMPP client for chat-service tests that need stanzas the game's transport never sends
// (a presence with a status, say): it logs in, sends stanzas as written, and keeps every stanza
// it receives as text. Moved on by `poll`, which never waits.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace polis::test {

class RawXmppPeer {
  public:
    RawXmppPeer();
    ~RawXmppPeer();
    RawXmppPeer(const RawXmppPeer&) = delete;
    RawXmppPeer& operator=(const RawXmppPeer&) = delete;

    // Starts logging in as `jid` (bare; a resource is added) on a loopback service.
    void connect(const std::string& jid, const std::string& password, const std::string& host,
                 int port);
    bool loggedIn() const;
    // Whether the connection has ended, or its connect or login failed.
    bool ended() const;
    // Sends one stanza, written as XML.
    void send(const std::string& xml);
    void poll();
    // The stanzas received so far, as XML text.
    const std::vector<std::string>& received() const;
    // Whether a received stanza holds every one of the texts.
    bool heard(const std::vector<std::string>& texts) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace polis::test
