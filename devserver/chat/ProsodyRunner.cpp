// The Prosody child process of the development server.
#include "devserver/chat/ProsodyRunner.h"

#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace devserver::chat {
namespace {

namespace fs = std::filesystem;

// Keeps a local Prosody chat service running as a child process and steers it over its admin
// socket. ensureStarted() prepares a folder with the configuration and the guard module, then
// starts the watch() thread, which forks Prosody, waits until it listens, and starts it again when
// it ends. mutex_ guards what that thread shares with callers, with changed_ waking those who wait
// on it; consoleMutex_ guards the admin connection. Mutes and faces are remembered here and given
// to each new service, first in a file and then by calls, while memberships are sent once and
// accounts are written as files.
bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// The first executable of the two paths wins. An empty result means neither can be run, which
// ensureStarted() checks before it makes a folder or a thread.
std::string prosodyBinary() {
    for (const char* p : {"/usr/bin/prosody", "/usr/local/bin/prosody"})
        if (::access(p, X_OK) == 0) return p;
    return "";
}

// Prosody's file name of a node or host: every character that is not a letter or digit as
// "%xx".
std::string encoded(const std::string& s) {
    // For example "chat.local" becomes "chat%2elocal". registerAccount() and prepareFolder() must
    // both build their paths with this, or an account would be written outside the folder made for
    // its host.
    std::string out;
    // The unsigned type matters twice: isalnum() is undefined for negative values, and a byte such
    // as 0xC3 has to print as "c3", not as a sign-extended number that would not fit in hex.
    for (unsigned char c : s) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", c);
            out += hex;
        }
    }
    return out;
}

// A Lua string literal of a text.
std::string luaString(const std::string& s) {
    // Texts such as nicks and passwords end up inside Lua source, in the configuration, the
    // account files and the admin shell, so quotes and backslashes are escaped to keep a text from
    // ending its own literal.
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char esc[6];
            // Lua reads up to three decimal digits after a backslash, so the number is padded to
            // three. A newline followed by "5" becomes \0105, a newline and a 5; unpadded, \105
            // would be read as the letter "i".
            std::snprintf(esc, sizeof esc, "\\%03d", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void log(const std::string& line) {
    script::log().warn("devserver chat: {}", line);
}

// prepareFolder() builds the folder's name from this prefix and removeAbandonedFolders() finds old
// folders by it, so both must keep the same form: prefix, process id, dash, random part.
constexpr const char* kFolderPrefix = "polis-chat-";

// Writes a file only its owner may read (a password's), whatever the process's umask and
// whatever mode a file left at that path had.
bool writePrivateFile(const fs::path& path, const std::string& text) {
    // The mode given to open() counts only when the file is created, and the umask can narrow it;
    // the fchmod() below sets it for a file that was there already, before any text is written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    // write() may take only part of the text, so the loop goes on from `done`. An interrupted call
    // is tried again, and a result of 0 counts as failure, so the loop cannot spin without
    // progress.
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // close() stands first so that the descriptor is closed even after a failed write; its own
    // error makes the result false too.
    return ::close(fd) == 0 && ok;
}

// Folders of earlier processes that were killed before they could remove theirs: the name holds
// the process id, and a folder whose process is gone is removed (with its passwords).
void removeAbandonedFolders() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0) continue;
        const std::string rest = name.substr(std::strlen(kFolderPrefix));
        const size_t dash = rest.find('-');
        // The part before the dash must be digits alone. "4711-a1B2c3" has its dash and its first
        // non-digit both at index 4 and is taken as process 4711; "old-1" has them at 3 and 0 and
        // is left alone.
        if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash)
            continue;
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        // Signal 0 only asks whether the process exists. ESRCH alone counts as gone: a refusal for
        // lack of permission means that another user's process is alive, so its folder stays. An
        // id of 0 is not asked about, because kill() would take it as the caller's own process
        // group.
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            std::error_code rm;
            fs::remove_all(entry.path(), rm);
        }
    }
}

