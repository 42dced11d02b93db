// The module `ui/BuildingLvupInfo`: the gains panel inside "UI/BuildingLvup".
#include "game/ui/city/BuildingLvupInfo.h"

#include "engine/ImageView.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CDataManager.h"
#include "script/Log.h"
#include "script/Module.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <unordered_map>

namespace {

// Turns a building type and its current level into the rows the player sees.
// BuildingLvupInfo_Refresh hides the whole panel, picks the building's setter by type, reads the
// records of the current and the following level from that setter's table, and lets the setter
// turn on the rows that have something to say. The setters write through valueRow and oneLine, or
// directly through showTitle for a row's title and SetIncreaseContent for its value. The tower
// takes its own path, because it needs one record instead of two. No building data is kept between
// calls; the setter table is built once and then only read.
enum : int {
    kTitlePanel = 38,
    kHeading = 39,
    kGainsPanel = 1126,
    kWarriorName = 335,
    kWarriorPanel = 10470,
    kWarriorIcon = 1046,
    kWarriorStar = 1637,
    kWarriorAtk = 1636,
    kUnused = 185,
};
// Slots count from 1, so slot n uses index n - 1 here and in m_ParamContTags. The container tags
// are not in numeric order: slot 2 is tag 191 and slot 3 is tag 190.
constexpr std::array<int, 4> m_ParamTitleTags = {1129, 1132, 1135, 1137};
constexpr std::array<int, 5> m_ParamContTags = {189, 191, 190, 192, 335};
// Indexed by the warrior's INT_Level less 1, so it covers tiers 1 to 4; setBarrack checks the
// range before it indexes.
constexpr std::array<const char*, 4> m_StarTexture = {"ui_icon_star.png", "ui_icon_star_2.png",
                                                      "ui_icon_star_3.png", "ui_icon_star_4.png"};
// Indexed by the warrior's INT_AtkType less 1, with the same range check in setBarrack.
constexpr std::array<const char*, 4> m_ServiceTexture = {
    "ui_icon_infantry.png", "ui_icon_rider.png", "ui_icon_archer.png", "ui_icon_catapult.png"};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B m_GreenColor{43, 157, 67};
constexpr const char* kFont = "font/myfont_nocn.ttf";
constexpr float kFontSize = 20;
constexpr float kStarScale = 0.72f;
constexpr float kTowerWidthMargin = 50;

using Format = std::string (*)(int64_t);
using Row = qorex::CDataRow;

// Gives the setters a blank panel to start from. They only turn nodes on, so a row without a gain
// stays hidden because of this call. The warrior's star and attack images are looked up inside
// kWarriorPanel and disappear with it.
void BuildingLvupInfo_HideAllInfo(engine::Node* panel) {
    for (int tag : m_ParamTitleTags)
        if (engine::Node* n = UI_GetNode(panel, tag)) n->setVisible(false);
    for (int tag : {189, 191, 190, 192, int{kWarriorName}, int{kWarriorPanel}, int{kUnused}})
        if (engine::Node* n = UI_GetNode(panel, tag)) n->setVisible(false);
}

// Writes up to two coloured runs, the current value and then its increase, into one rich text that
// fills the container's width. The container becomes visible here, so a call with neither text, or
// with a null container, leaves the row's value hidden.
void SetIncreaseContent(engine::Node* container, std::optional<std::string> current,
                        engine::Color3B curColor, std::optional<std::string> increase,
                        engine::Color3B nextColor) {
    if (!container || (!current && !increase)) return;
    const float w = container->getContentSize().width;
    auto rich = engine::RichText::create();
    if (!rich) return;
    rich->ignoreContentAdaptWithSize(false);
    // The width is fixed and the height starts at 0; the real height is known only after the text
    // has been laid out, and is set further down.
    rich->setContentSize({w, 0});
    rich->setTouchEnabled(false);
    rich->setAnchorPoint({0, 0});
    rich->setPosition({0, 0});
    container->setVisible(true);
    if (current) {
        rich->pushBackElement(
            engine::RichElement::makeText(1, curColor, 255, *current, kFont, kFontSize));
        rich->formatText();
    }
    if (increase) {
        rich->pushBackElement(
            engine::RichElement::makeText(2, nextColor, 255, *increase, kFont, kFontSize));
        // Laying out after the last run matters: the height read next is that of the laid-out text
        // and must include the increase.
        rich->formatText();
    }
    // The lines run down from the rich text's top edge: it and its container take the laid-out
    // height, or the lines would lie below an empty box.
    const engine::Size laidOut{w, rich->getVirtualRendererSize().height};
    rich->setContentSize(laidOut);
    container->setContentSize(laidOut);
    container->addChild(rich);
}

// The slot must be 1 to 4, as it indexes the title tags unchecked. A missing title node skips the
// title alone; the callers still write the value. Without a colour the title keeps the one it has.
void showTitle(engine::Node* panel, int slot, const std::string& text,
               std::optional<engine::Color3B> color = std::nullopt) {
    engine::Text* t = UI_GetText(panel, m_ParamTitleTags[static_cast<size_t>(slot - 1)]);
    if (!t) return;
    t->setVisible(true);
    t->setString(text);
    if (color) t->setTextColor({color->r, color->g, color->b, 255});
}

// May return null when the page lacks the node; SetIncreaseContent accepts that and does nothing.
engine::Node* container(engine::Node* panel, int slot) {
    return UI_GetNode(panel, m_ParamContTags[static_cast<size_t>(slot - 1)]);
}

struct Levels {
    // BuildingLvupInfo_Refresh calls a setter only when both records were found, so the setters
    // use the two pointers without checking them.
    const Row* cur;
    const Row* next;
};

// The common value row: current and increase of a column, shown when the increase is above 0
// (or always).
void valueRow(engine::Node* panel, const Levels& l, int slot, const char* titleKey, bool colon,
              const char* column, Format format, bool always = false) {
    const int64_t cur = l.cur->GetInt64(column);
    // The tables hold totals per level, so the gain is the difference: 500 now and 650 next reads
    // " 500 + 150". With always set, an unchanged value still shows, as " + 0".
    const int64_t inc = l.next->GetInt64(column) - cur;
    if (!always && inc <= 0) return;
    showTitle(panel, slot, GetGameTextChar(titleKey) + (colon ? ":" : ""));
    SetIncreaseContent(container(panel, slot), " " + format(cur), kBlack, " + " + format(inc),
                       m_GreenColor);
}

void oneLine(engine::Node* panel, int slot, const char* titleKey, bool colon,
             const std::string& text, engine::Color3B color) {
    showTitle(panel, slot, GetGameTextChar(titleKey) + (colon ? ":" : ""));
    // No increase is passed, so the second colour has no effect and the line is a single run.
    SetIncreaseContent(container(panel, slot), text, color, std::nullopt, color);
}

// Shared by the four troop buildings: slot 1 is the army count, slot 2 the bonus of the next
// level, slot 3 the warrior kind unlocked next. The warrior comes last, so the early returns below
// leave the first two rows in place and its nodes hidden.
void setBarrack(engine::Node* panel, int type, int level, const Levels& l) {
    valueRow(panel, l, 1, "LC_BUILD_Barracks_detail_title1", false, "INT_ArmyCnt",
             BuildingLvupInfo_Plain, true);
    // STR_Info only decides whether the row appears, with "-1" meaning no row; the number shown
    // comes from STR_DefBuff.
    if (l.next->GetChar("STR_Info") != "-1") {
        // The stable is the fallback of this chain, which is right only while setterOf gives this
        // setter to these four types. A fifth troop building needs its own branch.
        const char* benefit =
            type == MainCity_Type_ArcheryRange    ? "LC_BUILD_ArcheryRange_detail_benifits"
            : type == MainCity_Type_Barracks      ? "LC_BUILD_Barracks_detail_benifits"
            : type == MainCity_Type_SiegeWorkshop ? "LC_BUILD_SiegeWorkshop_detail_benifits"
                                                  : "LC_BUILD_Stable_detail_benifits";
        oneLine(panel, 2, "LC_BUILD_Barracks_detail_title2", false,
                "+ " + l.next->GetChar("STR_DefBuff") + GetGameTextChar(benefit), m_GreenColor);
    }
    const int warriorID = BuildingLvupInfo_NextWarriorID(type, level);
    if (warriorID <= 0) return;
    const Row* w = qorex::CDataManager::GetInstance()->GetGameData(DataFileWarriorData, warriorID);
    if (!w) return;
    // The level shown is the one the warrior requires, which may lie several levels ahead: at
    // level 6 with the next kind at 10 the title starts with "Lv.10". The warrior's name goes into
    // its own text node, not into slot 3's container.
    showTitle(panel, 3,
              "Lv." + BuildingLvupInfo_Plain(w->GetInt("INT_PreBuildLevel")) + " " +
                  GetGameTextChar("LC_COMMON_Unlock") + ":");
    if (engine::Text* name = UI_GetText(panel, kWarriorName)) {
        name->setVisible(true);
        name->setString(GetGameTextChar(w->GetChar("STR_LC_N")));
    }
    engine::Node* icons = UI_GetNode(panel, kWarriorPanel);
    if (!icons) return;
    icons->setVisible(true);
    if (auto* icon = UI_GetImageView(icons, kWarriorIcon))
        icon->loadTexture(w->GetChar("Icon"), engine::TextureResType::Plist);
    const int tier = w->GetInt("INT_Level");
    // A tier outside 1 to 4 has no texture and would index past the array, so the image is then
    // left as it is.
    if (auto* star = UI_GetImageView(icons, kWarriorStar); star && tier >= 1 && tier <= 4) {
        star->ignoreContentAdaptWithSize(true);
        star->setScale(kStarScale);
        star->loadTexture(m_StarTexture[static_cast<size_t>(tier - 1)],
                          engine::TextureResType::Plist);
    }
    const int atk = w->GetInt("INT_AtkType");
    if (auto* image = UI_GetImageView(icons, kWarriorAtk); image && atk >= 1 && atk <= 4)
        image->loadTexture(m_ServiceTexture[static_cast<size_t>(atk - 1)],
                           engine::TextureResType::Plist);
}

// The kinds' setters, by the kind's level table.
struct Setter {
    // The level table whose records for the current and next level are handed to fill.
    int table;
    // Takes the panel, the building type, the current level and the two records. The type and
    // level matter to setBarrack alone; the other setters leave them unnamed.
    std::function<void(engine::Node*, int, int, const Levels&)> fill;
};

// Returns a pointer into a static map, so it stays valid after the call, or null for a type
// without an entry. The tower has none and must be handled before this is called.
const Setter* setterOf(int type) {
    using L = const Levels&;
    // All four troop types read the same table, DataFileBarracks, and the map below holds a copy
    // of this entry for each of them.
    static const Setter barrack{DataFileBarracks, setBarrack};
    static const std::unordered_map<int, Setter> setters = {
        {MainCity_Type_Agora,
         {DataFileAgora,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_BUILD_UI_DefCapacity", true, "INT_DefCapacity",
                       BuildingLvupInfo_Plain, true);
          }}},
        {MainCity_Type_ArcheryRange, barrack},
        {MainCity_Type_Barracks, barrack},
        {MainCity_Type_SiegeWorkshop, barrack},
        {MainCity_Type_Stable, barrack},
        {MainCity_Type_Arena,
         {DataFileArena,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_BUILD_UI_Store", true, "INT_Limit", BuildingLvupInfo_Plain,
                       true);
              // The column counts hundredths of a percent: 250 now and 300 next reads " 2.5% +
              // 0.5%".
              valueRow(p, l, 2, "LC_COMMON_Troop_ATK", false, "INT_AtkBuff",
                       BuildingLvupInfo_HundredthsPercent);
          }}},
        {MainCity_Type_BathHouse,
         {DataFileBathHouse,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_BUILD_UI_XPBUFF", true, "INT_Xpbuff", BuildingLvupInfo_Percent);
          }}},
        {MainCity_Type_Dock,
         {DataFileDock,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_BUILD_Battle_Lab_Title1", true, "INT_Funds",
                       BuildingLvupInfo_Grouped);
              valueRow(p, l, 2, "LC_BUILD_New_building_info_free_refresh", true, "INT_FreeTimes",
                       BuildingLvupInfo_Plain);
          }}},
        {MainCity_Type_Granary,
         {DataFileGranary,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_BUILD_Granary_title", true, "INT_NormalCnt",
                       BuildingLvupInfo_Grouped);
              valueRow(p, l, 2, "LC_BUILD_Granary_information_lv21_bonus", true, "INT_CoinCnt",
                       BuildingLvupInfo_Grouped);
          }}},
        {MainCity_Type_Hospital,
         {DataFileHospital,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_ALLIANCE_GuildRC_research_6", true, "INT_ArmyCnt",
                       BuildingLvupInfo_Grouped);
              // The buff is compared as text, and the row is a green title without a value, so
              // slot 2's container stays hidden.
              if (l.next->GetChar("STR_HPBuff") != "0")
                  showTitle(p, 2, GetGameTextChar("LC_BUILD_Hospital_information_lv21_bonus"),
                            m_GreenColor);
          }}},
        {MainCity_Type_Library,
         {DataFileLibrary,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_BUILD_Library_information_benifits", true, "INT_ResBuff",
                       BuildingLvupInfo_Percent);
          }}},
        {MainCity_Type_Market,
         {DataFileMarket,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_COMMON_Capacity1", true, "INT_Capacity",
                       BuildingLvupInfo_Grouped);
              // A lower tax is the gain here, which valueRow would hide because it wants an
              // increase above 0. With 20 now and 18 next the row reads " 20% -2%"; the minus sign
              // comes from the number itself, so no sign is added.
              const int64_t tax = l.cur->GetInt64("INT_Tax");
              const int64_t change = l.next->GetInt64("INT_Tax") - tax;
              if (change < 0) {
                  showTitle(p, 3, GetGameTextChar("LC_BUILD_UI_Tax"));
                  SetIncreaseContent(container(p, 3), " " + BuildingLvupInfo_Percent(tax), kBlack,
                                     " " + BuildingLvupInfo_Percent(change), m_GreenColor);
              }
              // A higher speed is announced by its title alone, without the amount.
              if (l.next->GetInt64("INT_Speed") - l.cur->GetInt64("INT_Speed") > 0)
                  showTitle(p, 2, GetGameTextChar("LC_BUILD_Trade_information_lv21_bonus"));
          }}},
        {MainCity_Type_Senate,
         {DataFileSenate,
          [](engine::Node* p, int, int, L l) {
              // STR_Info holds a text key, not the text. A level whose key gives an empty text
              // gets no row.
              const std::string text = GetGameTextChar(l.next->GetChar("STR_Info"));
              if (!text.empty())
                  oneLine(p, 1, "LC_BUILD_Senate_information_unlock", true, " " + text, kBlack);
          }}},
        {MainCity_Type_Temple,
         {DataFileTemple,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_BUILD_Temple_Information_title", true, "ExpBuff",
                       BuildingLvupInfo_HundredthsPercent);
          }}},
        {MainCity_Type_Trade,
         {DataFileTradingPost,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_MAP_Title_effect_10", true, "INT_TrainSpeed",
                       BuildingLvupInfo_Percent);
              // Follows valueRow's rule of showing increases only, but is written out because the
              // unit has to follow the increase: 120 now and 180 next reads " 120 + 60" and then
              // the word for minutes.
              const int64_t cur = l.cur->GetInt64("StoreTime");
              const int64_t inc = l.next->GetInt64("StoreTime") - cur;
              if (inc > 0) {
                  showTitle(p, 3, GetGameTextChar("LC_BUILD_Trade_Infomation_Storetime") + ":");
                  SetIncreaseContent(container(p, 3), " " + BuildingLvupInfo_Grouped(cur), kBlack,
                                     " + " + BuildingLvupInfo_Grouped(inc) + " " +
                                         GetGameTextChar("LC_COMMON_Minute"),
                                     m_GreenColor);
              }
              // Looks at the next level's record alone, so the line shows whenever that level has
              // the bonus, not just when it first appears.
              if (l.next->GetInt("STR_ATKBuff") > 0)
                  oneLine(p, 2, "LC_COMMON_Unlock", true,
                          " " + GetGameTextChar("LC_BUILD_Market_information_lv21_bonus"),
                          m_GreenColor);
          }}},
        {MainCity_Type_Walls,
         {DataFileWalls,
          [](engine::Node* p, int, int, L l) {
              valueRow(p, l, 1, "LC_COMMON_Reinforce_Defense", true, "INT_DefBuff",
                       BuildingLvupInfo_HundredthsPercent);
              // Slots are fixed places in the layout, so using 1 and 3 leaves slot 2 hidden; the
              // rows do not move up.
              valueRow(p, l, 3, "LC_COMMON_Wall_Defence", false, "MaxEndure",
                       BuildingLvupInfo_Plain);
          }}},
    };
    const auto it = setters.find(type);
    // Null tells BuildingLvupInfo_Refresh to leave the panel blank.
    return it == setters.end() ? nullptr : &it->second;
}

