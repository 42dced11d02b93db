// A picture host on the loopback interface, standing in for a platform's picture server (the
// Facebook pictures of the players): it serves the bytes it is given at its paths, on a thread of
// its own, until it is destroyed. Held, it answers only once released (a slow network), so a test
// reads what shows while a picture is on its way.
#pragma once

#include <memory>
#include <string>

namespace polis::test {

class PictureHost {
  public:
    PictureHost();  // listens on 127.0.0.1, on a free port
    ~PictureHost();
    PictureHost(const PictureHost&) = delete;
    PictureHost& operator=(const PictureHost&) = delete;

    // "http://127.0.0.1:<port>", the start of every address it serves.
    std::string origin() const;
    // From now on `path` (beginning with "/") answers with `bytes` as a PNG picture.
    void serve(const std::string& path, std::string bytes);
    // Requests from now on wait for release(); release() answers them and every later one.
    void hold();
    void release();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace polis::test
