// The rule for a text a player sets for others to read (a name, an alliance's name): it must be
// valid UTF-8 without control or direction-override characters, so that every answer carrying it
// can be written and shows it as typed. Names are held to more: nothing in them may draw nothing
// or pose as another script's letters, and two names are one when they read alike.
#pragma once

#include <string>
#include <string_view>

namespace devserver {

// `lineBreaks`: a text of lines (an alliance's description), whose line breaks are shown too.
bool isShowableText(std::string_view text, bool lineBreaks = false);

// The name as the rename page sends it: the blanks at its ends cut off (as the page cuts them).
std::string trimmedName(std::string_view name);

// What breaks the rename page's rule for a player's name (after trimmedName): 3 to 16 characters
// (kLength), each a letter (of any script), a digit or a space, not only spaces, and showable as
// above (kCharacters). Outside ASCII, the blocks of punctuation, symbols and pictures count as no
// letters, and so do characters that draw nothing (zero-width and joining characters, fillers,
// variation selectors, tags, private use, noncharacters) and letters that pose as Latin ones
// (full-width forms, mathematical letters, and another script's letters drawn like Latin ones
// beside Latin letters in one name). A combining mark stands on a letter, two on one at most.
enum class NameFault { kNone, kLength, kCharacters };
NameFault playerNameFault(std::string_view name);

// Whether two names (players', alliances') are one as a reader tells them apart: capitals and
// small letters alike, runs of spaces as one, combining marks as none, the letters of every
// script shaped like Latin ones (Greek, Cyrillic, Armenian, Cherokee, Lisu, Coptic, the small
// capitals) as those, and by shape I, l and 1 as one and O and 0 as one.
bool namesReadAlike(std::string_view a, std::string_view b);

}  // namespace devserver