// The guard the service runs for the game server: room members and mutes, set by the
// development server through the admin socket; a room is entered under the sender's own address
// nick only; a message carries one body of text, which goes on under the name and pictures the
// server gave its sender (refused while a restarted service waits for them); a presence
// carries no nick of its own; a muted user's messages are refused and its presences carry no
// text.
std::string guardModule(const std::string& roomDomain, const std::string& stateFile) {
    // The room domain and the state file's path are set into the Lua text as literals. Prosody
    // runs hooks of higher priority first and stops at one that returns true: a message passes the
    // shape check (110), then the mute check (100), then the face rewriting (50). The rewriting
    // therefore relies on there being at most one body, of text alone. If the server holds "Ann"
    // for a sender, a body named "Bob" goes on as "Ann".
    return R"(-- Room members and mutes of the game server's chat service.
local st = require "util.stanza";
local json = require "util.json";
local jid_bare = require "util.jid".bare;
local jid_split = require "util.jid".split;
local muted = module:shared("muted");
local faces = module:shared("faces");
-- Set once the server has told a new service every face it holds (after a restart too).
local told = module:shared("told");
local rooms_host = )" +
           luaString(roomDomain) +
           R"(;

-- What the server held when it started this service, written before every start: a service
-- started again knows the mutes and faces before it serves anyone.
do
  local file = io.open()" +
           luaString(stateFile) + R"();
  local state = file and json.decode(file:read("*a") or "");
  if file then file:close(); end
  if type(state) == "table" then
    for _, user in ipairs(state.muted or {}) do muted[user] = true; end
    for user, face in pairs(state.faces or {}) do faces[user] = face; end
  end
end

local function muc()
  local host = prosody.hosts[rooms_host];
  return host and host.modules.muc;
end

