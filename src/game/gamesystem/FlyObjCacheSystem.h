// The pool of nodes on which gained resources and items fly to the menu bar: at most 50 copies
// of one template, made on demand on a persistent page above the UI layer and handed out again
// after every flight, so that no widget is made or destroyed per flight once the pool has grown.
#pragma once

#include <string_view>

namespace engine {
class Layout;
}

inline constexpr std::string_view kFlyObjCachePage = "UI/Harvest_Res";
// The template panel every node copies, and inside a node its icon button and background.
inline constexpr int kFlyObjTemplateTag = 999;
inline constexpr int kFlyObjIconButtonTag = 999;
inline constexpr int kFlyObjBackgroundTag = 13;
inline constexpr int m_MaxCache = 50;

// A free node, now marked used; its tag is its index in the pool (1 to 50). A node handed out
// before keeps its position, rotation and scale, is hidden and has lost the item icon of its
// last flight. nullptr when all 50 are in use or the page cannot be opened.
engine::Layout* FlyObjCacheSystem_GetUnusedFromCache();
// Marks the node of that index free and hides it; an index that names no node is ignored.
void FlyObjCacheSystem_ReleaseCacheByIndex(int index);
// Nodes made so far (tests and diagnostics).
int FlyObjCacheSystem_GetCacheCount();
