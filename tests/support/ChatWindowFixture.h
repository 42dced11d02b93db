// What the chat window tests share: a logged-in chat (ChatTest) whose chat pages are open with
// their window nodes prepared, and messages put straight into a channel. Where the chat pages'
// own layouts are not there, bare pages holding only the window nodes stand in for them.
#pragma once

#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "qorex/CUIManger.h"
#include "tests/game/chat/ChatFixture.h"
#include "tests/support/SourceDir.h"

#include <filesystem>
#include <fstream>

namespace polis::test {

// A layout folder of the project's layouts, with bare chat pages added where they are missing.
inline std::string ChatWindowLayoutFolder(const std::string& writable) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(polis::test::sourceDir()) / "assets" / "layouts";
    const fs::path folder = fs::path(writable) / "layouts";
    fs::create_directories(folder / "UI");
    for (const auto& e : fs::directory_iterator(source))
        if (e.path().filename() != "UI") fs::create_symlink(e.path(), folder / e.path().filename());
    for (const auto& e : fs::directory_iterator(source / "UI"))
        fs::create_symlink(e.path(), folder / "UI" / e.path().filename());
    auto bare = [&](const char* name, std::initializer_list<int> tags) {
        const fs::path file = folder / "UI" / name;
        if (fs::exists(file)) return;
        std::string children;
        for (int tag : tags)
            children += std::string(children.empty() ? "" : ",") +
                        "{\"kind\":\"Layout\",\"tag\":" + std::to_string(tag) +
                        ",\"size\":[640,900]}";
        std::ofstream(file) << "{\"kind\":\"Layout\",\"size\":[640,1136],\"children\":[" << children
                            << "]}";
    };
    bare("Chat_Main.json", {335, 336, 337});
    bare("Chat_Private.json", {991});
    return folder.string();
}

class ChatWindowTest : public ChatTest {
  protected:
    void SetUp() override {
        ChatTest::SetUp();
        qorex::CUIManger::GetInstance()->SetLayoutFolder(
            ChatWindowLayoutFolder(harness.writablePath()));
        logIn();
        page = UI_CreatePageLayerByFileName(kChatMainPage);
        for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_PARLIAMENT; ++tag)
            Chat_Window_InitUIPageInfo(tag);
    }

    engine::Node* window(int tag = CHANNEL_TAG_WORLD) {
        ChatWindowHandler h;
        return ChatWindowManager_GetChatWindowHandler(tag, h) ? h.ptrUINode : nullptr;
    }
    engine::ListView* list(int tag = CHANNEL_TAG_WORLD) {
        return dynamic_cast<engine::ListView*>(UI_GetNode(window(tag), kChatWindowMessageList));
    }
    ChatWindowInfo* info(int tag = CHANNEL_TAG_WORLD) {
        return ChatWindowManager_GetChatWindowInfo(tag);
    }
    // The tags (local ids) of a list's bubbles, top first.
    std::vector<int> ids(int tag = CHANNEL_TAG_WORLD) {
        std::vector<int> out;
        for (const auto& item : list(tag)->getItems()) out.push_back(item->getTag());
        return out;
    }

    // A message of another player (or of the player, sender kMe) stored in a channel; its
    // local id.
    int store(const std::string& jid, int type, const std::string& text, int64_t sender = 2002,
              bool president = false) {
        auto m = std::make_unique<qorex::CChatMessage>();
        qorex::QXProperty* bag = m->GetSubParam();
        const int id = qorex::CChatManager::GetInstance()->GetLocalMessageID();
        bag->SetInt("local_id", id);
        bag->SetInt("BodyType", type);
        bag->SetChar("Msg", text);
        bag->SetInt64("sender_id", sender);
        bag->SetChar("sender_name", sender == kMe ? "Lysander" : "Thalia");
        bag->SetChar("sender_chataccount", sender == kMe ? kMeJid : kPeerJid);
        bag->SetInt("sender_icon", 4);
        bag->SetChar("recv_time", "12:00");
        bag->SetChar("President", president ? "true" : "false");
        channel(jid)->InsertMsgObj(m, true, false, false);
        return id;
    }

    engine::Widget* page = nullptr;
};

}  // namespace polis::test