-- Called by the development server through the admin socket (functions of the module's own).
-- A member's nick is reserved with its membership: no one else enters the room under it.
function member(user, nick, grant, revoke)
  local m = muc();
  if not m then return nil, "no rooms"; end
  for _, room_jid in ipairs(grant) do
    local room = m.get_room_from_jid(room_jid) or m.create_room(room_jid);
    if not room then return nil, "no room " .. room_jid; end
    room:set_affiliation(true, user, "member", nil, { reserved_nickname = nick });
  end
  for _, room_jid in ipairs(revoke) do
    local room = m.get_room_from_jid(room_jid);
    if room then room:set_affiliation(true, user, "none"); end
  end
  return "ok";
end

function forget_rooms()
  local m = muc();
  if not m then return nil, "no rooms"; end
  for room in m.each_room() do room:destroy(nil, "a new world"); end
  return "ok";
end

function drop(node)
  local user = prosody.hosts[module.host].sessions[node];
  for _, session in pairs(user and user.sessions or {}) do session:close(); end
  return "ok";
end

function mute(user, on)
  muted[user] = on or nil;
  return "ok";
end

-- What the game server shows of the user: its name and the fields of its pictures.
function face(user, name, icon, avatar, alliance)
  faces[user] = { Name = name, Icon = icon, Avatar = avatar, AllianceName = alliance };
  return "ok";
end

function faces_told()
  told.all = true;
  return "ok";
end

local function sender_of(origin)
  if origin.type ~= "c2s" or not origin.username then return nil; end
  return jid_bare(origin.username .. "@" .. origin.host);
end

-- The body the guard vouches must be the one every reader takes: a reader may take the first
-- child named body in any namespace, and its text around any child element. So a message of a
-- user carries at most one body, in the message's own namespace and of text alone; and until
-- the server has told a new service the faces it holds, a body of a sender it has no face for
-- (none in the file it started with) is refused too, since its name could not be vouched.
local function body_shape_refused(stanza)
  local bodies = 0;
  for _, tag in ipairs(stanza.tags) do
    if tag.name == "body" then
      bodies = bodies + 1;
      if bodies > 1 then return "a message carries one body"; end
      if tag.attr.xmlns ~= stanza.attr.xmlns then return "a body in another namespace"; end
      if #tag.tags > 0 then return "a body of text alone"; end
    end
  end
  return nil, bodies > 0;
end
local function vouchable_body(event)
  local sender = sender_of(event.origin);
  local stanza = event.stanza;
  if not sender or stanza.attr.type == "error" then return; end
  local why, has_body = body_shape_refused(stanza);
  if not why and has_body and not told.all and not faces[sender] then
    event.origin.send(st.error_reply(stanza, "wait", "resource-constraint",
      "the service is starting; send again"));
    return true;
  end
  if not why then return; end
  event.origin.send(st.error_reply(stanza, "modify", "not-acceptable", why));
  return true;
end
module:hook("pre-message/bare", vouchable_body, 110);
module:hook("pre-message/full", vouchable_body, 110);
module:hook("pre-message/host", vouchable_body, 110);

-- A body's name and pictures are the server's word for its sender: a name it gave replaces the
-- body's, its pictures replace the body's, and a picture it did not give is dropped. A body it
-- cannot read as a JSON object from its first byte is refused: it could not be vouched, and a
-- reader may take it all the same (past a byte-order mark, say).
local pictures = { "Icon", "Avatar", "AllianceName" };
local function vouch_face(event)
  local sender = sender_of(event.origin);
  local stanza = event.stanza;
  local body = stanza:get_child("body");
  if not sender or not body or stanza.attr.type == "error" then return; end
  local text = body:get_text() or "";
  local decoded = text:byte(1) == 0x7b and json.decode(text) or nil;
  if type(decoded) ~= "table" then
    event.origin.send(st.error_reply(stanza, "modify", "not-acceptable",
      "a body is a JSON object"));
    return true;
  end
  local known = faces[sender] or {};
  local changed = false;
  if decoded.Name ~= nil and known.Name and known.Name ~= "" and decoded.Name ~= known.Name then
    decoded.Name = known.Name;
    changed = true;
  end
  for _, field in ipairs(pictures) do
    if decoded[field] ~= nil and decoded[field] ~= known[field] then
      decoded[field] = known[field];
      changed = true;
    end
  end
  if not changed then return; end
  local vouched = json.encode(decoded);
  if not vouched then return; end
  for i = #body, 1, -1 do table.remove(body, i); end
  body.tags = {};
  body:text(vouched);
end
module:hook("pre-message/bare", vouch_face, 50);
module:hook("pre-message/full", vouch_face, 50);
module:hook("pre-message/host", vouch_face, 50);

-- A room is entered (or a nick in it changed) under the sender's own address nick alone, the one
-- the game's clients and the server use: no one takes another player's, a newcomer's to come,
-- or a name of its choosing.
local function own_nick_only(event)
  local sender, stanza = sender_of(event.origin), event.stanza;
  if not sender or stanza.attr.type == "unavailable" or stanza.attr.type == "error" then return; end
  local _, host, nick = jid_split(stanza.attr.to);
  if host ~= rooms_host or not nick or nick == event.origin.username then return; end
  event.origin.send(st.error_reply(stanza, "cancel", "not-acceptable",
    "rooms are entered under the own address's nick"));
  return true;
end
module:hook("pre-presence/full", own_nick_only, 200);

-- A presence's nick element would show a name of the sender's choosing to every occupant.
local nick_ns = "http://jabber.org/protocol/nick";
local function without_nick(tag)
  if tag.name == "nick" and tag.attr.xmlns == nick_ns then return nil; end
  return tag;
end
local function strip_nick(event)
  if sender_of(event.origin) then event.stanza:maptags(without_nick); end
end
module:hook("pre-presence/bare", strip_nick, 90);
module:hook("pre-presence/full", strip_nick, 90);
module:hook("pre-presence/host", strip_nick, 90);

local function refuse_muted(event)
  local origin, stanza = event.origin, event.stanza;
  if origin.type ~= "c2s" or not origin.username then return; end
  if not muted[jid_bare(origin.username .. "@" .. origin.host)] then return; end
  if stanza.attr.type == "error" or not stanza:get_child("body") then return; end
  origin.send(st.error_reply(stanza, "auth", "forbidden", "muted"));
  return true;
end
module:hook("pre-message/bare", refuse_muted, 100);
module:hook("pre-message/full", refuse_muted, 100);
module:hook("pre-message/host", refuse_muted, 100);

-- A muted user's presence says nothing: a status text, or any other payload, would reach every
-- occupant of its rooms. The room entry and the availability stay.
local muc_ns = "http://jabber.org/protocol/muc";
local shows = { away = true, chat = true, dnd = true, xa = true };
local function keep_in_muted_presence(tag)
  if tag.name == "x" and tag.attr.xmlns == muc_ns then return tag; end
  if tag.name == "show" and shows[tag:get_text()] then return tag; end
  if tag.name == "priority" and tonumber(tag:get_text()) then return tag; end
  return nil;
end
local function quiet_muted(event)
  local origin, stanza = event.origin, event.stanza;
  if origin.type ~= "c2s" or not origin.username then return; end
  if not muted[jid_bare(origin.username .. "@" .. origin.host)] then return; end
  stanza:maptags(keep_in_muted_presence);
end
module:hook("pre-presence/bare", quiet_muted, 100);
module:hook("pre-presence/full", quiet_muted, 100);
module:hook("pre-presence/host", quiet_muted, 100);
)";
}

