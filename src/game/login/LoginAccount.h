// The module `login/LoginAccount`: the login defaults (portal base addresses, server id, the
// portal table, session keys, newbie flag), the portal choice by region and priority, the login
// selection, and the transport every portal request shares. The addresses are settings: a
// defaults file in the assets, a "PortalSettings.json" beside the local record, and the host's
// command-line overrides, in that order.
#pragma once

#include "game/names/LoginAccount_Names.h"

#include <cstdint>
#include <optional>
#include <vector>

// One row of the portal table.
struct PortalRow {
    std::string url;  // whole base address ending in "/"
    int serverID = 0;
    std::string iso;  // "cn", "en" or "global"
    int priority = 1;
};

// The portal settings. `defaultUrl` is m_httpUrl, `releaseUrl` m_GPUrl; a row whose url is
// empty takes the default address.
struct PortalSettings {
    std::string defaultUrl;
    std::string releaseUrl;
    int serverId = 0;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    int64_t loginAnswerTimeoutMs = 30000;  // LOGIN_REQ without its last answer after this
    std::vector<PortalRow> portals;
};

// Where the defaults file lives (the host's assets); read when the module loads.
void PortalSettings_SetDefaultsFile(const std::string& path);
// Reads a settings file over `into`: members it has replace those in `into`. False (logged) for
// a file that exists and does not parse; an absent file changes nothing.
bool PortalSettings_ReadFile(const std::string& path, PortalSettings& into);
// The host's override (`--portal URL`): default, release and every row's address; kept across
// reloads and applied over the files at every load.
void PortalSettings_OverrideUrl(const std::string& url);
// Puts `settings` in force now (the table is built again with fresh priorities).
void PortalSettings_Apply(PortalSettings settings);
// The settings in force (as read at the module's last load, with the override).
const PortalSettings& PortalSettings_Get();

// The current portal.
struct CurrentPortal {
    std::string httpUrl;
    int serverID = 0;
    int priority = 1;
    int usedUrlTableIndex = 0;  // 1-based row chosen last, 0 for none
};

// Login defaults.
const std::string& m_httpUrl();
const std::string& m_GPUrl();
int m_ServerID();
std::vector<PortalRow>& s_httpUrlTable();
CurrentPortal& m_curUseHttpData();
std::string& s_Current_Local();
bool& m_bUseSrcServerIP();
int& m_Key1();
int& m_Key2();
bool& m_isNewBie();

// The portal choice (algorithm of the portal table) and the priority resets.
void Login_SelectHttpByLocal();
void Login_ResetHttpPriority(bool bClearAll = false);
// "GP" for a release build (the release address is the default address), "Test" otherwise.
std::string Login_GetLoginLocal();
// Sets the region from the device language: "cn" for Chinese, "en" otherwise.
void Login_SetRegionFromDevice();

// The login selection.
int GetSelectServerID();
void SetSelectServerID(int serverID);
int64_t GetSelectUserID();
void SetSelectUserID(int64_t userID);

// POSTs `body` to the current portal's address followed by `service`; the callback runs on the
// frame thread. False when the request could not be made (nothing will be called).
bool Login_PortalRequest(const std::string& service, const qorex::Cjson& body,
                         PortalCallback callback);
