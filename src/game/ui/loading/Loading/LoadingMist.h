// Inside the module `ui/Loading`: what the page file and the cloud file share.
#pragma once

namespace game::loading {

// The cloud file's part of the module's load: its state back to the start. The cloud and city
// particles are kept globals and stay.
void mistModuleLoaded();

}  // namespace game::loading
