// Light notices that ask for no answer: the marquee line that scrolls server news across the
// city and the world map, the handler of the server's shutdown notice that feeds it, and the
// toast tips that any page shows after an action.
#pragma once
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

// The marquee page and its widgets.
inline constexpr std::string_view kRunHorseLightPage = "UI/RunHorseLight";
inline constexpr std::string_view kRunHorseLightBackground = "BGLayout";
inline constexpr int kRunHorseLightLabelTag = 90;
// The most texts that wait for the marquee at one time; a text beyond them is dropped.
inline constexpr int m_runHorseLightMaxLen = 20;
// The marquee moves at a steady speed over its label's width plus the screen's.
inline constexpr double kRunHorseLightSpeed = 120;
inline constexpr double kRunHorseLightExtraDistance = 640;

// The tips page and its widgets.
inline constexpr std::string_view kTipsPage = "UI/UI_Tips";
inline constexpr int kTipsContainerTag = 999;
inline constexpr int kTipsTemplateTag = 111;
inline constexpr int kTipsLabelTag = 113;
inline constexpr double kTipsDefaultSeconds = 1.0;
inline constexpr double kTipsGrowSeconds = 0.2;

// ---------------------------------------------------------------------------------------------
// Marquee

// Queues a text for the marquee; dropped without a word while the queue is full.
void RunHorseLigth_Add(std::string_view text);
// One marquee step, about once a second from the frame tick: shows the oldest text when no text
// scrolls and the player is in the main city or on the world map.
void RunHorseLigth_Update();
// Opens the marquee page with one text and scrolls it once; it closes itself at the end.
void RunHorseLigth_Show(std::string_view text);
// The texts that wait, oldest first.
const std::deque<std::string>& g_runHorseLight_List();

// ---------------------------------------------------------------------------------------------
// Shutdown notice

// Handler of SHUT_DOWN_NTF: queues the notice's text on the marquee, localised when it is a key
// of the text table, as sent otherwise.
void ShutDownNtf(const std::string& body);

// ---------------------------------------------------------------------------------------------
// Tips

// Shows a toast in the middle of the screen: it grows in over 0.2 s, stays `seconds` and goes.
// A new tip replaces the one on screen at once. No text (not an empty one) shows nothing.
void TipsManager_ShowTips(std::optional<std::string_view> text,
                          double seconds = kTipsDefaultSeconds);

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> ShutDownNtf{"ShutDownNtf"};
}  // namespace byname
