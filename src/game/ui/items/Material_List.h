// The resource item list "UI/Material_List": for one resource at a time, the items that add it,
// owned ones to use one at a time or in batches, missing ones to buy and use at once. And the
// instant-buy list "UI/Material_Single": every shop offer of one item, to buy into the bag.
// Kept across openings until logout (Material_List_PerClear): the resource list's rows, copied
// from the template once per list position.
#pragma once

#include "game/names/Material_List_Names.h"

inline constexpr const char* kMaterialListPage = "UI/Material_List";
inline constexpr const char* kMaterialSinglePage = "UI/Material_Single";

enum EUIMaterialList {
    EUIMaterialList_Title = 138,
    EUIMaterialList_BackNode = 12,
    EUIMaterialList_Back = 30,
    EUIMaterialList_DiamondShop = 483,
    EUIMaterialList_Diamonds = 538,
    EUIMaterialList_Food = 278,
    EUIMaterialList_Wood = 497,
    EUIMaterialList_Iron = 499,
    EUIMaterialList_Coin = 500,
    EUIMaterialList_TabFood = 95,
    EUIMaterialList_TabWood = 99,
    EUIMaterialList_TabIron = 97,
    EUIMaterialList_TabCoin = 96,
    EUIMaterialList_MarkFood = 209,
    EUIMaterialList_MarkWood = 210,
    EUIMaterialList_MarkIron = 214,
    EUIMaterialList_MarkCoin = 212,
    EUIMaterialList_List = 131,
    EUIMaterialList_RowTemplate = 539,
    EUIMaterialList_BatchPanel = 19800,
    EUIMaterialList_BatchFirst = 6,
    EUIMaterialList_BatchSecond = 5,
    EUIMaterialList_BatchFirstLabel = 3,
    EUIMaterialList_BatchSecondLabel = 2,
    EUIMaterialList_TouchCatcher = 337,
    // A row.
    EUIMaterialList_RowIcon = 540,
    EUIMaterialList_RowName = 542,
    EUIMaterialList_RowAmount = 496,
    EUIMaterialList_RowOwnLabel = 1259,
    EUIMaterialList_RowOwnCount = 1260,
    EUIMaterialList_RowBuy = 544,
    EUIMaterialList_RowBuyDiamond = 546,
    EUIMaterialList_RowBuyLabel = 545,
    EUIMaterialList_RowPrice = 547,
    EUIMaterialList_RowUse = 1257,
    EUIMaterialList_RowUseLabel = 1258,
};

enum EUIMaterialSingle {
    EUIMaterialSingle_Owned = 278,
    EUIMaterialSingle_RowDesc = 543,
    EUIMaterialSingle_RowAmount = 385,
};

// Items the shop does not sell (listed only while owned), then the buyable series, by resource.
const std::vector<int>& Material_List_UnBuyItems(int resType);
const std::vector<int>& Material_List_BuyItems(int resType);

// Opens the list on a resource kind; nothing when the page cannot be opened.
void Material_List_OpenPage(int resType);
// The resource kind the list shows; 0 until it is first opened.
int Material_List_GetResType();
// The item ids of the list's rows, in order; empty while the page is closed.
std::vector<int> Material_List_RowItems();
// The item the batch buttons use; 0 when none.
int Material_List_GetBatchItem();
void Material_List_RefreshPage();
void Material_List_RefreshList();
// After the page has closed: forget its rows and the batch item, and recompute the upgrade pages.
void Material_List_Close();
void Material_List_PerClear();

void Material_Single_OpenPage(int itemID);
void Material_Single_RefreshPage();
void Material_Single_Close();
// The offer items listed, in order; empty while the page is closed.
std::vector<int> Material_Single_RowItems();
