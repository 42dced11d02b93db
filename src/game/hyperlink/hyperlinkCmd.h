// Commands behind the links of rich texts. The native core calls Hyperlinkcmd_Callback by name
// with a tapped link's parameter text: fields joined by "#", the first the command number.
#pragma once

#include <string>

// Link commands.
inline constexpr int kHyperlinkCmdJumpToWorldMap = 1;  // "1#<any>#<x>#<y>": show that tile

// The world map's largest side in tiles; a link to a tile outside the login's map (512 or 1024
// tiles a side, g_WildMapWidth and g_WildMapHeight) names no tile.
inline constexpr int kHyperlinkMaxWildMapSize = 1024;

// Runs the command of a link's parameter text; a text without a known command does nothing.
void Hyperlinkcmd_Callback(const std::string& param);
