// The module `login/LoginAccount`: login defaults, portal settings and table, portal choice,
// login selection and the portal transport.
#include "game/login/LoginAccount.h"

#include "game/GameRecord.h"
#include "qorex/CHttpClient.h"
#include "qorex/CQXUtils.h"
#include "qorex/LocalFiles.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Device language numbers (the client's language table from 0) that are Chinese.
constexpr int kDeviceLanguageCn = 4;
constexpr int kDeviceLanguageZh = 5;

// Login_SelectHttpByLocal and Login_PortalRequest work on this one state. loadLoginAccount resets
// it first, so a reload drops the chosen portal, the region and the selected server and user along
// with the settings.
struct LoginAccountState {
    PortalSettings settings;
    // Working copy of settings.portals: the choice raises priorities in these rows, while the rows
    // in `settings` stay as they were applied.
    std::vector<PortalRow> table;
    CurrentPortal current;
    std::string region = "cn";
    bool useSrcServerIP = false;
    // 0 means no server was selected; the portal choice then takes GetServerID() instead.
    int selectServerID = 0;
    int64_t selectUserID = 0;
    int key1 = 0;
    int key2 = 0;
    bool newbie = false;
};

// Built on the first call and never deleted, so it can be used whatever the order in which static
// objects are built and destroyed.
script::ModuleState<LoginAccountState>& loginAccountState() {
    static auto* s = new script::ModuleState<LoginAccountState>();
    return *s;
}

// Held in KeptGlobals and not in LoginAccountState, because loadLoginAccount resets that state
// before it reads this path.
std::string& defaultsFile() {
    return script::KeptGlobals::instance().keep<std::string>("s_portalSettingsFile",
                                                             "assets/settings/PortalSettings.json");
}

std::string& overrideUrl() {
    return script::KeptGlobals::instance().keep<std::string>("s_portalOverrideUrl");
}

// The file beside the local record, read over the defaults.
std::string localSettingsFile();

// Gives the default and the release address the same value, so under an override
// Login_GetLoginLocal answers "GP" and the portal choice goes on to the table. Server id, timeouts
// and each row's iso stay as the files set them.
void applyOverride(PortalSettings& s) {
    const std::string& url = overrideUrl();
    if (url.empty()) return;
    s.defaultUrl = url;
    s.releaseUrl = url;
    for (PortalRow& row : s.portals) row.url = url;
}

// The order decides who wins: each step writes over the one before. With serverId 3 in the
// defaults file and only a defaultUrl in the local one, the result has the local address and still
// serverId 3. The reset must come first, since PortalSettings_Apply writes into the state.
void loadLoginAccount() {
    loginAccountState().reset();
    PortalSettings settings;
    PortalSettings_ReadFile(defaultsFile(), settings);
    const std::string local = localSettingsFile();
    if (!local.empty()) PortalSettings_ReadFile(local, settings);
    applyOverride(settings);
    PortalSettings_Apply(std::move(settings));
    script::Registry& r = script::Registry::instance();
    r.define(byname::Login_SelectHttpByLocal, Login_SelectHttpByLocal);
    r.define(byname::Login_GetLoginLocal, Login_GetLoginLocal);
    r.define(byname::GetSelectServerID, GetSelectServerID);
    r.define(byname::Login_PortalRequest, Login_PortalRequest);
}

script::ModuleRegistrar loginAccountModule({"login/LoginAccount", {}, loadLoginAccount, nullptr});

}  // namespace

// `current` is left alone, so requests keep going to the old address until Login_SelectHttpByLocal
// runs again.
void PortalSettings_Apply(PortalSettings settings) {
    LoginAccountState& st = *loginAccountState();
    st.settings = std::move(settings);
    for (PortalRow& row : st.settings.portals) {
        if (row.url.empty()) row.url = st.settings.defaultUrl;
    }
    // Copied only after the empty addresses are filled in, so that the choice can use row.url as
    // it stands.
    st.table = st.settings.portals;
    qorex::CHttpClient::GetInstance()->SetTimeouts(st.settings.connectTimeoutMs,
                                                   st.settings.totalTimeoutMs);
}

