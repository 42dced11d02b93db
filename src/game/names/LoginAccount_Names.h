// The names by which floors below the module `login/LoginAccount` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include "qorex/Cjson.h"
#include "script/Registry.h"

// What a portal request gives its caller: nothing when the portal gave no answer (or an empty
// one); otherwise the status text and the parsed answer (nullptr when it does not parse).
struct PortalAnswer {
    bool answered = false;
    std::string statusText;
    std::unique_ptr<qorex::Cjson> json;
    std::string error;  // why there is no answer, when there is none
};
using PortalCallback = std::function<void(const PortalAnswer&)>;

namespace byname {
inline const script::Fn<void()> Login_SelectHttpByLocal{"Login_SelectHttpByLocal"};
inline const script::Fn<std::string()> Login_GetLoginLocal{"Login_GetLoginLocal"};
inline const script::Fn<int()> GetSelectServerID{"GetSelectServerID"};
inline const script::Fn<bool(const std::string&, const qorex::Cjson&, PortalCallback)>
    Login_PortalRequest{"Login_PortalRequest"};
}  // namespace byname
