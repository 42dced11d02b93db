// Picture widgets: the image view, the loading (progress) bar and the slider.
#pragma once

#include "engine/Widget.h"

#include <functional>
#include <string>

namespace engine {

class ImageView : public Widget {
  public:
    static std::shared_ptr<ImageView> create(std::string file = "",
                                             TextureResType type = TextureResType::Local);
    ImageView();
    const char* kindName() const override { return "ImageView"; }

    // The picture by file name or sprite-sheet frame name; the empty name clears it. A view that
    // sizes itself to its picture takes the picture's registered size (SpriteFrames).
    void loadTexture(std::string name, TextureResType type = TextureResType::Local);
    const std::string& getTextureFile() const { return texture_; }
    TextureResType getTextureResType() const { return resType_; }
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(Rect insets) { capInsets_ = insets; }
    Rect getCapInsets() const { return capInsets_; }
    void setFlippedX(bool on) { flippedX_ = on; }
    bool isFlippedX() const { return flippedX_; }
    void ignoreContentAdaptWithSize(bool ignore) override;

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<ImageView>(*this); }

  private:
    void fit();

    std::string texture_;
    TextureResType resType_ = TextureResType::Local;
    bool scale9_ = false;
    bool flippedX_ = false;
    Rect capInsets_;
};

class LoadingBar : public Widget {
  public:
    enum class Direction { Left, Right };  // the end the bar grows from

    static std::shared_ptr<LoadingBar> create(std::string file = "", float percent = 0);
    LoadingBar() = default;
    const char* kindName() const override { return "LoadingBar"; }

    void loadTexture(std::string name, TextureResType type = TextureResType::Local);
    const std::string& getTextureFile() const { return texture_; }
    TextureResType getTextureResType() const { return resType_; }
    // Kept within 0 to 100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<LoadingBar>(*this); }

  private:
    std::string texture_;
    TextureResType resType_ = TextureResType::Local;
    float percent_ = 0;
    Direction direction_ = Direction::Left;
};

// A bar with a ball that the player drags; the percent follows the touch along its width. The
// percent is a whole value from 0 to the maximum, so a count slider keeps the count itself.
class Slider : public Widget {
  public:
    using Callback = std::function<void(Slider* sender, int percent)>;
    // What a slider tells its event listener: the percent moved, the ball taken, let go or lost.
    enum class Event { PercentChanged, BallDown, BallUp, BallCancel };
    using EventCallback = std::function<void(Slider* sender, Event event)>;

    static std::shared_ptr<Slider> create();
    Slider();
    const char* kindName() const override { return "Slider"; }

    void loadBarTexture(std::string name, TextureResType type = TextureResType::Local);
    void loadProgressBarTexture(std::string name, TextureResType type = TextureResType::Local);
    void loadSlidBallTextures(std::string normal, std::string pressed = "",
                              std::string disabled = "",
                              TextureResType type = TextureResType::Local);
    const std::string& getBarTexture() const { return bar_; }
    const std::string& getProgressBarTexture() const { return progress_; }
    const std::string& getBallTexture() const { return ball_; }
    TextureResType getTextureResType() const { return resType_; }
    // Kept within 0 and the maximum; changes made here call no listener.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setMaxPercent(int max);
    int getMaxPercent() const { return maxPercent_; }
    // Called when a touch changes the percent.
    void addEventListener(Callback cb) { listener_ = std::move(cb); }
    // Called with every slider event; kept beside the percent listener.
    void addSliderEventListener(EventCallback cb) { eventListener_ = std::move(cb); }

    // There is no finger here: dragTo stands for the player moving the ball to `percent` (its
    // PercentChanged when the percent changes, BallDown first when the ball was not held), and
    // releaseBall for letting it go (BallUp).
    void dragTo(int percent);
    void releaseBall();

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCanceled(const Touch& touch) override;

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<Slider>(*this); }

  private:
    void followTouch(const Touch& touch);
    void moveTo(int percent);
    void send(Event event);

    std::string bar_;
    std::string progress_;
    std::string ball_;
    TextureResType resType_ = TextureResType::Local;
    int percent_ = 0;
    int maxPercent_ = 100;
    bool held_ = false;
    Callback listener_;
    EventCallback eventListener_;
};

}  // namespace engine
