// The translation pool (module `Norvath/TranslationPool`, loaded by the host): chat messages
// are queued as jobs, at most five requests start and at most five answers are applied per
// once-a-second run, on the frame thread. Emoji tags are taken out of the sent text behind a
// marker word and put back into the translation. A message has one job at a time; a request
// that has no answer after `kTranslateTimeoutMs` of client time finishes its message with its
// own text, so no bubble waits for ever.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/Registry.h"

namespace qorex {
class CChatMessage;
}

inline constexpr int kTranslationJobsPerRun = 5;
inline constexpr int kTranslationResultsPerRun = 5;
// The marker word that stands for an emoji tag in the sent text, with a space on each side.
inline constexpr std::string_view m_EMOJI_BEGIN_REPLACE = " 4zaq1 ";

// True when a job was queued for the message, or one is waiting or running for it already.
// Own, emoji-only and empty messages, and any message while the player's language has no
// service code, are finished at once with their own text (false).
bool TranslationPool_AddTranslationJob(int windowIndex, const std::string& jid,
                                       qorex::CChatMessage* msg, const std::string& txt);
// Sets the translation client up for the logged-in player: the portal token, the translation
// address of the chat service and the user id as the device id. Every request is preceded by it.
void TranslationPool_ConfigureClient();
// The once-a-second run: the start phase, the time-outs, then the finish phase.
void TranslationPool_Run();
void TranslationPool_ProcessFinishJob();
// Logout: waiting jobs dropped (their messages can be queued again), running requests
// forgotten (a late answer is dropped).
void TranslationPool_Clear();

// Jobs waiting and requests running (tests, benchmarks).
int TranslationPool_QueuedCount();
int TranslationPool_RunningCount();

// The text with each emoji tag replaced by the marker, and the tags in order.
std::string TranslationPool_EncodeEmoji(std::string_view text, std::vector<std::string>& tags);
// Each tag in order replaces the first remaining marker word; markers beyond the tags stay,
// tags beyond the markers are lost.
std::string TranslationPool_DecodeEmoji(std::string_view text,
                                        const std::vector<std::string>& tags);

// Reached by name.
namespace byname {
inline const script::Fn<bool(int, std::string, qorex::CChatMessage*, std::string)>
    TranslationPool_AddTranslationJob{"TranslationPool_AddTranslationJob"};
inline const script::Fn<void()> TranslationPool_Run{"TranslationPool_Run"};
inline const script::Fn<void()> TranslationPool_Clear{"TranslationPool_Clear"};
}  // namespace byname
