// The go-to-coordinates page "UI/ui_mapSearch": the player types a tile and the world-map camera
// jumps there. It sends nothing to the server.
#pragma once

inline constexpr const char* kMapSearchPage = "UI/ui_mapSearch";

// Tags under the page's background layout "BGLayout".
enum EMapSearchTag {
    kMapSearchServer = 1015,  // edit box: server id (shown, not read)
    kMapSearchX = 1016,       // edit box: tile x
    kMapSearchY = 1017,       // edit box: tile y
    kMapSearchGo = 1003,      // button: go
};

void MapSearchPage_OpenPage();
