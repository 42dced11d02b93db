// End-time timers through the native timer manager.
#include "game/TimerManager/TimerManager.h"

#include "qorex/CQXBaseData.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimerManager.h"
#include "script/Module.h"

int64_t TimerManager_MakeID(int64_t type, int64_t subId) {
    return qorex::CQXUtils::BitLeft(type, 16) + subId;
}

int64_t TimerManager_SubID(int64_t timerId) {
    return qorex::CQXUtils::BitAnd(timerId, 65535);
}

void TimerManager_AddTimer(int64_t timerId, int64_t endTimeMs, std::string_view functionName) {
    qorex::CTimerManager* timers = qorex::CTimerManager::GetInstance();
    if (!timers) return;
    if (!functionName.empty() &&
        !script::Registry::instance().accepts<qorex::calls::TimerFired>(functionName, "a timer"))
        return;
    qorex::CQXBaseData* record = timers->GetTimerData(timerId);
    std::unique_ptr<qorex::CQXBaseData> fresh;
    if (!record) {
        fresh = qorex::CQXBaseData::create();
        record = fresh.get();
    }
    qorex::QXProperty* bag = record->GetSubParam();
    bag->SetInt64("ID", timerId);
    bag->SetInt64("EndTime", endTimeMs);
    if (!functionName.empty()) bag->SetChar("Func", functionName);
    // A record already held is changed in place, which moves its timer.
    if (fresh) timers->AddTimerData(std::move(fresh));
}

void TimerManager_AddTimer(int64_t timerId, int64_t endTimeMs,
                           const script::Fn<qorex::calls::TimerFired>& function) {
    TimerManager_AddTimer(timerId, endTimeMs, function.name());
}

namespace {
// Timers belong to the native manager, which outlives a reload; the module keeps no state.
script::ModuleRegistrar timerManagerModule({"TimerManager/TimerManager", {}, [] {}, nullptr});
}  // namespace
