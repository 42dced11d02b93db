// The resource item list "UI/Material_List": the items that add one resource, to use or to buy
// and use. So far its opening on a resource's tab.
#pragma once

inline constexpr const char* kMaterialListPage = "UI/Material_List";

// Opens the list on the tab of a resource kind; nothing when the page cannot be opened.
void Material_List_OpenPage(int resType);
// The resource kind the list shows; 0 until it is first opened.
int Material_List_GetResType();
