// Actions on simulated time: the base, the instant actions (call-function, show, hide, remove,
// place) and the composites (sequence, spawn, repeat). Tweens and easing are in Tweens.h.
//
// An action is advanced by the frame time; it reports how much of a frame's time it did not use
// once it ends, so a sequence hands the rest of the frame to its next action and the whole runs
// the same however the frames split the time.
#pragma once

#include "engine/Node.h"
#include "engine/Types.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

class Action {
  public:
    virtual ~Action() = default;

    // Binds the action to `target` and resets it to its beginning.
    virtual void start(Node* target);
    // Moves the action on by `dt` seconds. Returns the part of `dt` left over after it ended
    // (0 while it runs on).
    virtual double advance(double dt) = 0;
    // Ends the action where it stands.
    virtual void stop();
    bool isDone() const { return done_; }
    // In seconds; negative for an action without end.
    virtual double getDuration() const = 0;
    virtual ActionPtr clone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = kInvalidTag;
};

// Runs once, taking no time.
class InstantAction : public Action {
  public:
    double advance(double dt) override;
    double getDuration() const override { return 0; }

  protected:
    virtual void execute() = 0;
};

class CallFunc : public InstantAction {
  public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    ActionPtr clone() const override;

  protected:
    void execute() override;

  private:
    std::function<void()> fn_;
};

// A call-function that receives the node it runs on.
class CallFuncN : public InstantAction {
  public:
    static std::shared_ptr<CallFuncN> create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    ActionPtr clone() const override;

  protected:
    void execute() override;

  private:
    std::function<void(Node*)> fn_;
};

class Show : public InstantAction {
  public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    ActionPtr clone() const override { return create(); }

  protected:
    void execute() override;
};

class Hide : public InstantAction {
  public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    ActionPtr clone() const override { return create(); }

  protected:
    void execute() override;
};

// Detaches the node from its parent (with clean-up, which also ends this action's sequence).
class RemoveSelf : public InstantAction {
  public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
    ActionPtr clone() const override { return create(); }

  protected:
    void execute() override;
};

class Place : public InstantAction {
  public:
    static std::shared_ptr<Place> create(Vec2 position) {
        return std::make_shared<Place>(position);
    }
    explicit Place(Vec2 position) : position_(position) {}
    ActionPtr clone() const override { return create(position_); }

  protected:
    void execute() override;

  private:
    Vec2 position_;
};

// One after the other; each starts when the one before it ends, from the state it left.
class Sequence : public Action {
  public:
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions);
    static std::shared_ptr<Sequence> create(std::initializer_list<ActionPtr> actions) {
        return create(std::vector<ActionPtr>(actions));
    }
    explicit Sequence(std::vector<ActionPtr> actions);

    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override;
    ActionPtr clone() const override;

  private:
    std::vector<ActionPtr> actions_;
    size_t index_ = 0;
};

// All at once; ends with the longest.
class Spawn : public Action {
  public:
    static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions);
    static std::shared_ptr<Spawn> create(std::initializer_list<ActionPtr> actions) {
        return create(std::vector<ActionPtr>(actions));
    }
    explicit Spawn(std::vector<ActionPtr> actions);

    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override;
    ActionPtr clone() const override;

  private:
    std::vector<ActionPtr> actions_;
};

// `times` runs of one action; each run starts from where the last one left the node.
class Repeat : public Action {
  public:
    static std::shared_ptr<Repeat> create(ActionPtr action, int times);
    Repeat(ActionPtr action, int times) : action_(std::move(action)), times_(times) {}

    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override;
    ActionPtr clone() const override;

  private:
    ActionPtr action_;
    int times_;
    int count_ = 0;
};

class RepeatForever : public Action {
  public:
    static std::shared_ptr<RepeatForever> create(ActionPtr action);
    explicit RepeatForever(ActionPtr action) : action_(std::move(action)) {}

    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override { return -1; }
    ActionPtr clone() const override;

  private:
    ActionPtr action_;
};

}  // namespace engine
