// The native number roll: an action on a label that counts its number from one amount to
// another over a time, writing it as the menu bar writes amounts (shortened "1.2K" or in full
// "1,234"). It ends exactly on the last amount.
#pragma once

#include "engine/Tweens.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace engine {
class Text;
class TextBMFont;
}  // namespace engine

namespace qorex {

class CActionNumChange : public engine::IntervalAction {
  public:
    static std::shared_ptr<CActionNumChange> create(double seconds, int64_t from, int64_t to,
                                                    bool shorten);
    CActionNumChange(double seconds, int64_t from, int64_t to, bool shorten)
        : IntervalAction(seconds), from_(from), to_(to), shorten_(shorten) {}

    void update(double t) override;
    engine::ActionPtr clone() const override;

    int64_t getFrom() const { return from_; }
    int64_t getTo() const { return to_; }
    bool isShortened() const { return shorten_; }
    // A roll made once and started again with new amounts (the menu bar's).
    void SetAmounts(int64_t from, int64_t to) {
        from_ = from;
        to_ = to;
    }

  protected:
    void onStart() override;

  private:
    int64_t from_;
    int64_t to_;
    bool shorten_;
    // The label as its kind, found once per start: the update runs every frame.
    engine::TextBMFont* bmLabel_ = nullptr;
    engine::Text* label_ = nullptr;
    // The last amount formatted and its text: a roll over a small difference writes the same
    // number for many frames, and formatting it is most of a step.
    double formatted_ = std::numeric_limits<double>::quiet_NaN();
    std::string text_;
};

}  // namespace qorex
