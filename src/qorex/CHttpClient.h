// The platform's HTTP client over libcurl: POST a text body, get the answer text and status back
// through a completion that runs on the frame thread (in `pump`, once a frame from the host), so
// nothing blocks a frame and the layer's callbacks never race it. Certificate and host checks are
// on, redirects are off, and every request has a connect and a total time-out. Plain HTTP is
// refused except to a loopback address; other schemes are refused.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qorex {

struct HttpResult {
    bool answered = false;   // a whole answer arrived (any status)
    long status = 0;         // the HTTP status, 0 without an answer
    std::string statusText;  // the status as text ("200"), "" without an answer
    std::string body;        // the answer text
    std::string error;       // why there is no answer (time-out, refused, ...); never the body
};

class CHttpClient {
  public:
    static CHttpClient* GetInstance();
    ~CHttpClient();

    using Completion = std::function<void(const HttpResult&)>;

    // Starts a POST of `body` to `url`. The completion runs later, on the frame thread, exactly
    // once. False (and nothing runs) when the address is not allowed or the request cannot be
    // made.
    bool Post(const std::string& url, const std::string& body, Completion done);
    // Starts a GET of `url` with its own total time-out; an answer longer than `maxBytes` is cut
    // off and ends as no answer. Otherwise as Post. Refusals are logged without the query, which
    // may carry a token.
    bool Get(const std::string& url, long totalMs, size_t maxBytes, Completion done);

    // Whether `url` may be requested: https to any host, http only to a loopback host.
    static bool IsAllowedUrl(std::string_view url);

    // Time-outs of the requests started from now on, in milliseconds.
    void SetTimeouts(long connectMs, long totalMs);
    long GetConnectTimeoutMs() const { return connectMs_; }
    long GetTotalTimeoutMs() const { return totalMs_; }

    // One frame of work: moves the transfers on and runs the completions of those that ended.
    void pump();
    // Requests not yet completed.
    int Pending() const;
    // Waits up to `max` for transfer activity (tests and benchmarks; a frame never waits).
    void waitForActivity(std::chrono::milliseconds max);

    // Back to the start: every request dropped without its completion, default time-outs.
    void reset();

  private:
    CHttpClient();
    struct Impl;
    struct Transfer;
    bool start(std::unique_ptr<Transfer> t, const std::string& url, bool post, long totalMs);
    std::unique_ptr<Impl> impl_;
    long connectMs_;
    long totalMs_;
};

}  // namespace qorex
