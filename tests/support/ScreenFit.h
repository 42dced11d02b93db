// What a page shows, held to the 640 x 1136 design screen as a player reads it: each shown widget
// on the screen and inside its parent, each shown button pressable, no raw text key, and (for a
// page with its data in) each text's laid-out lines inside its box, each value read as one
// (ScreenValues.h), no two texts over each other and no text over a control it does not caption
// whatever their parents, no shown label that shows nothing and no control with neither caption
// nor picture; a tap at the centre of each control and of each text that stands on one reaches
// that control (the touch dispatcher asked, nothing touched). Read as drawn (children in z-order,
// then in the order added, each above what came before): no text under a picture or panel drawn
// after it, no control with its middle under one that is not its own, no text unseen (at opacity
// 0, in the colour of the panel under it, cut to nothing by a frame that clips), and, over the
// open pages composed bottom up, no text of a lower page showing under an upper page's texts or
// controls where the upper page draws nothing of its own under them, nor a lower page's control
// under an upper page's picture where nothing drawn between grounds it. A drop-down open on a page
// (a list drawn after a control over the whole screen that closes it) stands over that page the
// same way: what the page drew before it is covered, neither pressed nor read, and shows nowhere
// through the drop-down. The layout test and the page check share it.
#pragma once

#include "engine/RichText.h"
#include "engine/Types.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace polis::test {

// What a widget of a page fails.
enum class FitFault {
    OffScreen,
    OutsideParent,
    NotPressable,
    RawKey,
    TextOverflow,      // its laid-out lines do not fit its box
    EmptyBox,          // a rich text with lines in a box of no size
    TextOverlap,       // over another text, whatever their parents
    EmptyText,         // empty where the layout gives it a text
    CaptionAstray,     // a second label over a sibling button: it names another one
    TextOverButton,    // over a control (a button) it does not caption
    BlankText,         // a shown label that shows nothing
    BareButton,        // a shown control with neither caption nor picture
    TapAstray,         // a tap at its centre reaches another control than the one it is or names
    TextUnderPicture,  // under a picture or panel drawn after it
    ControlCovered,    // a control with its middle under a picture or panel drawn after it
    ZeroOpacity,       // a shown text drawn at opacity 0
    GroundColour,      // in the colour of the panel it is drawn on
    ClippedAway,       // a frame that clips (not a scroll view) leaves nothing of it in sight
    ShowsThrough,      // a lower page's text shows under it: its page draws nothing under it
    BadValue,          // a placeholder left unfilled, "nan", "inf" or a negative zero
    TimerAtZero,       // a countdown that runs while it reads zero
    ZeroValue,         // a number shown as 0 where the server holds one
    NoGround,          // its page, over another, draws nothing of its own under it
};
const char* FitFaultName(FitFault f);

struct FitFailure {
    std::string widget;  // the path of tags from the page's root ("/1/3/21")
    FitFault fault;
    std::string detail;
};

// A known exception: the layout, the widget (its path of tags from the page's root, as the
// failures name it; every widget below it is covered too, none when the path ends in "$"; a "*"
// stands for any one tag, a row of a list), the faults it is allowed and why.
struct FitException {
    const char* layout;
    const char* widget;
    std::vector<FitFault> faults;
    const char* why;
};

// The layouts' widgets placed so by design, with why.
const std::vector<FitException>& FitExceptions();
bool FitCovers(const FitException& e, const std::string& layout, const FitFailure& f);

// Holds a run's failures against a list of allowed ones (the design exceptions, the known
// faults): a failure that no entry covers fails the test at once; `finish` fails for each entry
// that covered nothing, so the list shrinks as the pages are mended.
class FitLedger {
  public:
    explicit FitLedger(const std::vector<FitException>& allowed) : allowed_(allowed) {}
    void hold(const std::string& layout, const FitFailure& f);
    // `entry` names what an entry is ("the exception for"), `stale` what to do with an unused one.
    void finish(const char* entry, const char* stale) const;

  private:
    const std::vector<FitException>& allowed_;
    std::vector<bool> used_ = std::vector<bool>(allowed_.size());
};

