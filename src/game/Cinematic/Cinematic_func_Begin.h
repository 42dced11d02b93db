// The opening's naming step. So far the least the rename page needs: the name last sent for a
// rename, which becomes the player's name once the server accepts it.
#pragma once

#include <string>
#include <string_view>

// Keeps the name last sent for renaming.
void Cinematic_func_Begin_SetInputNameCache(std::string_view name);
const std::string& Cinematic_func_Begin_GetInputNameCache();
// The rename was accepted: the kept name becomes the account's Name (nothing while none is kept).
void Cinematic_func_Begin_SetInputNameSuc();
