// The inbox mail page "UI/Mail_Inbox_List_Detail": one president or system mail in full, with
// its sender, picture, time, title and body, and the save and delete buttons.
#pragma once

#include <cstdint>

#include "script/Registry.h"

inline constexpr const char* kMailInboxDetailPage = "UI/Mail_Inbox_List_Detail";
// The body is never drawn shorter than this.
inline constexpr float kMailInboxBodyMinHeight = 730;

// Widget tags of "UI/Mail_Inbox_List_Detail".
enum EUIMailInboxDetailTag {
    kMailInboxDetailTitle = 1111,
    kMailInboxDetailList = 1620,
    kMailInboxDetailContent = 2295,  // the content template
    kMailInboxDetailSave = 1379,
    kMailInboxDetailSaveLabel = 1381,
    kMailInboxDetailDelete = 1380,
    kMailInboxDetailDeleteLabel = 1744,
    // Inside the content item.
    kMailInboxDetailTop = 261,
    kMailInboxDetailPicture = 2508,
    kMailInboxDetailName = 2721,
    kMailInboxDetailMailTitle = 2722,
    kMailInboxDetailTime = 2723,
    kMailInboxDetailBody = 2886,
    kMailInboxDetailBodyBack = 1230,
};

void Mail_Inbox_List_Detail_OpenPage(int64_t mailId, int category);
void Mail_Inbox_List_Detail_RefreshInfo();
void Mail_Inbox_List_Detail_ClosePage();

// Reached by name.
namespace byname {
inline const script::Fn<void(int64_t, int)> Mail_Inbox_List_Detail_OpenPage{
    "Mail_Inbox_List_Detail_OpenPage"};
inline const script::Fn<void()> Mail_Inbox_List_Detail_RefreshInfo{
    "Mail_Inbox_List_Detail_RefreshInfo"};
}  // namespace byname
