// Translation proxies for tests on the loopback interface: `TranslateStub` answers
// "/google/translate" as the service does (by default "[<target>] <q>" as the translation) and
// records every request; `SilentServer` accepts connections and never answers. Both run on
// threads of their own; `pumpHttpUntil` drives the client's HTTP on the test's thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace polis::test {

class TranslateStub {
  public:
    TranslateStub();
    ~TranslateStub();
    TranslateStub(const TranslateStub&) = delete;
    TranslateStub& operator=(const TranslateStub&) = delete;

    // "http://127.0.0.1:<port>", the form of a translate address with its scheme.
    std::string address() const;

    struct Request {
        std::string path;
        std::string rawQuery;  // as it came, still encoded
        std::map<std::string, std::string> params;
    };
    std::vector<Request> requests() const;

    // Every later request gets this status and body.
    void answer(int status, std::string body);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A listening loopback port that takes connections and sends nothing back.
class SilentServer {
  public:
    SilentServer();
    ~SilentServer();
    std::string address() const;

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Pumps the client's HTTP, waiting on its sockets, until `done` or about `maxMs` of wall time
// (generous: a loaded sanitizer build answers slowly).
bool pumpHttpUntil(const std::function<bool()>& done, int maxMs = 30000);

}  // namespace polis::test
