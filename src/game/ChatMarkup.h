// The reader of the chat's rich-text markup: image pieces "ICON{file#w#h}", coloured runs
// "//<digit>text/" and plain text, with "\" escaping a markup character of a peer's text. The
// chat strip and the bubbles put what it reads into a rich-text widget.
#pragma once

#include "engine/Types.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class RichText;
}

// A sender's box takes 200 characters at most; a received body is shown at most
// kChatBodyMaxBytes long and in at most kChatMarkupMaxElements rich-text elements, so one
// hostile message (the chat service relays up to 256 KB) costs a reader no more than a normal one.
// Every element takes at least one character, so no message a box takes reaches the element
// bound. What is cut ends in kChatCutMark.
inline constexpr size_t kChatBodyMaxBytes = 1024;
inline constexpr int kChatMarkupMaxElements = 256;
inline constexpr std::string_view kChatCutMark = "...";

// The body as shown: cut on a character boundary to kChatBodyMaxBytes with the cut mark after it
// (the first cut of a run is logged), or the body itself.
std::string ChatMarkup_BoundBody(std::string_view body);

// Appends the markup's pieces to `rich` as elements tagged from `tagBase` up; text in `colour`
// (a coloured run in its own), pictures from plain files. Returns the next free tag. Peer text
// never forms a link: text elements are split so that no "<a href" survives in one. At most
// kChatMarkupMaxElements elements are appended; a markup with more ends in the cut mark.
int ChatMarkup_Push(engine::RichText& rich, std::string_view markup, int tagBase,
                    engine::Color3B colour, float fontSize);
// The colour of a coloured run's digit.
engine::Color3B ChatMarkup_RunColour(int digit);
