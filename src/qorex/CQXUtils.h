// Static helpers of the native core: the server clock, bit operations, UTF-8 cutting, the mark
// of commands that the core decodes itself, what the device reports of itself, and the map
// camera's screen geometry and moves.
#pragma once

#include "engine/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Node;
class Widget;
class ParticleSystem;
}  // namespace engine

namespace qorex {

// Platforms the core reports; the layer's platform constants mirror these values.
enum enPlatform { Platform_Other = 0, Platform_IOS = 1, Platform_ANDROID = 2 };

class CBaseActor;

class CQXUtils {
  public:
    // Milliseconds of server time: the client clock moved by the offset that the last time
    // notification set (none before it).
    static int64_t GetCurrentServerTime();
    // The client's own millisecond clock.
    static int64_t GetTimeInMilliseconds();

    // The player's switches for background music and sound effects (the engine's audio).
    static void SetMusicEnable(bool on);
    static bool IsMusicEnable();
    static void SetSoundEffectEnable(bool on);
    static bool IsSoundEffectEnable();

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
    // The device's frame in pixels (the visible view size until the device reports one).
    static engine::Size GetViewFrameSize();
    static void SetViewFrameSize(engine::Size pixels);
    // The text without its last UTF-8 character (the same character rule as above).
    static std::string BackupUtf8String(std::string_view text);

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
    // The device's language as a number counting from 0, in the order of the client's own
    // language table (0 English); a number outside the table is a language the client lacks.
    static int GetDeviceLanguage();
    static void SetDeviceLanguage(int number);

    // The middle of the screen, in screen points.
    static engine::Vec2 GetScreenCenterPos();
    // Where a point of the current map scene shows on the screen: the camera's centre shows at
    // the screen's middle. Before the camera is centred on a map position (no scene, no camera,
    // or a camera on a tile), map and screen points coincide.
    static engine::Vec2 GetScreenPosition(engine::Vec2 mapPosition);

    // A camera move of the current scene: after `seconds` the camera is centred on the map
    // position at that zoom, and then the layer function `callback` (no arguments) is called
    // by name. One move at a time: a new move, StopMapCameraMoving or a change of scene ends
    // the one under way, whose callback is then never called. Nothing without a scene.
    static void FocusDestinationToScreenCenter(engine::Vec2 mapPosition, float scale,
                                               double seconds, std::string_view callback);
    static void StopMapCameraMoving();
    struct CameraMove {
        engine::Vec2 destination;
        float scale = 1;
        double seconds = 0;
        std::string callback;
    };
    // The move under way, if any (headless, nothing is drawn).
    static std::optional<CameraMove> GetCameraMove();

    // City helpers (CQXUtilsCity.cpp): the level sign of a slot in the current scene.
    static engine::Node* GetBuildLvNode(int posId);
    // A particle effect from a particle file, looping or not (CParticleManager); nothing for a
    // file that cannot be had.
    static std::shared_ptr<engine::ParticleSystem> CreateParicleByName(std::string_view file,
                                                                       bool loop);

    // Writes the first `length` bytes of the text to a file of the writable folder, atomically
    // (qorex/LocalFiles.h); false when it could not.
    static bool WriteLocalFile(std::string_view text, size_t length, std::string_view relativeName);

    // The world map's view (CQXUtils_Map.cpp), over the current scene's camera model.
    static engine::Vec2 GetMapPosByTilePos(engine::Vec2 tile);
    static float GetCurrentLevelScale();  // 0 without a scene
    static float GetScreenWidth();
    static float GetScreenHeight();
    // The screen position of a node of the map (its world position taken as a map point).
    static engine::Vec2 GetNodeScreenPosition(const engine::Node* node);
    static bool CheckMapPosInScreen(engine::Vec2 mapPosition);
    static bool CheckTileInCurrentScreen(int x, int y, int margin);
    // The tile under the screen's middle; (0, 0) without a camera.
    static engine::Vec2 GetCurCenterTilePos();
    static void MoveCameraByOffset(float dx, float dy, double seconds, bool inertia,
                                   std::string_view callback);
    // The ring menu panel of the current scene while it is shown, else nullptr.
    static engine::Node* GetCurrentControlPanel();
    static int GetGIDFromTile(int x, int y);
    // A tile packed into one number (y * 1024 + x) and back.
    static int GetPosXByMisData(int misc) { return misc % 1024; }
    static int GetPosYByMisData(int misc) { return misc / 1024; }
    // A particle that plays once in the map; headless it is a node named after the file.
    static engine::Node* CreateParticlePlayOnceByName(std::string_view file);
    // Whether the core may ask the server for views as the camera moves.
    static void SetEnableSendWildMapViewRequest(bool on);
    static bool IsEnableSendWildMapViewRequest();
    // The loading's helpers (CoreLoading.cpp).
    // A cloud particle effect of the file on the screen's mist layer, looping or not; it is not
    // one of the particle manager's effects, so removing every effect leaves it. Nothing for a
    // file that is not a plain name.
    static std::shared_ptr<engine::Node> CreateMistParicleByName(std::string_view file, bool loop);
    // Adds the node to the current map scene on the map layer `zorder` (taken off its parent
    // first). Nothing without a scene.
    static void AddInMap(const std::shared_ptr<engine::Node>& node, int zorder);
    // Drops cached textures and data that nothing holds any more; headless, counts the calls.
    static void purgeCachedData();
    static int GetPurgeCount();
    // Stops every sound effect; music goes on.
    static void StopAllSound();
    // Moves the camera back from a focus zoom over `seconds`, then calls the layer function
    // `callback` by name (none for an empty name). Headless the camera move under way ends.
    static void FocusDesBack(double seconds, std::string_view callback);
    static int GetFocusBackCount();
    // A focus zoom (CQXUtilsFocus.cpp): the view zooms to `scale` over `seconds` so that what
    // shows at screen point `from` comes to screen point `destination`, then the layer function
    // `callback` is called by name (none for an empty name); `remember` keeps the view to go
    // back to. Headless nothing is drawn: the last request is kept until FocusDesBack.
    struct FocusByScale {
        engine::Vec2 destination, from;
        float scale = 1;
        double seconds = 0;
        bool remember = false;
    };
    static void FocusDesByScale(engine::Vec2 destination, engine::Vec2 from, float scale,
                                double seconds, std::string_view callback, bool remember);
    static std::optional<FocusByScale> GetFocusByScale();
    static int GetFocusByScaleCount();

    // Back to the values at start.
    // The scripted battles' camera and actors (CQXUtilsCinematic.cpp). A move that brings the map
    // point to the screen point (the centre: as FocusDestinationToScreenCenter, the zoom kept);
    // whether no move is under way; a shake started and stopped (nothing moves headless).
    static void FocusDestinationToPosition(engine::Vec2 mapPoint, engine::Vec2 screenPoint,
                                           double seconds, bool flag);
    static bool IsCameraMoveEnd();
    static void SetCameraShake(float first, float amplitude);
    static void StopCameraShake();
    // The amplitude of the shake under way; nothing while none.
    static std::optional<float> GetCameraShake();
    // Above 0 the client names the player itself (a device setting; 0 unless set).
    static int GetIntitleFlag();
    static void SetIntitleFlag(int flag);
    // True for no actor, one marked for removal and a dead army.
    static bool IsActorNotActived(const CBaseActor* actor);

    static void reset();
};

}  // namespace qorex
