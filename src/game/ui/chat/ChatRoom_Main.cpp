// The module `ui/ChatRoom_Main`: the list of system chat rooms and the creation of a room.
#include "game/ui/chat/ChatRoom_Main.h"

#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/enumdata.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CChatManager.h"
#include "script/Clock.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <random>
#include <string>

namespace {

// Builds the chat-room page from templates found inside the page itself: headings and two-cell
// rows are cloned, filled and pushed into the list. ChatRoom_Main_OpenWidown makes the page and
// wires its buttons, then calls ChatRoom_Main_RefreshChatRoomList, which only works on a page that
// already exists. Creating a room draws a number seeded from the clock and hands it to
// KZ_Chat_DoCreateRoom.
std::shared_ptr<engine::Widget> cloneOf(const engine::Node* templ) {
    auto* w = dynamic_cast<const engine::Widget*>(templ);
    if (!w) return nullptr;
    auto copy = std::dynamic_pointer_cast<engine::Widget>(w->clone());
    if (copy) copy->setVisible(true);
    return copy;
}

void heading(engine::Widget* page, engine::ListView* list, const char* key) {
    if (auto row = cloneOf(UI_GetNode(page, kChatRoomHeading))) {
        UI_SetTextByTag(row.get(), kChatRoomHeadingText, GetGameTextChar(key));
        list->pushBackCustomItem(row);
    }
}

void fillCell(engine::Node* cell, int roomId) {
    if (!cell) return;
    UI_SetTextByTag(cell, 1, std::to_string(roomId));
    // The cell's tag becomes the room id, replacing the template tag by which the refresh found
    // it.
    cell->setTag(roomId);
    UI_OnRelease(UI_GetNode(cell, 2),
                 [roomId] { script::log().info("Try to Join Chat Room {}", roomId); });
    cell->setVisible(true);
}

script::ModuleRegistrar chatRoomMainModule({"ui/ChatRoom_Main",
                                            {},
                                            [] {
                                                script::Registry::instance().define(
                                                    byname::ChatRoom_Main_OpenWidown,
                                                    ChatRoom_Main_OpenWidown);
                                            },
                                            nullptr});

}  // namespace

void ChatRoom_Main_OpenWidown() {
    engine::Widget* page = UI_GetUIMainPage(kChatRoomPage, true);
    if (!page) {
        script::log().debug("chat rooms: the page cannot be made");
        return;
    }
    page->setVisible(true);
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    engine::Node* create = UI_GetNode(page, kChatRoomCreateButton);
    UI_SetTextByTag(create, kChatRoomCreateLabel, GetGameTextChar("LC_CHAT_ChatRoom_Title1"));
    UI_OnRelease(create, ChatRoom_Main_OnCreateNewChatRoom);
    // The lookup goes in two steps, so tag 30 is searched for under node 175 and not in the whole
    // page.
    UI_OnRelease(UI_GetNode(UI_GetNode(page, 175), 30), ChatRoom_Main_OnBackBtnClick);
    ChatRoom_Main_RefreshChatRoomList();
}

void ChatRoom_Main_RefreshChatRoomList() {
    engine::Widget* page = UI_GetUIMainPage(kChatRoomPage, false);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    auto* list = dynamic_cast<engine::ListView*>(UI_GetNode(page, kChatRoomList));
    if (!list) return;
    // Emptying the list first lets a repeated refresh rebuild it without doubling rows.
    list->removeAllItems();
    heading(page, list, "LC_CHAT_ChatRoom_listname_1");
    const auto& rooms = qorex::CChatManager::GetInstance()->GetAllSystemChatRoomConf();
    // Steps by two because each row holds two rooms: five rooms give three rows, the last with
    // only its left cell shown.
    for (size_t i = 0; i < rooms.size(); i += 2) {
        auto row = cloneOf(UI_GetNode(page, kChatRoomRow));
        if (!row) break;
        engine::Node* left = UI_GetNode(row.get(), kChatRoomLeftCell);
        engine::Node* right = UI_GetNode(row.get(), kChatRoomRightCell);
        // Both cells start hidden and fillCell shows the ones that get a room, so an odd count or
        // a null entry leaves a gap and no template text.
        if (left) left->setVisible(false);
        if (right) right->setVisible(false);
        bool filled = false;
        if (rooms[i]) {
            fillCell(left, rooms[i]->GetInt("id"));
            filled = true;
        }
        if (i + 1 < rooms.size() && rooms[i + 1]) {
            fillCell(right, rooms[i + 1]->GetInt("id"));
            filled = true;
        }
        // A pair of null entries adds no row at all.
        if (filled) list->pushBackCustomItem(row);
    }
    heading(page, list, "LC_CHAT_ChatRoom_listname_2");
}

// Reversing puts the fastest-changing digit first: 1700000123 becomes 3210000071, whose first six
// digits give 321000, and the next second gives 421000. A result is at most 999999, so the cast
// cannot lose anything. Fewer than six digits are simply all used.
uint32_t ChatRoom_Main_Seed(int64_t epochSecond) {
    std::string digits = std::to_string(epochSecond);
    std::string reversed(digits.rbegin(), digits.rend());
    return static_cast<uint32_t>(std::stoul(reversed.substr(0, 6)));
}

void ChatRoom_Main_OnCreateNewChatRoom() {
    std::mt19937 random(ChatRoom_Main_Seed(script::clock().nowMs() / 1000));
    // Both bounds are inclusive, so the number is never 0 and has at most eight digits.
    const int number = std::uniform_int_distribution<int>(1, 99999999)(random);
    script::log().info("Try to Create New Chat Room, room_id/title {}", number);
    KZ_Chat_DoCreateRoom(std::to_string(number), std::to_string(number));
}

void ChatRoom_Main_OnBackBtnClick() {
    UI_ClosePageLayerByName(kChatRoomPage);
}
