// The HTTP client: one libcurl multi handle driven from the frame.
#include "qorex/CHttpClient.h"

#include "qorex/CoreReset.h"
#include "script/Log.h"

#include <curl/curl.h>

#include <cctype>
#include <map>
#include <vector>

namespace qorex {

namespace {

constexpr long kDefaultConnectMs = 5000;
constexpr long kDefaultTotalMs = 15000;

// Answers larger than this are dropped, whether or not they announce their length.
constexpr size_t kMaxAnswerBytes = 16u * 1024 * 1024;

// libcurl calls this for each piece of the answer, with `user` pointing at the transfer's
// `answer`. Returning fewer bytes than were handed over makes libcurl fail the transfer, so `pump`
// reports no answer. With 16,777,000 bytes held, a piece of 216 still fits the limit of 16,777,216
// and one of 217 does not.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (answer->size() + bytes > kMaxAnswerBytes) return 0;  // ends the transfer with an error
    answer->append(data, bytes);
    return bytes;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

CoreResetRegistrar resetHttp([] { CHttpClient::GetInstance()->reset(); });

}  // namespace

struct CHttpClient::Impl {
    // libcurl keeps raw pointers into `body` and `answer` while the transfer runs, so a Transfer
    // lives on the heap: its unique_ptr can move into the map without the strings changing
    // address.
    struct Transfer {
        CURL* easy = nullptr;
        std::string body;
        std::string answer;
        Completion done;
    };
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    Impl() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Impl() {
        dropAll();
        curl_multi_cleanup(multi);
    }
    // Each handle leaves the multi handle before it is cleaned up, the order libcurl requires.
    // Clearing the map then destroys the completions without running them.
    void dropAll() {
        for (auto& [easy, t] : transfers) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        transfers.clear();
    }
};

CHttpClient* CHttpClient::GetInstance() {
    static CHttpClient client;
    return &client;
}

CHttpClient::CHttpClient()
    : impl_(std::make_unique<Impl>()), connectMs_(kDefaultConnectMs), totalMs_(kDefaultTotalMs) {}

CHttpClient::~CHttpClient() = default;

bool CHttpClient::IsAllowedUrl(std::string_view url) {
    const std::string text = lower(url);
    const size_t scheme = text.find("://");
    if (scheme == std::string::npos) return false;
    const std::string name = text.substr(0, scheme);
    if (name == "https") return true;
    if (name != "http") return false;
    std::string rest = text.substr(scheme + 3);
    const size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    if (authority.find('@') != std::string::npos) return false;  // no user part
    std::string host = authority;
    // A bracketed IPv6 host holds colons itself, so it is cut after the bracket: "[::1]:8080"
    // gives "[::1]". Without a closing bracket npos + 1 wraps to 0, the host is empty and the
    // address is refused.
    if (!host.empty() && host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return isLoopbackHost(host);
}

// A zero or negative value keeps the time-out in force. Requests already started keep theirs,
// since `Post` copies the values into the handle.
void CHttpClient::SetTimeouts(long connectMs, long totalMs) {
    if (connectMs > 0) connectMs_ = connectMs;
    if (totalMs > 0) totalMs_ = totalMs;
}

bool CHttpClient::Post(const std::string& url, const std::string& body, Completion done) {
    if (!IsAllowedUrl(url)) {
        script::log().warn("http: refused to request {}: only https, or http to a loopback host",
                           url);
        return false;
    }
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    auto t = std::make_unique<Impl::Transfer>();
    t->easy = easy;
    t->body = body;
    t->done = std::move(done);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy the body, so this points at the Transfer's own string and not at the
    // caller's. The explicit size lets a body with zero bytes go out whole.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->body.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->answer);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs_);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs_);
    // A redirect could lead to an address `IsAllowedUrl` never checked. A 3xx therefore ends as an
    // ordinary answer with its status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Portal requests are few and far apart: no connection is kept open between them.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // Ends a transfer early when the server announces too long an answer; `collect` catches those
    // that announce no length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE, static_cast<long>(kMaxAnswerBytes));
    // Nothing is in the map yet, so on failure only the handle needs freeing; `done` goes with `t`
    // and never runs.
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return false;
    }
    impl_->transfers.emplace(easy, std::move(t));
    return true;
}

void CHttpClient::pump() {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    std::vector<std::pair<std::unique_ptr<Impl::Transfer>, HttpResult>> ended;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        auto it = impl_->transfers.find(easy);
        if (it == impl_->transfers.end()) continue;
        HttpResult result;
        // Only the transfer's own result counts here: a 404 is an answer too, with `status` 404.
        if (msg->data.result == CURLE_OK) {
            result.answered = true;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
            result.statusText = std::to_string(result.status);
            result.body = std::move(it->second->answer);
        } else {
            result.error = curl_easy_strerror(msg->data.result);
        }
        // Removing the handle invalidates `msg`, so its result and the response code have to be
        // read before this.
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
        ended.emplace_back(std::move(it->second), std::move(result));
        impl_->transfers.erase(it);
    }
    // Completions run after the bookkeeping, so one that starts a new request is safe.
    for (auto& [transfer, result] : ended) {
        if (!result.answered) script::log().info("http: no answer: {}", result.error);
        if (transfer->done) transfer->done(result);
    }
}

int CHttpClient::Pending() const {
    return static_cast<int>(impl_->transfers.size());
}

// This only waits; the transfers move on and complete in the next `pump`.
void CHttpClient::waitForActivity(std::chrono::milliseconds max) {
    if (impl_->transfers.empty()) return;
    int fds = 0;
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(max.count()), &fds);
}

void CHttpClient::reset() {
    impl_->dropAll();
    connectMs_ = kDefaultConnectMs;
    totalMs_ = kDefaultTotalMs;
}

}  // namespace qorex
