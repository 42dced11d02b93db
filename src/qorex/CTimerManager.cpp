// The native timer manager.
#include "qorex/CTimerManager.h"

#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <string>

namespace qorex {

CTimerManager* CTimerManager::GetInstance() {
    static CTimerManager manager;
    return &manager;
}

void CTimerManager::AddTimerData(std::unique_ptr<CQXBaseData> record) {
    if (!record) return;
    const int64_t id = record->GetSubParam()->GetInt64("ID");
    if (auto it = timers_.find(id); it != timers_.end()) drop(it);
    auto timer = std::make_unique<Timer>();
    timer->id = id;
    timer->end = record->GetSubParam()->GetInt64("EndTime");
    timer->seq = nextSeq_++;
    Timer* raw = timer.get();
    record->GetSubParam()->SetObserver([this, raw](std::string_view key) { onChanged(raw, key); });
    timer->record = std::move(record);
    queue_.emplace(raw->end, raw->seq, raw->id);
    timers_.emplace(id, std::move(timer));
}

void CTimerManager::onChanged(Timer* timer, std::string_view key) {
    const QXProperty* bag = timer->record->GetSubParam();
    if (key == "EndTime") {
        const int64_t end = bag->GetInt64("EndTime");
        if (end == timer->end) return;
        queue_.erase({timer->end, timer->seq, timer->id});
        timer->end = end;
        queue_.emplace(timer->end, timer->seq, timer->id);
    } else if (key == "ID") {
        const int64_t id = bag->GetInt64("ID");
        if (id == timer->id) return;
        auto self = timers_.find(timer->id);
        std::unique_ptr<Timer> owned = std::move(self->second);
        timers_.erase(self);
        queue_.erase({timer->end, timer->seq, timer->id});
        // The record now names another timer's id: it takes that timer's place.
        if (auto other = timers_.find(id); other != timers_.end()) drop(other);
        timer->id = id;
        queue_.emplace(timer->end, timer->seq, timer->id);
        timers_.emplace(id, std::move(owned));
    }
}

void CTimerManager::drop(std::unordered_map<int64_t, std::unique_ptr<Timer>>::iterator it) {
    Timer* t = it->second.get();
    queue_.erase({t->end, t->seq, t->id});
    t->record->GetSubParam()->SetObserver(nullptr);
    timers_.erase(it);
}

CQXBaseData* CTimerManager::GetTimerData(int64_t id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? nullptr : it->second->record.get();
}

void CTimerManager::RemoveTimerData(int64_t id) {
    if (auto it = timers_.find(id); it != timers_.end()) drop(it);
}

std::optional<int64_t> CTimerManager::NextEndTime() const {
    if (queue_.empty()) return std::nullopt;
    return std::get<0>(*queue_.begin());
}

void CTimerManager::Update(int64_t nowMs) {
    const uint64_t waitingBefore = nextSeq_;
    for (;;) {
        // The earliest due timer that was waiting when the call began; timers added by the
        // functions fired here are passed over until the next call.
        auto next = queue_.begin();
        while (next != queue_.end() && std::get<0>(*next) <= nowMs &&
               std::get<1>(*next) >= waitingBefore) {
            ++next;
        }
        if (next == queue_.end() || std::get<0>(*next) > nowMs) return;
        const int64_t id = std::get<2>(*next);
        auto it = timers_.find(id);
        const std::string func = it->second->record->GetSubParam()->GetChar("Func");
        drop(it);  // before the call, so the function may add a timer of the same id
        if (func.empty()) {
            script::log().warn("timer {} ended without a function to call", id);
            continue;
        }
        // The function is named by the timer's record, checked when the timer was set.
        if (auto failure = FailureOf([&] { script::FuncName(func).call<calls::TimerFired>(id); })) {
            script::log().error("timer function {} failed: {}", func, *failure);
        }
    }
}

void CTimerManager::reset() {
    for (auto& [id, timer] : timers_) timer->record->GetSubParam()->SetObserver(nullptr);
    timers_.clear();
    queue_.clear();
    nextSeq_ = 0;
}

}  // namespace qorex