// The tower needs only the next level's record.
void setTower(engine::Node* panel, int level) {
    // At the top level there is no following record, and the panel stays blank.
    const Row* next = qorex::CDataManager::GetInstance()->GetGameData(DataFileTower, level + 1);
    if (!next || next->GetChar("STR_Info") == "-1") return;
    // The unlock line wraps at the panel's width less the margin, but no further than the panel's
    // right edge from where its box starts.
    engine::Node* box = container(panel, 1);
    if (box) {
        // Must run before oneLine, which takes the box's width as the line width. For a panel 600
        // wide, a box at x 30 gets min(550, 570) = 550, and one at x 80 gets min(550, 520) = 520.
        // The height kept here is replaced once the text is laid out.
        const float width = panel->getContentSize().width;
        box->setContentSize({std::min(width - kTowerWidthMargin, width - box->getPositionX()),
                             box->getContentSize().height});
    }
    oneLine(panel, 1, "LC_COMMON_Unlock", true, " " + GetGameTextChar(next->GetChar("STR_Info")),
            kBlack);
}

}  // namespace

std::string BuildingLvupInfo_Plain(int64_t n) {
    return std::to_string(n);
}

// A comma goes before a digit when the digits left, counting that one, are a multiple of 3. For
// 1234567 that happens at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567". The test i > 0
// keeps 123456 from starting with a comma, and the sign is taken off first so that it is not
// counted as a digit.
std::string BuildingLvupInfo_Grouped(int64_t n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return (n < 0 ? "-" : "") + out;
}