struct FitOptions {
    // Each shown button takes a press at its centre, and so does each text that stands on one
    // (false for a page that another covers).
    bool pressable = true;
    // The text faults too (TextOverflow, EmptyBox, TextOverlap, TextOverButton, CaptionAstray,
    // BadValue, TimerAtZero, and as drawn TextUnderPicture, ControlCovered, ZeroOpacity,
    // GroundColour, ClippedAway): a page with its data in.
    bool texts = false;
    // With the texts, the blank faults (BlankText, BareButton): a page the code has filled whole,
    // not a layout with one label given its text.
    bool blanks = true;
    // With the texts, a number shown as 0 is a value lost (ZeroValue): a page whose seed holds
    // every number a player is shown above 0.
    bool zeros = false;
    // Given, gets the layout nodes (engine::Node::getLayoutNode) of the texts shown in sight
    // with something in them and of the controls shown in sight.
    std::vector<int>* seen = nullptr;
};

// Walks the page as it is shown: hidden subtrees are skipped, and a widget that its clipping
// ancestors (a scroll view's view) leave wholly out of sight is only held to its parent's box,
// since it is not on the screen until it is scrolled in.
std::vector<FitFailure> FitCheck(engine::Widget& page, const FitOptions& options = {});

// The open pages, from the bottom up as drawn, composed: each page's texts and controls (by the
// page's index) under which a lower page's text shows, with no picture or panel drawn between,
// and its pictures over the middle of a lower page's control that nothing drawn between grounds.
struct FitPageFailure {
    size_t page;
    FitFailure failure;
};
std::vector<FitPageFailure> FitShowThrough(const std::vector<engine::Widget*>& pages);

// How a layout stands over what is below it: a full page hides it whole; a pop-up dims it under a
// mask and stands on a panel of its own; a page that holds a thing of the map in view (the camera
// brings a building to a point the page leaves open) stands on panels of its own around it; a
// part of another page or of the map (a row template, a bar, a bubble, an overlay meant to let
// the map show) draws no ground of its own.
enum class FitPageKind { FullPage, PopUp, Framing, Part };
// The shipped layouts that open as pop-ups or as parts, with why, as the code that opens each
// shows it (the layer and movement it opens with, what it stands over); every other layout opens
// as a full page.
struct FitLayoutKind {
    const char* layout;
    FitPageKind kind;
    const char* why;
};
const std::vector<FitLayoutKind>& FitLayoutKinds();
FitPageKind FitKindOf(std::string_view layout);
// What a page draws of its own under what it shows, as its kind asks (FitFault::NoGround each
// lack): a full page an opaque picture or panel over the whole screen under its first text and
// control; a pop-up a mask over the whole screen under its first text and control, and each text
// and control on an opaque picture or panel of its own (its panel, or the control's own picture);
// a page that frames the map each text and control on such a panel.
std::vector<FitFailure> FitGround(engine::Widget& page, FitPageKind kind);

// The labels and button titles of the open page `page` (made from layout `layout`) that show
// nothing where a fresh copy of the layout gives them a text.
std::vector<FitFailure> FitEmptyTexts(engine::Widget& page, std::string_view layout);

// The touch-enabled buttons of `node` that cover the whole screen: the close areas behind a
// page's panel.
std::vector<engine::Widget*> FitScreenCloses(engine::Node& node);

// Whether a touch at one of the corners of `box` (4 points in) reaches `w`.
bool FitTapAtACornerReaches(const engine::Widget& w, const engine::Rect& box);

// Every layout below the source tree's assets/layouts, by the name a page is opened with, sorted.
std::vector<std::string> FitShippedLayouts();

// How a path of tags names `child` of `parent` ("/1/3/21"): its tag, else its name, else "*";
// a scroll view's inner container is "content".
std::string FitChildLabel(const engine::Node& parent, const engine::Node& child);
// A text (a label, a rich text) or a control (a button, a check box).
bool FitIsTextOrButton(const engine::Node& node);

// Whether `inner` lies inside `outer`, give or take float rounding.
bool FitInside(const engine::Rect& inner, const engine::Rect& outer);
std::string FitDescribe(const engine::Rect& r);

// Every shown label and rich text of `page` whose text `widest` widens (to the widest values a
// player meets), given its widened text; the texts as they were come back when the returned list
// is handed to FitRestore.
struct FitWidened {
    engine::Node* node;
    std::string was;                          // a label's text
    std::vector<engine::RichElement> pieces;  // a rich text's elements
};
std::vector<FitWidened> FitWiden(engine::Node& page,
                                 const std::function<std::string(const std::string&)>& widest);
void FitRestore(const std::vector<FitWidened>& widened);

}  // namespace polis::test
