// Static helpers of the native core: the server clock, bit operations, UTF-8 cutting, the mark
// of commands that the core decodes itself, and what the device reports of itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace qorex {

// Platforms the core reports; the layer's platform constants mirror these values.
enum enPlatform { Platform_Other = 0, Platform_IOS = 1, Platform_ANDROID = 2 };

class CQXUtils {
  public:
    // Milliseconds of server time: the client clock moved by the offset that the last time
    // notification set (none before it).
    static int64_t GetCurrentServerTime();
    // The client's own millisecond clock.
    static int64_t GetTimeInMilliseconds();

    // Bit `bit` (0 for the lowest) of `value`; a bit outside 0..63 is never set.
    static bool IsHasFlags(int64_t value, int bit);
    static int64_t BitAnd(int64_t a, int64_t b) { return a & b; }
    static int64_t BitOr(int64_t a, int64_t b) { return a | b; }
    // Shifts by 0..63 bits; any other count gives 0.
    static int64_t BitLeft(int64_t value, int bits);
    static int64_t BitRight(int64_t value, int bits);

    // The first `count` characters of a UTF-8 text (characters, not bytes). A byte that starts
    // no valid sequence counts as one character, so a cut never splits a sequence.
    static std::string GetUtf8String(std::string_view text, int count);
    static int GetUtf8Length(std::string_view text);

    // A descendant of `root` (never `root` itself) by tag or name, breadth-first; nothing for a
    // missing root or widget.
    static engine::Node* GetUIChildByTag(const engine::Node* root, int tag);
    static engine::Node* GetUIChildByName(const engine::Node* root, std::string_view name);

    // Marks a command whose packets the core decodes itself (the map view); a marked command
    // reaches no registered handler.
    static void SetSecialProcessPacketValue(int command, bool on);
    static bool IsSecialProcessPacket(int command);

    static int GetPlatform();
    static void SetPlatform(int platform);
    static bool IsDebugVersion();
    static void SetDebugVersion(bool debug);
    static const std::string& GetVersionCode();
    static void SetVersionCode(std::string_view code);

    // Back to the values at start.
    static void reset();
};

}  // namespace qorex
