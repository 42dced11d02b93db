// The development server's chat service: a Prosody XMPP server run as a child process on a free
// loopback port, with a configuration and data folder generated under a temporary folder. One
// per process, started with the first server and watched by a thread of its own: a Prosody that
// dies is reaped, logged and started again on the same port with the same data. The folder (it
// holds the accounts' passwords) is removed when the process ends, and a folder left by a process
// that was killed is removed at the next start. Accounts are registered by writing them into the
// data folder; room members, mutes and faces are set through Prosody's admin socket, and the
// mutes and faces are written for the service to read at each start too.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace devserver::chat {

// The server's own chat account: the service's admin, the only one that may make rooms by
// entering them (the server makes them through the admin socket).
inline constexpr const char* kServerChatNode = "gateway|vyr|0";

// A port free on the loopback interface now (0 when none could be had).
int FreeLoopbackPort();

class ProsodyRunner {
  public:
    static ProsodyRunner& shared();
    ~ProsodyRunner();

    // Starts the service once and waits until it listens; later calls only say whether it is up.
    // False (with one log line) when Prosody is not installed, does not come up, or is down.
    bool ensureStarted();
    bool running() const;
    // Ends the running process as a crash would (tests): the watch restarts it; true when it is
    // back within a few seconds.
    bool restart();
    // Waits until a restarted service listens again; false when it is not back in `ms`.
    bool waitUntilRunning(int ms);
    // The service's process id (-1 while none runs).
    pid_t pid() const;
    void stop();

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    // The users' domain and the rooms' domain.
    const std::string& domain() const { return domain_; }
    const std::string& roomDomain() const { return roomDomain_; }

    // Makes (or replaces) the account `node`@domain with that password.
    bool registerAccount(const std::string& node, const std::string& password);
    // Makes the user a member of the rooms `grant` (a room is made when missing), with `nick`
    // reserved for it there (the service refuses anyone else's entry under it), and takes the
    // membership of `revoke` away (an occupant who loses it is removed from the room).
    bool setMembership(const std::string& userJid, const std::string& nick,
                       const std::vector<std::string>& grant,
                       const std::vector<std::string>& revoke);
    // While muted, the service refuses every message the user sends (rooms and private); kept
    // over a restart of the service.
    bool setMuted(const std::string& userJid, bool muted);
    // What readers see of the user on its messages: a body goes on under this name (when
    // there is one) and these pictures, whatever it says of its sender; a body of a user the
    // server has told nothing of loses its pictures. Kept over a restart of the service.
    struct Face {
        std::string name, icon, avatar, allianceAbbr;
        bool operator==(const Face&) const = default;
    };
    bool setFace(const std::string& userJid, const Face& face);
    // Removes every room with its members and history (a new world starts).
    bool forgetRooms();
    // Ends every connection of the account `node` as a broken network would (tests).
    bool dropConnections(const std::string& node);
    // For tests: while held, a restarted service listens and waits before the server tells it
    // the mutes and faces it holds (the window in which the service knows none of them).
    void holdReplay(bool held);

  private:
    ProsodyRunner() = default;
    bool prepareFolder();
    bool writeConfig();
    void watch();
    bool waitUntilListening(pid_t child);
    bool console(const std::string& lua);
    std::string guardCall() const;
    std::string faceCall(const std::string& userJid, const Face& face) const;
    // The mutes and faces the server holds, in a file the service's guard reads when it starts,
    // written before each start.
    std::string guardStateFile() const;
    void writeGuardState();
    void closeConsole();

    std::string host_ = "127.0.0.1";
    std::string domain_ = "localhost";
    std::string roomDomain_ = "conference.localhost";
    std::string dir_;
    std::atomic<int> port_{0};

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread watcher_;
    pid_t pid_ = -1;
    bool ready_ = false;
    bool failed_ = false;  // the first start failed, or Prosody is missing: chat is off
    bool quit_ = false;
    bool portTaken_ = false;  // the last start found its port held by another process
    bool replayHeld_ = false;
    std::set<std::string> muted_;
    std::map<std::string, Face> faces_;

    std::mutex consoleMutex_;
    int consoleFd_ = -1;
};

}  // namespace devserver::chat
