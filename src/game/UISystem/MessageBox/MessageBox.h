// Message boxes: the modal one-button, two-button and cost boxes through which the client tells
// the player of failures and asks for confirmations, and the ring of the last ten box records
// that they share with the item box.
#pragma once

#include "game/Enum/enumdata.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Widget;
enum class TouchEventType;
}  // namespace engine

// A button's callback receives the record's matching argument (a number, a record, or nothing).
using MessageBoxParam = std::any;
using MessageBoxFunc = std::function<void(const MessageBoxParam& params)>;

// One box as shown; every callback may be empty.
struct MessageBoxRecord {
    int Type = MessageBoxType_One;
    std::string info;   // body text; hyperlinks in it are live
    std::string title;  // may be empty
    std::string midStr;
    MessageBoxFunc midFun;
    MessageBoxParam midParams;
    std::string leftStr;
    MessageBoxFunc leftFun;
    MessageBoxParam leftParams;
    std::string rightStr;
    MessageBoxFunc rightFun;
    MessageBoxParam rightParams;
    bool rightBtnIsGreen = false;
    bool helpShift = false;
    int64_t Cost = 0;
    // The item box's fields.
    int itemID = 0;
    int64_t price = 0;
    int64_t cnt = 0;
    MessageBoxFunc confirmFun;
    MessageBoxParam params;
};

inline constexpr int m_MessagesMaxLen = 10;

// Pages of the boxes, all on enZorderMsgBox.
inline constexpr std::string_view kMessageBoxPage = "ui_messageBox";
inline constexpr std::string_view kMessageBoxCostPage = "ui_messageBoxCost";
inline constexpr std::string_view kMessageBoxItemPage = "ui_messageBoxitem";

// The buttons of "ui_messageBox" and "ui_messageBoxCost", which a player presses.
enum EUIMessageBox {
    EUIMessageBox_OnePanel = 1484,     // the one-button panel
    EUIMessageBox_MidButton = 16,      // its single button
    EUIMessageBox_TwoPanel = 1486,     // the two-button panel
    EUIMessageBox_LeftButton = 1489,   // its left button (the cancel)
    EUIMessageBox_RightButton = 1487,  // its right button (the confirmation)
};

// ---------------------------------------------------------------------------------------------
// Public: texts are given as shown (already localised).

void MessageBox_CreateOne(std::string_view info, std::string_view title, std::string_view midStr,
                          MessageBoxFunc midFun = {}, MessageBoxParam midParams = {});
void MessageBox_CreateTwo(std::string_view info, std::string_view title, std::string_view leftStr,
                          MessageBoxFunc leftFun, MessageBoxParam leftParams,
                          std::string_view rightStr, MessageBoxFunc rightFun,
                          MessageBoxParam rightParams, bool rightBtnIsGreen = false);
// The same, with the support button shown (connection and login failures).
void MessageBox_CreateOneWithHelpShift(std::string_view info, std::string_view title,
                                       std::string_view midStr, MessageBoxFunc midFun = {},
                                       MessageBoxParam midParams = {});
void MessageBox_CreateTwoWithHelpShift(std::string_view info, std::string_view title,
                                       std::string_view leftStr, MessageBoxFunc leftFun,
                                       MessageBoxParam leftParams, std::string_view rightStr,
                                       MessageBoxFunc rightFun, MessageBoxParam rightParams,
                                       bool rightBtnIsGreen = false);
// A two-button box whose confirm button shows a diamond price (long form); its left button is
// the localised "LC_COMMON_Cancel" without callback.
void MessageBoxCost_Create(std::string_view info, std::string_view title, std::string_view rightStr,
                           MessageBoxFunc rightFun, MessageBoxParam rightParams,
                           int64_t costDiamond);

// ---------------------------------------------------------------------------------------------
// The ring and the pages, for the boxes themselves and the item box.

// Takes the next slot (1 to 10, after 10 comes 1).
int MessageBox_GetID();
// The current slot, 0 to 10.
int MessageBox_GetMessagesLen();
// Steps the ring back by one slot, not below 0, without running any callback.
void MessageBox_StepBack();
// The record in a slot (1 to 10), or nullptr.
const MessageBoxRecord* MessageBox_GetRecord(int slot);
// Takes a slot and stores the record in it; returns the stored record.
std::shared_ptr<const MessageBoxRecord> MessageBox_StoreRecord(MessageBoxRecord record);
// Tells which record a box page shows; a press on that page acts on this record. An empty
// record forgets the page's record. The log says when a box opens and when it goes.
void MessageBox_SetPageRecord(std::string_view pageName,
                              std::shared_ptr<const MessageBoxRecord> record);
// The box on an open box page ("ui_messageBox" first, then the cost and the item box), or
// nullptr when none is up.
const MessageBoxRecord* MessageBox_GetShown();
// A box in one line: its title, its text and its buttons' labels.
std::string MessageBox_Describe(const MessageBoxRecord& record);

// Fills "ui_messageBox" / "ui_messageBoxCost" with a stored record.
void MessageBox_Create(std::shared_ptr<const MessageBoxRecord> record);
void MessageBox_CreateCost(std::shared_ptr<const MessageBoxRecord> record);

// The button handler of the three box pages: on a finished touch, runs the pressed button's
// callback of the box on whose page it sits, closes that page and steps the ring back.
void MessageBox_CallBack(engine::Widget* sender, engine::TouchEventType type);