// Makes a line of Lua fit for the text of an XML element. Without it a "<" in a nick would start a
// tag in the admin stream; quotes need no escape there, since the text never goes into an
// attribute.
std::string prosodyXmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Gives a Lua table of strings, such as {"a","b",}. Lua allows the trailing comma, and no items
// give {}, over which the guard's loops simply do nothing.
std::string prosodyLuaList(const std::vector<std::string>& items) {
    std::string out = "{";
    for (const auto& i : items) out += luaString(i) + ",";
    return out + "}";
}

}  // namespace

// Binding to port 0 lets the kernel choose a free port, and getsockname() tells which one; 0 is
// returned when any step fails. The port is free again once the socket is closed, so another
// process may take it before Prosody does. watch() handles that case through portTaken_.
int FreeLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// The one runner of the process, made at the first call. Its destructor runs at a normal exit and
// ends the child.
ProsodyRunner& ProsodyRunner::shared() {
    static ProsodyRunner runner;
    return runner;
}

// The child and the watch thread must be gone before the folder is removed, since both write into
// it. The folder goes with the accounts' passwords.
ProsodyRunner::~ProsodyRunner() {
    stop();
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

bool ProsodyRunner::prepareFolder() {
    removeAbandonedFolders();
    // mkdtemp() replaces the six X in place, so the pattern must be a writable string, and
    // afterwards it holds the real name, such as "polis-chat-4711-a1B2c3". The process id in it
    // lets a later process tell whether the folder is abandoned.
    std::string pattern =
        (fs::temp_directory_path() / (kFolderPrefix + std::to_string(::getpid()) + "-XXXXXX"))
            .string();
    if (!::mkdtemp(pattern.data())) return false;
    dir_ = pattern;
    port_ = FreeLoopbackPort();
    std::error_code ec;
    // The data folder holds the passwords: it is the server's user's alone, as is every file in
    // it (Prosody's own writes follow the umask of its configuration).
    const fs::path accounts = fs::path(dir_) / "data" / encoded(domain_) / "accounts";
    fs::create_directories(accounts, ec);
    // Goes up from "accounts" through the host's folder to "data" and stops below dir_, which
    // mkdtemp() already made for the owner alone.
    for (fs::path p = accounts; p != fs::path(dir_); p = p.parent_path())
        fs::permissions(p, fs::perms::owner_all, ec);
    fs::create_directories(fs::path(dir_) / "certs", ec);
    fs::create_directories(fs::path(dir_) / "plugins", ec);
    // The name has to be mod_polis_guard.lua: Prosody loads the "polis_guard" of modules_enabled
    // from a file of that form, and guardCall() reaches its functions under the same name. The
    // module is written once, while the state file it reads is written anew before each start.
    std::ofstream(fs::path(dir_) / "plugins" / "mod_polis_guard.lua")
        << guardModule(roomDomain_, guardStateFile());
    return writeConfig();
}

// Writes the whole configuration from the current port_. watch() calls it again after choosing
// another port, so the old file is truncated; the new port takes effect with the next fork.
bool ProsodyRunner::writeConfig() {
    std::ofstream cfg(fs::path(dir_) / "prosody.cfg.lua", std::ios::trunc);
    // The order of the lines matters: options before the VirtualHost line are global, and those
    // after the Component line belong to the room service alone. A global option moved to the end
    // would silently become one of the rooms.
    cfg << "run_as_root = true\n"
        << "daemonize = false\n"
        << "umask = \"077\"\n"
        << "pidfile = " << luaString(dir_ + "/prosody.pid") << "\n"
        << "data_path = " << luaString(dir_ + "/data") << "\n"
        << "certificates = " << luaString(dir_ + "/certs") << "\n"
        << "plugin_paths = { " << luaString(dir_ + "/plugins") << " }\n"
        << "admin_socket = " << luaString(dir_ + "/prosody.sock") << "\n"
        << "admins = { " << luaString(std::string(kServerChatNode) + "@" + domain_) << " }\n"
        << "interfaces = { \"127.0.0.1\" }\n"
        << "local_interfaces = { \"127.0.0.1\" }\n"
        << "c2s_ports = { " << port_ << " }\n"
        << "c2s_direct_tls_ports = { }\n"
        << "s2s_ports = { }\ncomponent_ports = { }\nhttp_ports = { }\nhttps_ports = { }\n"
        << "modules_enabled = { \"roster\"; \"saslauth\"; \"disco\"; \"ping\"; \"offline\"; "
           "\"admin_shell\"; \"polis_guard\" }\n"
        << "modules_disabled = { \"s2s\" }\n"
        << "authentication = \"internal_plain\"\n"
        << "storage = \"internal\"\n"
        << "c2s_require_encryption = false\n"
        << "allow_unencrypted_plain_auth = true\n"
        << "log = { { levels = { min = \"warn\" }, to = \"file\", filename = "
        << luaString(dir_ + "/prosody.log") << " } }\n"
        << "VirtualHost " << luaString(domain_) << "\n"
        << "Component " << luaString(roomDomain_)
        << " \"muc\"\n"
        // Rooms belong to the game server: only its account makes them, only members enter, and
        // they outlive their last occupant with their members.
        << "  restrict_room_creation = true\n"
        << "  muc_room_locking = false\n"
        << "  muc_room_default_public_jids = true\n"
        << "  muc_room_default_members_only = true\n"
        << "  muc_room_default_persistent = true\n"
        << "  muc_room_default_public = false\n"
        // A room a new world removes is made again, not kept as a tombstone.
        << "  muc_tombstones = false\n";
    return static_cast<bool>(cfg);
}

// Starts the service at the first call and waits up to 20 seconds for it; true only when it is
// ready by then. After a timeout the watch thread goes on, and the service may still become ready
// later.
bool ProsodyRunner::ensureStarted() {
    std::unique_lock lock(mutex_);
    // A started watcher stays joinable until stop() joins it, even when its thread has given up,
    // so later calls only report the state. A recorded failure is not tried again either.
    if (watcher_.joinable() || failed_) return ready_;
    if (prosodyBinary().empty()) {
        failed_ = true;
        log("prosody is not installed: chat is off (the rest of the server runs)");
        return false;
    }
    if (!prepareFolder()) {
        failed_ = true;
        log("no folder for prosody: chat is off");
        return false;
    }
    // Must be reset before the thread starts: watch() returns at once when it finds quit_ set.
    quit_ = false;
    watcher_ = std::thread(&ProsodyRunner::watch, this);
    // The first start is waited for once, when the server starts.
    changed_.wait_for(lock, std::chrono::seconds(20), [this] { return ready_ || failed_; });
    return ready_;
}

bool ProsodyRunner::running() const {
    std::lock_guard lock(mutex_);
    return ready_;
}

pid_t ProsodyRunner::pid() const {
    std::lock_guard lock(mutex_);
    return pid_;
}

// Waits at most `ms` milliseconds. A failure or a stop also ends the wait early, since no service
// will come then, and the final check of ready_ turns both into false.
bool ProsodyRunner::waitUntilRunning(int ms) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] {
        return ready_ || failed_ || quit_;
    }) && ready_;
}