void PortalSettings_SetDefaultsFile(const std::string& path) {
    defaultsFile() = path;
}

// Members are taken one at a time, and one that is missing or of the wrong type leaves the value
// in `into`. That is what lets loadLoginAccount lay several files over each other.
bool PortalSettings_ReadFile(const std::string& path, PortalSettings& into) {
    std::ifstream in(path);
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: bad text gives a discarded value, which the next
    // test catches.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        script::log().warn("portal settings {}: not a JSON object, ignored", path);
        return false;
    }
    auto str = [&](const char* key, std::string& out) {
        if (auto it = doc.find(key); it != doc.end() && it->is_string()) out = *it;
    };
    // Negative and non-integer numbers are passed over. The target's own type (int, long or
    // int64_t) picks the conversion.
    auto num = [&](const char* key, auto& out) {
        if (auto it = doc.find(key); it != doc.end() && it->is_number_integer() && *it >= 0) {
            out = it->get<std::decay_t<decltype(out)>>();
        }
    };
    str("defaultUrl", into.defaultUrl);
    str("releaseUrl", into.releaseUrl);
    num("serverId", into.serverId);
    num("connectTimeoutMs", into.connectTimeoutMs);
    num("totalTimeoutMs", into.totalTimeoutMs);
    num("loginAnswerTimeoutMs", into.loginAnswerTimeoutMs);
    if (auto it = doc.find("portals"); it != doc.end() && it->is_array()) {
        // The list is replaced as a whole, not merged: three default rows and one local row leave
        // one row, and an empty array leaves none.
        into.portals.clear();
        for (const auto& r : *it) {
            if (!r.is_object()) continue;
            // The priority is not read from the file, so each row starts at 1. A missing url stays
            // empty here and gets the default address in PortalSettings_Apply.
            PortalRow row;
            row.url = r.value("url", "");
            row.serverID = r.value("serverID", 0);
            row.iso = r.value("iso", "");
            into.portals.push_back(std::move(row));
        }
    }
    return true;
}

// Only stores the address; it reaches the settings when loadLoginAccount next calls applyOverride.
void PortalSettings_OverrideUrl(const std::string& url) {
    overrideUrl() = url;
}

const PortalSettings& PortalSettings_Get() {
    return loginAccountState()->settings;
}

const std::string& m_httpUrl() {
    return loginAccountState()->settings.defaultUrl;
}
const std::string& m_GPUrl() {
    return loginAccountState()->settings.releaseUrl;
}
int m_ServerID() {
    return loginAccountState()->settings.serverId;
}
std::vector<PortalRow>& s_httpUrlTable() {
    return loginAccountState()->table;
}
CurrentPortal& m_curUseHttpData() {
    return loginAccountState()->current;
}
std::string& s_Current_Local() {
    return loginAccountState()->region;
}
bool& m_bUseSrcServerIP() {
    return loginAccountState()->useSrcServerIP;
}
int& m_Key1() {
    return loginAccountState()->key1;
}
int& m_Key2() {
    return loginAccountState()->key2;
}
bool& m_isNewBie() {
    return loginAccountState()->newbie;
}

