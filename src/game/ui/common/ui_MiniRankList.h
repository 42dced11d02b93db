// The mini rank list page "UI/ui_ranklist": a title and a list its caller fills, with a
// description panel and a row template chosen by a template number; closed by a touch.
#pragma once

#include <string>
#include <utility>

namespace engine {
class Widget;
class ListView;
}  // namespace engine

inline constexpr const char* kMiniRankPage = "UI/ui_ranklist";
inline constexpr int kMiniRankMainPanel = 70;
inline constexpr int kMiniRankTitle = 413;
inline constexpr int kMiniRankList = 71;
inline constexpr int kMiniRankClose = 11;
// The red-envelope template: description panel 72, row template 417.
inline constexpr int RED_BAG_RANK_TMPL = 1;

// (description panel, row template); both null for an unknown template, which changes nothing.
std::pair<engine::Widget*, engine::Widget*> MiniRankList_OpenPage(const std::string& title,
                                                                  int templateId);
// The open page's list; null while it is closed.
engine::ListView* MiniRankList_GetRankList();
void MiniRankList_ClosePage();
