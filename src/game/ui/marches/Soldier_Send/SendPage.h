// The widgets of the send-troops page: opening, rows, carousel and refreshes. The page's public
// entries are declared in game/ui/marches/Soldier_Send/Soldier_Send.h; this is what the module's
// own files share.
#pragma once

// Writes the numbers, the send button, the march time and the captain's name from the model;
// nothing while the page is closed.
void Soldier_Send_RefreshPage();
// The widget state's start and end with the module.
void Soldier_Send_LoadPage();
void Soldier_Send_DropPage();
