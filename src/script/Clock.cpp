// The client's millisecond clock.
#include "script/Clock.h"

#include <chrono>

namespace script {
namespace {

class WallClock final : public Clock {
  public:
    int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

WallClock g_wall;
// Never null, since setClock turns nullptr into &g_wall; clock() therefore dereferences it
// unchecked. An installed clock must outlive its time here, as nothing owns it.
Clock* g_current = &g_wall;

}  // namespace

Clock& clock() {
    return *g_current;
}
void setClock(Clock* c) {
    g_current = c ? c : &g_wall;
}

}  // namespace script
