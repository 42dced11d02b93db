// The library's research page "UI/Library_Research". So far the least the world map needs: the
// focus remembered for the page's next opening.
#pragma once

#include <optional>
#include <utility>

// Remembers the tab and research for the page's next opening (the page is not built yet).
void Library_Research_SetFocus(int tabIndex, int researchId);
// The focus remembered, if any.
std::optional<std::pair<int, int>> Library_Research_GetFocus();
