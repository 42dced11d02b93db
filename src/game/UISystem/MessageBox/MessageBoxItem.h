// The item box: the message box that offers one item, with its icon, name, description and the
// count the player owns, to use it or, when none is owned, to get and use it for its shop price.
// It shares the message boxes' ring of records and their button handler.
#pragma once

#include "game/UISystem/MessageBox/MessageBox.h"

#include <memory>

// Widget tags of the page "ui_messageBoxitem".
inline constexpr int kItemBoxCloseTag = 2026;
inline constexpr int kItemBoxIconTag = 33;
inline constexpr int kItemBoxNameTag = 431;
inline constexpr int kItemBoxDescriptionTag = 34;
inline constexpr int kItemBoxOwnedCaptionTag = 1803;
inline constexpr int kItemBoxOwnedCountTag = 1804;
inline constexpr int kItemBoxUseTag = 2027;
inline constexpr int kItemBoxUseLabelTag = 2132;
inline constexpr int kItemBoxGetUseTag = 16;
inline constexpr int kItemBoxGetUseLabelTag = 23;
inline constexpr int kItemBoxPriceTag = 1801;

// Shows the item box. Either button calls confirmFun(params) (when given) and closes the box;
// the close button only closes it. An item without a row in the item table shows no box; one
// the shop does not sell, owned none, shows no get-and-use button.
void MessageBoxItem_Create(int itemID, MessageBoxFunc confirmFun = {}, MessageBoxParam params = {});
// Fills "ui_messageBoxitem" (opened if needed) with a stored item record; a press on the page
// acts on this record.
void MessageBox_CreateItem(std::shared_ptr<const MessageBoxRecord> record);