// Kills the child and lets watch() start the next one, so the new service goes through the same
// replay as after a crash. False when no child is running or the new one is not ready within 20
// seconds.
bool ProsodyRunner::restart() {
    const pid_t child = pid();
    if (child <= 0) return false;
    {
        // watch() clears ready_ and pid_ together under this mutex. Once pid_ differs from the
        // killed child, a true ready_ can only be that of its successor.
        std::unique_lock lock(mutex_);
        ::kill(child, SIGKILL);
        // Until the watch has seen the death, the old state would still read as up.
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return pid_ != child; });
    }
    return waitUntilRunning(20000);
}

// The watch: forks Prosody (the child's parent-death signal follows the thread that forked it, so
// the forking thread lives as long as the service), waits until it listens, reaps it when it
// ends and starts it again.
void ProsodyRunner::watch() {
    const std::string binary = prosodyBinary();
    const std::string config = dir_ + "/prosody.cfg.lua";
    const std::string out = dir_ + "/prosody.out";
    bool first = true;
    int failures = 0;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (quit_) return;
        }
        // Before the fork, because the guard module reads this file while it loads: mutes and
        // faces then hold from the first client on, before any call over the admin socket.
        writeGuardState();
        const pid_t child = ::fork();
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the server
            // Only async-signal-safe calls between fork and exec: other threads may hold locks.
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (fd >= 0) {
                ::dup2(fd, STDOUT_FILENO);
                ::dup2(fd, STDERR_FILENO);
            }
            // The server's sockets (its listeners, both ends of game connections) stay with it.
            if (::close_range(3, ~0U, 0) != 0)
                for (int i = 3; i < 65536; ++i) ::close(i);
            ::execl(binary.c_str(), binary.c_str(), "-F", "--config", config.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // A failed fork ends the watch for good. failed_ and the notification free those waiting
        // in ensureStarted() or waitUntilRunning() without their full timeout.
        if (child < 0) {
            log("prosody could not be started (fork failed): chat is off");
            std::lock_guard lock(mutex_);
            failed_ = true;
            changed_.notify_all();
            return;
        }
        {
            // From here on stop() and restart() can signal this child. It stays published until
            // the child has been reaped below.
            std::lock_guard lock(mutex_);
            pid_ = child;
        }
        portTaken_ = false;
        const bool up = waitUntilListening(child);
        if (up) {
            failures = 0;
            // A connection kept from the previous service is dead. With it closed, the first call
            // below opens one to the new service.
            closeConsole();
            std::set<std::string> muted;
            std::map<std::string, Face> faces;
            {
                // Waits while holdReplay() holds the replay back, or until stop(). The sets are
                // copied under the lock and sent without it, as each call may wait seconds for an
                // answer and other threads need mutex_ meanwhile.
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !replayHeld_ || quit_; });
                muted = muted_;
                faces = faces_;
            }
            for (const auto& jid : muted)
                console(guardCall() + "mute(" + luaString(jid) + ",true)");
            for (const auto& [jid, face] : faces) console(faceCall(jid, face));
            // Until now the service refused bodies of senders it had no face for.
            console(guardCall() + "faces_told()");
            script::log().info("devserver chat: prosody listens on {}:{}", host_, port_);
            // ready_ is set last, so a caller that sees the service as running finds the mutes and
            // faces already sent.
            std::lock_guard lock(mutex_);
            ready_ = true;
            changed_.notify_all();
        } else {
            ::kill(child, SIGKILL);
        }
        int status = 0;
        // For a service that came up, the thread spends the service's whole life in this wait. A
        // signal that interrupts it is no end of the child, so the call is repeated.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        std::unique_lock lock(mutex_);
        ready_ = false;
        pid_ = -1;
        changed_.notify_all();
        if (quit_) return;
        // Allows six changes of port in a row, failures 0 to 5, without any pause. After that a
        // taken port is treated like any other failed start.
        if (portTaken_ && failures < 6) {
            log("the chat port was taken by another process; another one is chosen");
            port_ = FreeLoopbackPort();
            std::error_code ec;
            // waitUntilListening() looks for the port error in this log. The old line left there
            // would make the next start look as if its port were taken too.
            fs::remove(dir_ + "/prosody.log", ec);
            writeConfig();
            ++failures;
            continue;
        }
        // Only a failure of the very first start is final, as it points to a setup that does not
        // work. Once the service has been up, later failed starts are tried again without end.
        if (first && !up) {
            failed_ = true;
            log("prosody did not start (see " + dir_ + "/prosody.log): chat is off");
            changed_.notify_all();
            return;
        }
        first = false;
        const std::string how = WIFSIGNALED(status)
                                    ? "signal " + std::to_string(WTERMSIG(status))
                                    : "status " + std::to_string(WEXITSTATUS(status));
        log("prosody ended (" + how + "); chat logins are refused until it is back");
        // A service that keeps failing is tried less often.
        changed_.wait_for(lock, std::chrono::milliseconds(std::min(5000, 100 << failures)),
                          [this] { return quit_; });
        if (failures < 6) ++failures;
    }
}

