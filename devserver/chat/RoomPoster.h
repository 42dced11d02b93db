// The game server's own voice in the chat rooms: messages the server announces (a red envelope
// dropped into a room) are posted by one chat account of the server's, "gateway|vyr|0", over
// its own connection to the chat service, on a thread of its own that only reads its queue.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace devserver::chat {

// The server's chat account and the user id its bodies give.
inline constexpr const char* kServerChatNode = "gateway|vyr|0";

class RoomPoster {
  public:
    static RoomPoster& shared();
    ~RoomPoster();

    // Queues a body for the room; false (nothing queued) when the chat service is off.
    bool post(const std::string& room, const std::string& body);

  private:
    RoomPoster() = default;
    void run(std::string jid, std::string token, std::string host, int port);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, std::string>> queue_;
    std::thread thread_;
    bool stop_ = false;
};

}  // namespace devserver::chat
