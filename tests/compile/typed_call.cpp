// A call through a typed name converts its arguments as an ordinary call does; with
// POLIS_WRONG_ARGUMENT it passes an argument that does not convert, and must not compile.
#include "script/Registry.h"

#include <cstdint>
#include <string>

namespace byname {
inline const script::Fn<void(const std::string&, int)> Compile_OpenChat{"Compile_OpenChat"};
}  // namespace byname

void typedCallCompiles() {
    const std::string jid = "gateway|vyr|7";
    const int64_t icon = 3;
    byname::Compile_OpenChat(jid, icon);
    byname::Compile_OpenChat("gateway|vyr|8", 4);
#ifdef POLIS_WRONG_ARGUMENT
    byname::Compile_OpenChat(7, 4);
#endif
}
