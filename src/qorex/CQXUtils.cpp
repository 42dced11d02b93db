// Static helpers of the native core.
#include "qorex/CQXUtils.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Lookup.h"
#include "qorex/CGameLogic.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/CoreReset.h"
#include "qorex/HostCalls.h"
#include "qorex/SoundSettings.h"
#include "script/Clock.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <optional>

namespace qorex {
namespace {

// The initial values here are also what CQXUtils::reset goes back to, as it assigns a fresh object
// over the old one.
struct DeviceFacts {
    int platform = Platform_Other;
    bool debug = false;
    std::string versionCode = "1";
    int language = 0;
};

DeviceFacts& facts() {
    static DeviceFacts f;
    return f;
}

// Both fields are set and cleared together: a move under way has its scheduled end, and schedule 0
// means that nothing is pending.
struct CameraState {
    std::optional<CQXUtils::CameraMove> move;
    engine::ScheduleId schedule = 0;
};

CameraState& camera() {
    static CameraState c;
    return c;
}

// Length of the UTF-8 sequence that starts at text[i], or 1 for a byte that starts none.
size_t sequenceLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t n = 1;
    // C0 and C1 are left out because in UTF-8 they could only begin overlong forms; likewise
    // nothing above F4 starts a sequence, as it would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
    } else {
        return 1;
    }
    // A sequence cut off by the end of the text is counted byte by byte: a text ending in E2 82
    // yields two characters there, and no read goes past the end.
    if (i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k) {
        // Continuation bytes have 10 as their top two bits. Returning 1 here makes the scan resume
        // at the very next byte, so a valid character after a broken lead is still found.
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

}  // namespace

int64_t CQXUtils::GetCurrentServerTime() {
    return CGameLogic::GetInstance()->GetCurrentServerTime();
}

int64_t CQXUtils::GetTimeInMilliseconds() {
    return script::clock().nowMs();
}

// The native setting holds the switches; the engine's audio follows it.
void CQXUtils::SetMusicEnable(bool on) {
    CSoundSettings::GetInstance()->SetMusicEnable(on);
    engine::Audio::instance().setMusicEnabled(on);
}
bool CQXUtils::IsMusicEnable() {
    return CSoundSettings::GetInstance()->IsMusicEnable();
}
void CQXUtils::SetSoundEffectEnable(bool on) {
    CSoundSettings::GetInstance()->SetSoundEffectEnable(on);
    engine::Audio::instance().setEffectsEnabled(on);
}
bool CQXUtils::IsSoundEffectEnable() {
    return CSoundSettings::GetInstance()->IsSoundEffectEnable();
}

bool CQXUtils::IsHasFlags(int64_t value, int bit) {
    // Shifting a 64-bit value by a negative count or by 64 and more is undefined in C++, so such
    // bits are answered before the shift.
    if (bit < 0 || bit > 63) return false;
    return ((static_cast<uint64_t>(value) >> bit) & 1u) != 0;
}

int64_t CQXUtils::BitLeft(int64_t value, int bits) {
    if (bits < 0 || bits > 63) return 0;
    // Shifted as unsigned so that bits may move into or past the sign bit without signed overflow.
    return static_cast<int64_t>(static_cast<uint64_t>(value) << bits);
}

int64_t CQXUtils::BitRight(int64_t value, int bits) {
    if (bits < 0 || bits > 63) return 0;
    // A logical shift: zeros come in from the left even for a negative value, so -1 shifted by 60
    // gives 15, not -1.
    return static_cast<int64_t>(static_cast<uint64_t>(value) >> bits);
}

std::string CQXUtils::GetUtf8String(std::string_view text, int count) {
    if (count <= 0) return {};
    size_t i = 0;
    // Steps over whole sequences until the count or the text runs out. For "aéb" and a count of 2,
    // i goes 0, 1, 3 and the first three bytes are returned; a count beyond the length returns the
    // whole text.
    for (int taken = 0; taken < count && i < text.size(); ++taken) i += sequenceLength(text, i);
    return std::string(text.substr(0, i));
}

engine::Node* CQXUtils::GetUIChildByTag(const engine::Node* root, int tag) {
    return engine::findByTag(root, tag);
}

engine::Node* CQXUtils::GetUIChildByName(const engine::Node* root, std::string_view name) {
    return engine::findByName(root, name);
}

int CQXUtils::GetUtf8Length(std::string_view text) {
    int n = 0;
    // Takes the same steps as GetUtf8String, so cutting a text at its own length gives it back
    // whole.
    for (size_t i = 0; i < text.size(); ++n) i += sequenceLength(text, i);
    return n;
}

namespace {
std::optional<engine::Size> g_viewFrameSize;
CoreResetRegistrar viewFrameReset([] { g_viewFrameSize.reset(); });
}  // namespace

engine::Size CQXUtils::GetViewFrameSize() {
    // Until a size is set the director is asked on each call, so the fallback follows a change of
    // the visible size.
    return g_viewFrameSize.value_or(engine::Director::instance().getVisibleSize());
}

void CQXUtils::SetViewFrameSize(engine::Size pixels) {
    g_viewFrameSize = pixels;
}

std::string CQXUtils::BackupUtf8String(std::string_view text) {
    size_t last = 0;
    // `last` trails i by one character: for "aé" it ends at 1, where the two-byte character
    // starts, and "a" remains. An empty text or a single character gives an empty text.
    for (size_t i = 0; i < text.size(); i += sequenceLength(text, i)) last = i;
    return std::string(text.substr(0, last));
}

void CQXUtils::SetSecialProcessPacketValue(int command, bool on) {
    ClientSinkCallbackMgr::GetInstance()->SetSpecialProcess(command, on);
}

bool CQXUtils::IsSecialProcessPacket(int command) {
    return ClientSinkCallbackMgr::GetInstance()->IsSpecialProcess(command);
}

int CQXUtils::GetPlatform() {
    return facts().platform;
}
void CQXUtils::SetPlatform(int platform) {
    facts().platform = platform;
}
bool CQXUtils::IsDebugVersion() {
    return facts().debug;
}
void CQXUtils::SetDebugVersion(bool debug) {
    facts().debug = debug;
}
const std::string& CQXUtils::GetVersionCode() {
    return facts().versionCode;
}
void CQXUtils::SetVersionCode(std::string_view code) {
    facts().versionCode = std::string(code);
}

int CQXUtils::GetDeviceLanguage() {
    return facts().language;
}
void CQXUtils::SetDeviceLanguage(int number) {
    facts().language = number;
}

engine::Vec2 CQXUtils::GetScreenCenterPos() {
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    // The origin is added because the visible area need not start at (0, 0): origin (0, 20) with
    // size 100 x 200 gives (50, 120).
    return {origin.x + screen.width / 2, origin.y + screen.height / 2};
}

engine::Vec2 CQXUtils::GetScreenPosition(engine::Vec2 mapPosition) {
    const CGameMapLevel* level = CGameLogic::GetInstance()->GetCurGameMapLevel();
    return level ? level->MapToScreen(mapPosition) : mapPosition;
}

void CQXUtils::FocusDestinationToScreenCenter(engine::Vec2 mapPosition, float scale, double seconds,
                                              std::string_view callback) {
    // Done before the scene is checked, so even a call without a scene ends the move under way,
    // and two moves never have their ends scheduled at once.
    StopMapCameraMoving();
    if (!CGameLogic::GetInstance()->GetCurGameMapLevel()) return;
    CameraState& c = camera();
    c.move = CameraMove{mapPosition, scale, seconds, std::string(callback)};
    c.schedule = engine::Director::instance().getScheduler().schedule(
        [](double) {
            CameraState& state = camera();
            // The move is taken out and the state cleared before the callback runs, because the
            // callback may start the next move; clearing afterwards would wipe that one.
            const std::optional<CameraMove> done = std::move(state.move);
            // Needed although the move was just taken: a moved-from optional still holds a value,
            // and GetCameraMove would go on reporting a move.
            state.move.reset();
            state.schedule = 0;
            // Fetched anew because the level seen when the move began may be gone by now; without
            // one the move ends with no callback.
            CGameMapLevel* level = CGameLogic::GetInstance()->GetCurGameMapLevel();
            if (!done || !level) return;
            level->SetToCamera(done->destination, false);
            // A scale of 0 or less leaves the zoom as it is.
            if (done->scale > 0) level->SetLevelScale(done->scale);
            if (done->callback.empty()) return;
            // The end function came as a text with the move: called by that name.
            if (auto failure = FailureOf(
                    [&] { script::Registry::instance().call<calls::Plain>(done->callback); })) {
                script::log().error("camera move end {} failed: {}", done->callback, *failure);
            }
        },
        seconds > 0 ? seconds : 0, 0);
}

void CQXUtils::StopMapCameraMoving() {
    CameraState& c = camera();
    // Without this the old end would still fire and act on whatever move is stored by then.
    if (c.schedule != 0) engine::Director::instance().getScheduler().unschedule(c.schedule);
    c = CameraState{};
}

std::optional<CQXUtils::CameraMove> CQXUtils::GetCameraMove() {
    return camera().move;
}

void CQXUtils::reset() {
    facts() = DeviceFacts{};
    // Cancels the scheduled end as well, so no callback from before the reset runs after it.
    StopMapCameraMoving();
    SetEnableSendWildMapViewRequest(false);
}

}  // namespace qorex

namespace qorex {
namespace {
// The switches are the host's: a fresh core starts with both on.
CoreResetRegistrar soundSwitchesWithCore([] {
    engine::Audio::instance().setMusicEnabled(true);
    engine::Audio::instance().setEffectsEnabled(true);
});
}  // namespace
}  // namespace qorex
