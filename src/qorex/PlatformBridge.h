// The platform bridge: JSON command texts to the device layer, the device's information
// object, and the device's commands back to the layer. The device may call from any thread. Once
// the layer has set its command sink, each command goes straight into the layer's one locked
// queue, which the next frame takes whole; before that, commands wait here under one lock and
// are handed to the layer's Gamelogic_dealCmd on the frame thread. Headless, the device is a
// recorder.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace qorex {

class PlatformDevice {
  public:
    virtual ~PlatformDevice() = default;
    // One command from the game, a JSON object text with a "cmd" member.
    virtual void onCommand(const std::string& json) = 0;
    // The device information object, a JSON text; "" when the device has none.
    virtual std::string deviceInfo() const = 0;
};

// The headless device: keeps every command and answers the information set for it.
class RecordingDevice final : public PlatformDevice {
  public:
    void onCommand(const std::string& json) override;
    std::string deviceInfo() const override;

    void SetDeviceInfo(std::string json);
    std::vector<std::string> Commands() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
    std::string info_;
};

class PlatformBridge {
  public:
    static PlatformBridge* GetInstance();

    // To the device. The text is not logged: commands carry receipts and tokens.
    void sendJsonCmdToPlatForm(const std::string& json);
    std::string getJsonInfoFromPlatForm() const;

    // From the device, on any thread: queued for the next frame. At most kQueueLimit commands
    // wait; beyond that a command is dropped with a log line.
    static constexpr size_t kQueueLimit = 1024;
    void receiveFromDevice(std::string json);
    // On the frame thread: hands every queued command, in arrival order, to Gamelogic_dealCmd.
    void deliverQueued();

    // Where the layer takes the device's commands itself: a function that keeps a text for the
    // layer's next frame, safe to call from any thread. Once set, every command goes there at
    // once, on the device's thread (the commands queued here go first, in order), and nothing
    // waits here any more. The layer sets it when it loads; nullptr goes back to the queue here.
    using CommandSink = void (*)(std::string json);
    void SetCommandSink(CommandSink sink);

    // The device in use (not owned); nullptr puts the recorder back.
    void SetDevice(PlatformDevice* device) { device_ = device ? device : &recorder_; }
    RecordingDevice& Recorder() { return recorder_; }

    void reset();

  private:
    PlatformBridge() = default;
    RecordingDevice recorder_;
    PlatformDevice* device_ = &recorder_;
    mutable std::mutex queueMutex_;
    std::deque<std::string> queue_;
    CommandSink sink_ = nullptr;  // guarded by queueMutex_
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::DeviceCommand> Gamelogic_dealCmd{"Gamelogic_dealCmd"};
}  // namespace byname
