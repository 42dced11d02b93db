// Globals kept across reloads.
#include "script/KeptGlobals.h"

#include "script/Log.h"

namespace script {

KeptGlobals& KeptGlobals::instance() {
    static KeptGlobals globals;
    return globals;
}

// keep() calls this before it overwrites the old value, so the value of the former type is lost.
void KeptGlobals::reportTypeChange(std::string_view name) {
    log().error("kept global '{}' was asked for as another type; it starts again", name);
}

}  // namespace script
