// The platform bridge.
#include "qorex/PlatformBridge.h"

#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

namespace qorex {

void RecordingDevice::onCommand(const std::string& json) {
    std::lock_guard lock(mutex_);
    commands_.push_back(json);
}

std::string RecordingDevice::deviceInfo() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void RecordingDevice::SetDeviceInfo(std::string json) {
    std::lock_guard lock(mutex_);
    info_ = std::move(json);
}

std::vector<std::string> RecordingDevice::Commands() const {
    std::lock_guard lock(mutex_);
    // The caller gets a copy made under the lock, so it can walk the list while the device goes on
    // recording.
    return commands_;
}

void RecordingDevice::Clear() {
    std::lock_guard lock(mutex_);
    commands_.clear();
    info_.clear();
}

PlatformBridge* PlatformBridge::GetInstance() {
    static PlatformBridge bridge;
    return &bridge;
}

void PlatformBridge::sendJsonCmdToPlatForm(const std::string& json) {
    device_->onCommand(json);
}

std::string PlatformBridge::getJsonInfoFromPlatForm() const {
    return device_->deviceInfo();
}

void PlatformBridge::receiveFromDevice(std::string json) {
    std::lock_guard lock(queueMutex_);
    if (sink_) {
        // The sink runs with queueMutex_ held, so it must not call back into receiveFromDevice or
        // SetCommandSink: the mutex is not recursive.
        sink_(std::move(json));
        return;
    }
    // With 1024 commands waiting, the new one is dropped and the older ones keep their places.
    if (queue_.size() >= kQueueLimit) {
        script::log().warn("device command dropped: {} wait already", queue_.size());
        return;
    }
    queue_.push_back(std::move(json));
}

void PlatformBridge::deliverQueued() {
    std::deque<std::string> taken;
    {
        std::lock_guard lock(queueMutex_);
        if (queue_.empty()) return;
        // Swapped out under the lock and run without it, so a handler may cause new commands to be
        // queued; those wait for the next call.
        taken.swap(queue_);
    }
    for (const std::string& json : taken) {
        // A failure is logged for its own command only; the rest of the batch still runs.
        if (auto failure = FailureOf([&] { byname::Gamelogic_dealCmd(json); })) {
            script::log().error("device command failed in the layer: {}", *failure);
        }
    }
}

void PlatformBridge::SetCommandSink(CommandSink sink) {
    std::lock_guard lock(queueMutex_);
    sink_ = sink;
    if (!sink_) return;
    // Handed over under the same lock that receiveFromDevice takes, so no new command overtakes
    // the waiting ones.
    for (std::string& json : queue_) sink_(std::move(json));
    queue_.clear();
}

void PlatformBridge::reset() {
    recorder_.Clear();
    device_ = &recorder_;
    std::lock_guard lock(queueMutex_);
    queue_.clear();
    sink_ = nullptr;
}

}  // namespace qorex
