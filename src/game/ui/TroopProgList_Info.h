// The march list page. So far its table of structure names by tile kind, which other pages read.
#pragma once

#include <string>
#include <unordered_map>

// Tile kind to the text key of the name of the structure standing on it.
const std::unordered_map<int, std::string>& g_WildResTileStructureName();