std::string BuildingLvupInfo_Percent(int64_t n) {
    return std::to_string(n) + "%";
}

// Works on the absolute value and puts the sign back at the end; otherwise -50 would lose it,
// since its whole part is 0. The tenths digit is written even when it is 0, the hundredths digit
// only when it is not: 1205 gives "12.05%" and -1230 gives "-12.3%".
std::string BuildingLvupInfo_HundredthsPercent(int64_t n) {
    const int64_t a = n < 0 ? -n : n;
    std::string out = std::to_string(a / 100);
    const int64_t frac = a % 100;
    if (frac != 0) {
        out += '.';
        out += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
    }
    return (n < 0 ? "-" : "") + out + "%";
}

// Searches for the lowest required level strictly above the current one, and between equal levels
// takes the lower id, so the order of the table's rows does not matter. At level 6, with kinds
// requiring 4, 7, 7 and 10, the answer is the lower id of the two at 7.
int BuildingLvupInfo_NextWarriorID(int buildType, int currentLevel) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return 0;
    // Every soldier kind, whatever its id: the table is small and read once per opening.
    int best = 0;
    int bestLevel = 0;
    const int count = data->GetGameDataCount(DataFileWarriorData);
    for (int i = 0; i < count; ++i) {
        const Row* w = data->GetGameDataByIndex(DataFileWarriorData, i);
        if (!w || w->GetInt("INT_PreBuildType") != buildType) continue;
        const int id = w->GetInt("ID");
        const int need = w->GetInt("INT_PreBuildLevel");
        // Ids of 0 or less are skipped because 0 is the answer for "none" and also marks that no
        // candidate has been found yet.
        if (id <= 0 || need <= currentLevel) continue;
        if (best == 0 || need < bestLevel || (need == bestLevel && id < best)) {
            best = id;
            bestLevel = need;
        }
    }
    return best;
}

