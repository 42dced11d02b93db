// A bare XMPP client over libstrophe for chat-service tests.
#include "tests/support/RawXmppPeer.h"

#include <strophe.h>

#include <mutex>

namespace polis::test {

// Wraps one libstrophe connection whose callbacks write their results into this struct. There is
// no thread: the library moves only inside xmpp_run_once, so a test connects, polls until the
// login succeeds or ends, and only then sends. Received stanzas pile up as text for the test to
// search.
struct RawXmppPeer::Impl {
    xmpp_ctx_t* ctx = nullptr;
    xmpp_conn_t* conn = nullptr;
    bool loggedIn = false;
    bool ended = false;
    std::vector<std::string> received;

    static int onStanza(xmpp_conn_t*, xmpp_stanza_t* stanza, void* self) {
        char* text = nullptr;
        size_t size = 0;
        // The library allocates the text from the context, so it goes back through xmpp_free once
        // copied.
        if (xmpp_stanza_to_text(stanza, &text, &size) == XMPP_EOK) {
            static_cast<Impl*>(self)->received.emplace_back(text, size);
            xmpp_free(static_cast<Impl*>(self)->ctx, text);
        }
        return 1;  // stays for the next stanza
    }
    static void onConnection(xmpp_conn_t*, xmpp_conn_event_t event, int, xmpp_stream_error_t*,
                             void* self) {
        auto* impl = static_cast<Impl*>(self);
        // A raw connect leaves both flags false, a finished login sets loggedIn alone, and a
        // disconnect or failure sets ended alone.
        impl->loggedIn = event == XMPP_CONN_CONNECT;
        impl->ended = event != XMPP_CONN_CONNECT && event != XMPP_CONN_RAW_CONNECT;
    }
};

RawXmppPeer::RawXmppPeer() : impl_(std::make_unique<Impl>()) {
    // The library's set-up is global to the process, so it runs once however many peers are made.
    static std::once_flag once;
    std::call_once(once, [] { xmpp_initialize(); });
    impl_->ctx = xmpp_ctx_new(nullptr, nullptr);
}

RawXmppPeer::~RawXmppPeer() {
    if (impl_->conn) {
        if (impl_->loggedIn) {
            xmpp_disconnect(impl_->conn);
            // One more turn of the loop gives the closing stream a chance to go out before the
            // connection is released. The context goes last, as the connection belongs to it.
            xmpp_run_once(impl_->ctx, 0);
        }
        xmpp_conn_release(impl_->conn);
    }
    xmpp_ctx_free(impl_->ctx);
}

void RawXmppPeer::connect(const std::string& jid, const std::string& password,
                          const std::string& host, int port) {
    impl_->conn = xmpp_conn_new(impl_->ctx);
    xmpp_conn_set_flags(impl_->conn, XMPP_CONN_FLAG_DISABLE_TLS);
    // "a@host" logs in as "a@host/raw".
    xmpp_conn_set_jid(impl_->conn, (jid + "/raw").c_str());
    xmpp_conn_set_pass(impl_->conn, password.c_str());
    // The three null filters (namespace, name, type) let every stanza through to the handler.
    xmpp_handler_add(impl_->conn, Impl::onStanza, nullptr, nullptr, nullptr, impl_.get());
    xmpp_connect_client(impl_->conn, host.c_str(), static_cast<unsigned short>(port),
                        Impl::onConnection, impl_.get());
}

bool RawXmppPeer::loggedIn() const {
    return impl_->loggedIn;
}

bool RawXmppPeer::ended() const {
    return impl_->ended;
}

void RawXmppPeer::send(const std::string& xml) {
    // Dropped silently before login. The "%s" keeps a percent sign in the XML from being read as a
    // format.
    if (impl_->loggedIn) xmpp_send_raw_string(impl_->conn, "%s", xml.c_str());
}

void RawXmppPeer::poll() {
    if (impl_->conn) xmpp_run_once(impl_->ctx, 0);
}

const std::vector<std::string>& RawXmppPeer::received() const {
    return impl_->received;
}

bool RawXmppPeer::heard(const std::vector<std::string>& texts) const {
    for (const std::string& stanza : impl_->received) {
        // All texts must be in the same stanza; spread over two they do not count. An empty list
        // matches as soon as one stanza has come.
        bool all = true;
        for (const std::string& t : texts) all = all && stanza.find(t) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace polis::test