// Polls up to 500 times with 20 ms between, about ten seconds. False when the child ended, the
// port was taken, stop() was called or the time ran out; watch() then does away with the child.
bool ProsodyRunner::waitUntilListening(pid_t child) {
    // Prosody needs a moment to load its modules.
    for (int i = 0; i < 500; ++i) {
        // The port alone is not enough: watch() uses the admin socket right afterwards, so its
        // file must exist as well.
        if (accepts(port_) && fs::exists(dir_ + "/prosody.sock")) {
            // A port another process took meanwhile answers too: this one's own log says so.
            std::ifstream in(dir_ + "/prosody.log");
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            if (text.find("Failed to open server port") == std::string::npos) return true;
            portTaken_ = true;
            return false;
        }
        if (::waitpid(child, nullptr, WNOHANG) == child) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(mutex_);
        if (quit_) return false;
    }
    return false;
}

// Ends the child and the watch thread. quit_ is set before the signal, so that watch() takes the
// child's end as the wanted one and does not start another.
void ProsodyRunner::stop() {
    pid_t child = -1;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        child = pid_;
        changed_.notify_all();
    }
    if (child > 0) {
        ::kill(child, SIGTERM);
        // Gives Prosody five seconds to end by itself; pid_ changes when watch() has reaped it.
        // After that SIGKILL makes sure that the join below is not held up by the child.
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(5), [&] { return pid_ != child; }))
            ::kill(child, SIGKILL);
    }
    if (watcher_.joinable()) watcher_.join();
    // Comes after the join, because the watch thread may itself open the connection while it
    // replays.
    closeConsole();
}

