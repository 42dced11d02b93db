// The native countdown label: an action on a label that writes the seconds left ("HH:MM:SS") as
// the engine's time runs, rewriting the text only when the whole second changes, and calls back
// once when the time left comes down to a mark. The label keeps what it counts for in its own
// user data (the layer puts a progress kind and id there).
#pragma once

#include "engine/Tweens.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Text;
class TextBMFont;
class Widget;
}  // namespace engine

namespace qorex {

class CCountDownLabel : public engine::IntervalAction {
  public:
    using Callback = std::function<void(engine::Text* label)>;
    // Counts down from `seconds` to 0. With a mark, `onMark` is called once when the time left
    // comes down to it from above (not when the count starts below the mark).
    static std::shared_ptr<CCountDownLabel> create(double seconds,
                                                   std::optional<double> mark = std::nullopt,
                                                   Callback onMark = {});
    CCountDownLabel(double seconds, std::optional<double> mark, Callback onMark)
        : IntervalAction(seconds), mark_(mark), onMark_(std::move(onMark)) {}

    void update(double t) override;
    engine::ActionPtr clone() const override { return create(duration_, mark_, onMark_); }
    // Starts the countdown on a label (any running countdown of the label is replaced).
    static void Start(engine::Text* label, double seconds,
                      std::optional<double> mark = std::nullopt, Callback onMark = {});
    // The same on a bitmap-font label (its mark's callback gets no text label).
    static void Start(engine::TextBMFont* label, double seconds);
    static constexpr int kActionTag = 0x43440;  // the tag of the countdown action on its label

  protected:
    void onStart() override;

  private:
    static void startOn(engine::Widget* label, double seconds, std::optional<double> mark,
                        Callback onMark);
    const std::string& shownText() const;
    void show(std::string text);

    std::optional<double> mark_;
    Callback onMark_;
    engine::Text* label_ = nullptr;
    engine::TextBMFont* bmLabel_ = nullptr;
    long long shown_ = -1;
    bool fired_ = false;
    bool marking_ = false;  // the mark's callback runs
};

}  // namespace qorex
