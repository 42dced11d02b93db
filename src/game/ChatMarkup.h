// The reader of the chat's rich-text markup: image pieces "ICON{file#w#h}", coloured runs
// "//<digit>text/" and plain text, with "\" escaping a markup character of a peer's text. The
// chat strip and the bubbles put what it reads into a rich-text widget.
#pragma once

#include "engine/Types.h"

#include <string_view>

namespace engine {
class RichText;
}

// Appends the markup's pieces to `rich` as elements tagged from `tagBase` up; text in `colour`
// (a coloured run in its own), pictures from plain files. Returns the next free tag. Peer text
// never forms a link: text elements are split so that no "<a href" survives in one.
int ChatMarkup_Push(engine::RichText& rich, std::string_view markup, int tagBase,
                    engine::Color3B colour, float fontSize);
// The colour of a coloured run's digit.
engine::Color3B ChatMarkup_RunColour(int digit);
