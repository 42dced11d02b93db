// The platform's picture host on the loopback interface, for tests: it serves the bytes of a
// player's uploaded picture at a path of its own, on a thread of its own; held, it answers only
// once released (a slow network), so a test reads what shows while the picture is on its way.
#pragma once

#include <memory>
#include <string>

namespace polis::test {

class PictureHost {
  public:
    // Serves `bytes` at `path` ("/p/1002.png").
    PictureHost(std::string path, std::string bytes);
    ~PictureHost();
    PictureHost(const PictureHost&) = delete;
    PictureHost& operator=(const PictureHost&) = delete;

    // "http://127.0.0.1:<port><path>": the picture's address.
    std::string address() const;
    const std::string& bytes() const;

    // Requests from now on wait for release(); release() answers them and every later one.
    void hold();
    void release();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace polis::test