// Writes the account in the form of Prosody's internal storage, a Lua table with the plain
// password, without going through the admin socket. The same node again replaces its password.
// False before the folder exists or when a write fails.
bool ProsodyRunner::registerAccount(const std::string& node, const std::string& password) {
    if (dir_.empty()) return false;
    const fs::path file =
        fs::path(dir_) / "data" / encoded(domain_) / "accounts" / (encoded(node) + ".dat");
    // The text goes to a second file that is then renamed over the real one, so a reader finds
    // either the old account or the whole new one, never half of it.
    const fs::path temp = file.string() + ".new";
    if (!writePrivateFile(temp, "return {\n\t[\"password\"] = " + luaString(password) + ";\n};\n"))
        return false;
    std::error_code ec;
    fs::rename(temp, file, ec);
    return !ec;
}

// Grants and revokes go in one call, and with nothing to change no call is made. Unlike mutes and
// faces, memberships are not remembered here, so watch() does not send them again; the rooms keep
// them, being persistent by the configuration.
bool ProsodyRunner::setMembership(const std::string& userJid, const std::string& nick,
                                  const std::vector<std::string>& grant,
                                  const std::vector<std::string>& revoke) {
    if (grant.empty() && revoke.empty()) return true;
    return console(guardCall() + "member(" + luaString(userJid) + "," + luaString(nick) + "," +
                   prosodyLuaList(grant) + "," + prosodyLuaList(revoke) + ")");
}

bool ProsodyRunner::setMuted(const std::string& userJid, bool muted) {
    {
        std::lock_guard lock(mutex_);
        // Both branches tell whether the set really changed, and an unchanged state makes no call.
        // The change is recorded before it is sent, so a service that is down now learns of it at
        // its next start.
        const bool changed = muted ? muted_.insert(userJid).second : muted_.erase(userJid) != 0;
        if (!changed) return true;
    }
    return console(guardCall() + "mute(" + luaString(userJid) + "," + (muted ? "true" : "false") +
                   ")");
}

bool ProsodyRunner::setFace(const std::string& userJid, const Face& face) {
    {
        std::lock_guard lock(mutex_);
        // try_emplace() leaves a held face as it is and says so through `fresh`. An equal face
        // needs no call, while a different one replaces the held one before it is sent.
        auto [held, fresh] = faces_.try_emplace(userJid, face);
        if (!fresh && held->second == face) return true;
        held->second = face;
    }
    return console(faceCall(userJid, face));
}

std::string ProsodyRunner::faceCall(const std::string& userJid, const Face& face) const {
    return guardCall() + "face(" + luaString(userJid) + "," + luaString(face.name) + "," +
           luaString(face.icon) + "," + luaString(face.avatar) + "," +
           luaString(face.allianceAbbr) + ")";
}

std::string ProsodyRunner::guardStateFile() const {
    return dir_ + "/guard_state.json";
}

