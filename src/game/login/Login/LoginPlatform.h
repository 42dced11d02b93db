// Platform logins (Facebook, Google+) and the binding of a guest account to one: the requests to
// the device and the handling of its answer, the channel page where the player picks the kind of
// account, the guest choice, the bind page with its reward, the portal's "bind" and BIND_REQ.
// Part of the module `login/Login`, whose load calls LoginPlatform_Load.
#pragma once

#include "game/names/LoginPlatform_Names.h"

#include <string>

// Pages and the tags other modules reach.
inline constexpr const char* kChannelSelectMainPage = "UI/channelSelectMain";
inline constexpr const char* kChannelSelectPage = "UI/channelSelect";
inline constexpr const char* kBindAccPage = "UI/bindAcc";

enum EUIChannelSelect {
    EUIChannelSelect_GoogleButton = 858,
    EUIChannelSelect_GoogleLabel = 859,
    EUIChannelSelect_FacebookButton = 239,
    EUIChannelSelect_FacebookLabel = 240,
    EUIChannelSelect_GuestButton = 241,
    EUIChannelSelect_GuestLabel = 242,
    EUIChannelSelect_Background = 339,  // a touch closes the page
};

enum EUIBindAcc {
    EUIBindAcc_BackPanel = 208,
    EUIBindAcc_BackButton = 30,  // inside the back panel
    EUIBindAcc_FacebookButton = 811,
    EUIBindAcc_OtherPlatformButton = 815,
    EUIBindAcc_WarnText = 807,
    EUIBindAcc_NameLabel = 99,
    EUIBindAcc_OtherPlatformLabel = 814,
    EUIBindAcc_RewardList = 108,
    EUIBindAcc_RowTemplate = 44,
    EUIBindAcc_RowIcon = 112,
    EUIBindAcc_RowName = 232,
    EUIBindAcc_RowAmount = 416,
};

// The waiting page's time-out while the device logs in.
inline constexpr double kPlatformLoginWaitSeconds = 15;

// The platform logins: the device command, then the link flag (true: the answer binds the
// current account). The answer arrives as "loginCB".
void Login_FBLogin(bool link);
void Login_GoogleLogin(bool link);
// The device's login answer when no binding is under way (in the Logo state only): the account
// from the device information into the local record, then the Download state.
void Login_CallBack();
// The device's login answer during a binding: "bind" at the portal, then BIND_REQ.
void Login_LinkAcc();
// The channel page.
void Login_ChannelMainSelect();
// The channel page's guest button: a saved guest account is kept, any other replaced by a new
// guest identity; then the Download state.
void Login_ChooseGuest();
// FB_LOGIN_SHOW_REWARD_ACK: the bind page with the answer's items.
void Login_FBLogShowRewardAck(const std::string& body);
// FB_LOGIN_REWARD_NTF: parsed; nothing follows.
void Login_FBLoginRewardNtf(const std::string& body);

// Registers the bind reward handlers and the names the device road calls.
void LoginPlatform_Load();