// Walks the table in rounds. A row is eligible while its priority is not above the current one,
// and being chosen raises it by one. With rows cn, en, global and region "cn", successive calls
// give row 1, row 3, the default address, then row 1 again.
void Login_SelectHttpByLocal() {
    LoginAccountState& st = *loginAccountState();
    CurrentPortal& cur = st.current;
    // Set before the tests below, so the default address stands on each path that chooses no row.
    cur.httpUrl = m_httpUrl();
    cur.serverID = m_ServerID();
    if (m_GPUrl() != m_httpUrl()) return;  // a test build: always the default address
    if (st.table.empty()) return;
    for (size_t i = 0; i < st.table.size(); ++i) {
        PortalRow& row = st.table[i];
        if (row.priority > cur.priority) continue;
        if (row.iso != st.region && row.iso != "global") continue;
        if (row.iso == "global") st.useSrcServerIP = true;
        cur.httpUrl = row.url;
        cur.serverID = st.selectServerID > 0 ? st.selectServerID : GetServerID();
        ++row.priority;
        // Stored 1-based because 0 means that no row was chosen; Login_ResetHttpPriority subtracts
        // the 1 again.
        cur.usedUrlTableIndex = static_cast<int>(i) + 1;
        return;
    }
    // No row was eligible in this round. Raising the level lets the used rows in again at the next
    // call, while this call stays on the default address.
    ++cur.priority;
}

// Without bClearAll only the row chosen last becomes eligible again. If rows 1 and 3 were used in
// turn, row 3 goes back to 1 and row 1 stays at 2, so the next choice is row 3 once more.
void Login_ResetHttpPriority(bool bClearAll) {
    LoginAccountState& st = *loginAccountState();
    st.current.priority = 1;
    if (bClearAll) {
        for (PortalRow& row : st.table) row.priority = 1;
        return;
    }
    const int used = st.current.usedUrlTableIndex;
    // Rejects 0 and also an index left over from a longer table, since PortalSettings_Apply
    // replaces the table but not the index.
    if (used >= 1 && used <= static_cast<int>(st.table.size())) {
        st.table[static_cast<size_t>(used - 1)].priority = 1;
    }
}

std::string Login_GetLoginLocal() {
    // Empty addresses count as "Test" here, although two empty ones would pass the equality test
    // in Login_SelectHttpByLocal.
    if (m_GPUrl().empty() || m_httpUrl().empty() || m_GPUrl() != m_httpUrl()) return "Test";
    return "GP";
}

void Login_SetRegionFromDevice() {
    const int lang = qorex::CQXUtils::GetDeviceLanguage();
    loginAccountState()->region =
        (lang == kDeviceLanguageCn || lang == kDeviceLanguageZh) ? "cn" : "en";
}

int GetSelectServerID() {
    return loginAccountState()->selectServerID;
}
void SetSelectServerID(int serverID) {
    loginAccountState()->selectServerID = serverID;
}
int64_t GetSelectUserID() {
    return loginAccountState()->selectUserID;
}
void SetSelectUserID(int64_t userID) {
    loginAccountState()->selectUserID = userID;
}

bool Login_PortalRequest(const std::string& service, const qorex::Cjson& body,
                         PortalCallback callback) {
    // Plain joining, so the base address must end in "/". The address is fixed now; a later portal
    // choice does not move a request already made.
    const std::string url = loginAccountState()->current.httpUrl + service;
    script::log().info("portal: \"{}\" request", service);
    return qorex::CHttpClient::GetInstance()->Post(
        url, body.toString(),
        [service, callback = std::move(callback)](const qorex::HttpResult& result) {
            PortalAnswer answer;
            // An empty body counts as no answer, and the callback then gets the transport's error.
            if (result.answered && !result.body.empty()) {
                answer.answered = true;
                answer.statusText = result.statusText;
                answer.json = qorex::Cjson::Create(result.body);
                // JSON that is not an object is dropped while `answered` stays true, so a callback
                // must test `json` as well before reading it.
                if (answer.json && !answer.json->IsObject()) answer.json.reset();
            } else {
                answer.error = result.error;
            }
            script::log().info("portal: \"{}\" {}", service,
                               answer.answered ? "answered " + answer.statusText : "no answer");
            callback(answer);
        });
}

namespace {
std::string localSettingsFile() {
    return qorex::GetWritablePath() + "/PortalSettings.json";
}
}  // namespace