// The level passed in is the building's present one; the gains are worked out against level + 1.
// The heading is set before the panel is looked up, so it changes even when the panel is missing.
void BuildingLvupInfo_Refresh(engine::Widget* page, int buildType, int currentLevel) {
    if (!page) return;
    script::log().debug("BuildingLvupInfo_Refresh...Begin");
    if (engine::Node* title = UI_GetNode(page, kTitlePanel))
        if (engine::Text* heading = UI_GetText(title, kHeading))
            heading->setString(GetGameTextChar("LC_COMMON_NextLv"));
    engine::Node* panel = UI_GetNode(page, kGainsPanel);
    if (!panel) {
        script::log().error("Get Next Lv Panel failed ...");
        return;
    }
    // Comes before every later return, so a type without a setter, or a building at its top level,
    // shows an empty panel instead of rows that were visible before.
    BuildingLvupInfo_HideAllInfo(panel);
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return;
    // Has to stand before the setter lookup, which knows no tower and would end the refresh.
    if (buildType == MainCity_Type_Tower) {
        setTower(panel, currentLevel);
        return;
    }
    const Setter* setter = setterOf(buildType);
    if (!setter) return;
    const Levels l{data->GetGameData(setter->table, currentLevel),
                   data->GetGameData(setter->table, currentLevel + 1)};
    // One of the two records is missing, for instance the next one at the top level: there is no
    // gain to show.
    if (!l.cur || !l.next) return;
    setter->fill(panel, buildType, currentLevel, l);
}

namespace {
// Load and unload are empty because this module keeps no state and registers no functions.
script::ModuleRegistrar buildingLvupInfoModule({"ui/BuildingLvupInfo", {}, [] {}, [] {}});
}  // namespace