// Saves every mute and face for the guard module of the next start. The field names must be those
// the Lua side keeps in its `faces` table, which takes these objects over as they are.
void ProsodyRunner::writeGuardState() {
    nlohmann::json state = {{"muted", nlohmann::json::array()},
                            {"faces", nlohmann::json::object()}};
    {
        std::lock_guard lock(mutex_);
        for (const std::string& jid : muted_) state["muted"].push_back(jid);
        for (const auto& [jid, face] : faces_)
            state["faces"][jid] = {{"Name", face.name},
                                   {"Icon", face.icon},
                                   {"Avatar", face.avatar},
                                   {"AllianceName", face.allianceAbbr}};
    }
    const std::string temp = guardStateFile() + ".new";
    std::error_code ec;
    // With the `replace` handler, bytes that are not valid UTF-8 in a name are replaced; the
    // default handler would throw, and an exception leaving the watch thread would end the server.
    // The file is renamed into place only when written whole.
    if (!writePrivateFile(temp,
                          state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        log("the guard's state could not be written; a restarted service waits to be told it");
        return;
    }
    fs::rename(temp, guardStateFile(), ec);
}

// While held, a service that already listens is not yet told its mutes and faces and does not
// count as running, so ensureStarted() and restart() keep waiting. Releasing it wakes watch(),
// which then copies the state as it is at that moment.
void ProsodyRunner::holdReplay(bool held) {
    std::lock_guard lock(mutex_);
    replayHeld_ = held;
    changed_.notify_all();
}

// Destroys every room on the service, with its members. The same names can be used again at once,
// because the configuration turns tombstones off.
bool ProsodyRunner::forgetRooms() {
    return console(guardCall() + "forget_rooms()");
}

// Takes the node alone, not a full address, since the guard looks it up among its own host's
// sessions. The sessions of that node are closed; the account itself stays.
bool ProsodyRunner::dropConnections(const std::string& node) {
    return console(guardCall() + "drop(" + luaString(node) + ")");
}

void ProsodyRunner::closeConsole() {
    std::lock_guard lock(consoleMutex_);
    if (consoleFd_ >= 0) ::close(consoleFd_);
    consoleFd_ = -1;
}

namespace {

// Reads from the admin socket until `end` has arrived; false on an error or after 5 s.
bool consoleReadUntil(int fd, std::string& got, const std::string& end) {
    char buffer[4096];
    // The search covers everything received so far, so an end split over two reads is still found.
    // The five seconds count for each wait, not for the whole answer.
    while (got.find(end) == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        got.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

bool consoleWriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error result. Without it, writing to a Prosody
        // that has just died would raise SIGPIPE, which by default ends the server.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// One line of Lua run by the service's admin shell; true when it ran without an error.
std::string ProsodyRunner::guardCall() const {
    return "prosody.hosts[" + luaString(domain_) + "].modules.polis_guard.";
}

// Sends one line and waits for its answer under consoleMutex_, so answers cannot be mixed up
// between threads. A kept connection may belong to a service that has died; the second attempt
// then opens a new one. A line may have run although its answer was lost, so it must be one that
// can run twice, as the guard's calls can: they set a state rather than add to it.
bool ProsodyRunner::console(const std::string& lua) {
    std::lock_guard lock(consoleMutex_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (consoleFd_ < 0) {
            consoleFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            const std::string path = dir_ + "/prosody.sock";
            std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
            std::string opened;
            if (consoleFd_ < 0 ||
                ::connect(consoleFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
                !consoleWriteAll(consoleFd_,
                                 "<?xml version='1.0'?><stream:stream "
                                 "xmlns:stream='http://etherx.jabber.org/streams' "
                                 "xmlns='xmpp:prosody.im/admin' version='1.0'>") ||
                !consoleReadUntil(consoleFd_, opened, ">")) {
                if (consoleFd_ >= 0) ::close(consoleFd_);
                consoleFd_ = -1;
                continue;
            }
        }
        std::string answer;
        // The leading ">", escaped for the XML, tells Prosody's shell to run the rest as Lua
        // instead of reading it as one of its own commands.
        if (consoleWriteAll(consoleFd_,
                            "<repl-input>&gt;" + prosodyXmlEscaped(lua) + "</repl-input>") &&
            consoleReadUntil(consoleFd_, answer, "repl-result")) {
            // The whole result element: its end tag, or a self-closed start.
            const size_t at = answer.find("<repl-result");
            const size_t close = answer.find('>', at);
            if (close != std::string::npos && answer[close - 1] != '/')
                consoleReadUntil(consoleFd_, answer, "</repl-result>");
            // Both kinds of quotes are looked for, as XML allows either around an attribute. An
            // error answer is not tried again: the service was reached and refused the line.
            const bool ok = answer.find("type='error'") == std::string::npos &&
                            answer.find("type=\"error\"") == std::string::npos;
            if (!ok) log("the chat service refused a change: " + answer.substr(at));
            return ok;
        }
        ::close(consoleFd_);
        consoleFd_ = -1;
    }
    log("the chat service's admin socket does not answer; a room or mute change is lost");
    return false;
}

}  // namespace devserver::chat
