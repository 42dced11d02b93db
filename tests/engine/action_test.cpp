// Actions, easing, timelines and the scheduler on simulated time.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace engine {
namespace {

// Feeds hand-made time steps to the engine and checks what actions, easing curves, timelines and
// scheduled calls have done after each. Time moves when frame() passes its step to
// Director::update, so results depend on the steps and not on the machine's clock. The Director is
// one shared instance holding the action manager and the scheduler; the fixture resets it before
// and after each test so that leftovers of one cannot run in the next. Tests that loop over cases
// with running actions also reset it between cases.
class Actions : public ::testing::Test {
  protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
    static void frame(double dt) { Director::instance().update(dt); }
};

// A 0.2 s move, a 0.1 s delay and a call: the call happens once, in the frame that reaches
// 0.3 s of advanced time and not before, however the frames split that time.
TEST_F(Actions, SequenceCallsOnceAtItsEndHoweverFramesSplit) {
    // The splits differ in where 0.3 s falls: on a frame's end, as in {0.2, 0.1}; with whole
    // frames left over, as in {0.15, 0.15, 0.5, 0.5}; or deep inside one frame, as in {2.0}, which
    // has to finish the move, the delay and the call at once.
    const std::vector<std::vector<double>> splits = {
        {0.3},
        {0.1, 0.1, 0.1},
        std::vector<double>(9, 1.0 / 30),
        std::vector<double>(18, 1.0 / 60),
        {0.299, 0.001},
        {0.05, 0.25},
        {0.2, 0.1},
        {0.15, 0.15, 0.5, 0.5},
        {2.0},
    };
    for (const auto& frames : splits) {
        Director::instance().reset();
        auto node = Node::create();
        int calls = 0;
        // SIZE_MAX is no frame index, so a call that never happens also fails the comparison with
        // the expected frame.
        size_t calledIn = SIZE_MAX;
        size_t current = 0;
        node->runAction(Sequence::create(
            {MoveTo::create(0.2, {100, 50}), DelayTime::create(0.1), CallFunc::create([&] {
                 ++calls;
                 // The callback captures current by reference and so records the index of the
                 // frame being advanced when it runs, not the value at the time the sequence was
                 // built.
                 calledIn = current;
             })}));
        // The frame whose end first reaches 0.3 s (up to rounding of the frame times).
        size_t expected = 0;
        // Finds the frame by summing. For {0.15, 0.15, 0.5, 0.5} the sums are 0.15 and 0.3, so the
        // answer is index 1. The slack of 1e-9 is there because nine times 1/30 need not add up to
        // exactly 0.3 in doubles.
        for (double sum = 0; expected < frames.size(); ++expected)
            if ((sum += frames[expected]) >= 0.3 - 1e-9) break;
        for (current = 0; current < frames.size(); ++current) frame(frames[current]);
        const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
        EXPECT_EQ(calls, 1) << "frames summing to " << total;
        EXPECT_EQ(calledIn, expected) << "frames summing to " << total;
        // The comparison is exact: the finished move must sit on its target without a rounding
        // remainder, whatever the frame lengths were.
        EXPECT_EQ(node->getPosition(), (Vec2{100, 50}));
        // Nothing more happens later.
        frame(1.0);
        EXPECT_EQ(calls, 1);
        // A finished sequence also leaves the node's list of running actions; a spent one that
        // stayed there would be stepped in each later frame.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(Actions, SequenceHasNotCalledBeforeItsTime) {
    auto node = Node::create();
    int calls = 0;
    node->runAction(Sequence::create(
        {MoveTo::create(0.2, {1, 1}), DelayTime::create(0.1), CallFunc::create([&] { ++calls; })}));
    frame(0.1);
    frame(0.1);
    // Brings the time to 0.2999 s, just short of the call. The next step of 0.0001 s completes 0.3
    // s.
    frame(0.0999);
    EXPECT_EQ(calls, 0);
    frame(0.0001);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, EasedMovesEndExactlyOnTarget) {
    const Easing kinds[] = {Easing::Linear,
                            Easing::In,
                            Easing::Out,
                            Easing::InOut,
                            Easing::QuadIn,
                            Easing::QuadOut,
                            Easing::SineIn,
                            Easing::SineOut,
                            Easing::SineInOut,
                            Easing::ExponentialIn,
                            Easing::ExponentialOut,
                            Easing::ExponentialInOut,
                            Easing::BackIn,
                            Easing::BackOut,
                            Easing::BackInOut,
                            Easing::BounceIn,
                            Easing::BounceOut,
                            Easing::BounceInOut,
                            Easing::ElasticIn,
                            Easing::ElasticOut};
    // In float arithmetic start + (target - start) can miss the target by a last digit. The uneven
    // start and target give such an error the chance to show, and the check below is exact.
    const Vec2 target{123.456f, -78.9f};
    for (Easing kind : kinds) {
        Director::instance().reset();
        auto node = Node::create();
        node->setPosition(0.1f, 0.7f);
        node->runAction(EaseAction::create(MoveTo::create(0.3, target), kind));
        // Seven steps of 0.3/7 s can sum to slightly more or less than 0.3 s, and the move still
        // has to count as finished after the seventh.
        for (int i = 0; i < 7; ++i) frame(0.3 / 7);
        EXPECT_EQ(node->getPosition(), target) << "easing " << static_cast<int>(kind);
    }
}

TEST_F(Actions, EasingCurvesHaveTheirShape) {
    EXPECT_LT(ease(Easing::BackIn, 0.2), 0) << "back-in pulls back first";
    EXPECT_GT(ease(Easing::BackOut, 0.8), 1) << "back-out overshoots";
    EXPECT_LT(ease(Easing::ExponentialIn, 0.5), 0.05);
    EXPECT_GT(ease(Easing::ExponentialOut, 0.5), 0.95);
    // A sine ease-in is 1 - cos(t * pi / 2), so half way it is 1 - cos(pi / 4), about 0.293.
    EXPECT_NEAR(ease(Easing::SineIn, 0.5), 1 - std::cos(3.14159265358979 / 4), 1e-12);
    EXPECT_NEAR(ease(Easing::BounceOut, 1 / 2.75), 1.0, 1e-12) << "the first bounce lands";
    // The ends are compared exactly. The common exponential formula 2^(10(t - 1)) gives about
    // 0.001 at t = 0, so a curve built on it has to treat its ends separately to pass.
    for (Easing k : {Easing::BackIn, Easing::BounceOut, Easing::ExponentialIn, Easing::SineIn}) {
        EXPECT_EQ(ease(k, 0), 0);
        EXPECT_EQ(ease(k, 1), 1);
    }
}

TEST_F(Actions, EachTweenReachesItsValue) {
    auto node = Node::create();
    node->setPosition(10, 10);
    node->setScale(2);
    node->setRotation(350);
    node->setOpacity(0);
    // All five tweens run side by side. FadeIn lasts half as long as the rest, so it ends inside
    // the second frame and its opacity must then hold until the others finish.
    node->runAction(Spawn::create({MoveBy::create(0.5, {5, -5}), ScaleTo::create(0.5, 0.001f),
                                   RotateTo::create(0.5, 10), FadeIn::create(0.25),
                                   TintTo::create(0.5, {1, 2, 3})}));
    // From 350 to 10 the short way is 20 degrees forward. After 0.2 of 0.5 s the node stands at
    // 350 + 20 * 0.4 = 358, where the long way would already have taken it below 350.
    frame(0.2);
    // The rotation goes the short way round, through 360.
    EXPECT_GT(node->getRotation(), 350);
    frame(0.3);
    EXPECT_EQ(node->getPosition(), (Vec2{15, 5}));
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.001f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.001f);
    // The angle is left at 350 + 20 = 370 and not folded back to 10, so code that reads a rotation
    // after a RotateTo must allow for values beyond 360.
    EXPECT_FLOAT_EQ(node->getRotation(), 370);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), (Color3B{1, 2, 3}));
}

TEST_F(Actions, BezierFollowsTheCurveToItsEnd) {
    auto node = Node::create();
    const Vec2 s{100, 100}, b{300, 50};
    node->setPosition(s);
    // The first control point is the start itself, which is why S counts four times in the
    // half-way formula. With these numbers x is (400 + 600 + 300) / 8 = 162.5 and y is (400 + 1500
    // + 50) / 8 = 243.75.
    node->runAction(BezierTo::create(0.8, {s, {s.x + 100, s.y + 400}, b}));
    frame(0.4);
    // Half way: (S + 3 S + 3 C2 + B) / 8.
    EXPECT_NEAR(node->getPositionX(), (4 * s.x + 3 * (s.x + 100) + b.x) / 8, 1e-3);
    EXPECT_NEAR(node->getPositionY(), (4 * s.y + 3 * (s.y + 400) + b.y) / 8, 1e-3);
    frame(0.4);
    EXPECT_EQ(node->getPosition(), b);
}

TEST_F(Actions, SpawnHandsOnTheTimeBeyondItsLongestPart) {
    auto node = Node::create();
    int calls = 0;
    node->runAction(
        Sequence::create({Spawn::create({MoveBy::create(0.1, {1, 0}), ScaleTo::create(0.2, 3)}),
                          MoveBy::create(0.2, {10, 0}), CallFunc::create([&] { ++calls; })}));
    // The spawn lasts as long as its longest part, 0.2 s. The remaining 0.1 s goes to the second
    // move, which covers half of its 10, so x is 1 + 5. Without that hand-over the sequence would
    // fall behind by a part of a frame at each step.
    frame(0.3);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_NEAR(node->getPositionX(), 1 + 5, 1e-4) << "0.1 s of the second move";
    EXPECT_EQ(calls, 0);
    frame(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, RepeatsRunTheirCount) {
    auto node = Node::create();
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++calls; })}), 3));
    auto forever = Node::create();
    int ticks = 0;
    forever->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25), CallFunc::create([&] { ++ticks; })})));
    // One frame can hold several turns: the 0.1 s sequence ends at 0.1 and 0.2 s, and the 0.05 s
    // left over counts towards the third turn.
    frame(0.25);
    EXPECT_EQ(calls, 2);
    frame(1.0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // 1.25 s in total holds five turns of 0.25 s, one in the first frame and four in the second.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(forever->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, RemovingTheNodeStopsItsActionsEvenFromInside) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    int after = 0;
    // A weak pointer watches the child without keeping it alive, so expired() tells whether the
    // last owner has let go.
    std::weak_ptr<Node> watch = child;
    child->runAction(Sequence::create(
        {DelayTime::create(0.1), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    auto grandchild = Node::create();
    child->addChild(grandchild);
    int grandCalls = 0;
    grandchild->runAction(
        Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++grandCalls; })}));
    // From here the tree is to be the nodes' owner. Were these local pointers kept, the child
    // would outlive its removal and the expiry check would fail.
    child.reset();
    grandchild.reset();
    // The frame reaches 0.1 s past the delay, so the removal and the step after it both fall due
    // in this one frame; the sequence has to stop in the middle of its step.
    frame(0.2);
    EXPECT_EQ(after, 0) << "the step after the removal does not run";
    EXPECT_TRUE(watch.expired()) << "the removed node is released";
    frame(1);
    EXPECT_EQ(grandCalls, 0);
    // The grandchild was not removed itself, but it goes with its parent. Its delay would have
    // ended within the last frame, and the manager must hold no entry for it either.
    EXPECT_EQ(Director::instance().getActionManager().targetCount(), 0u);
}

TEST_F(Actions, ActionsStoppedOrStartedFromACallback) {
    auto node = Node::create();
    int first = 0, second = 0;
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          ++first;
                                          // Stops the very sequence that is running this callback.
                                          // Its second call must not follow, which is why first
                                          // stays at 1.
                                          node->stopAllActions();
                                          node->runAction(CallFunc::create([&] { ++second; }));
                                      }),
                                      CallFunc::create([&] { ++first; })}));
    frame(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "an action started during a step begins with the next frame";
    frame(0.1);
    EXPECT_EQ(second, 1);
}

TEST_F(Actions, OnlyNodesWithActionsAreVisited) {
    auto a = Node::create();
    auto b = Node::create();
    a->runAction(MoveBy::create(0.1, {1, 1}));
    b->runAction(MoveBy::create(0.3, {1, 1}));
    EXPECT_EQ(Director::instance().getActionManager().targetCount(), 2u);
    frame(0.2);
    // After 0.2 s the 0.1 s move is done and its node is dropped from the manager; the 0.3 s move
    // keeps the other node until the next frame.
    EXPECT_EQ(Director::instance().getActionManager().targetCount(), 1u);
    frame(0.2);
    EXPECT_EQ(Director::instance().getActionManager().targetCount(), 0u);
}

// Timelines

std::shared_ptr<Timeline> slide(int frames) {
    // At 10 frames a second, one second of simulated time is 10 timeline frames. The keys stay at
    // frames 0, 20, 30 and 39 whatever length is passed in, and both tracks address the nodes
    // tagged 5.
    auto tl = Timeline::create();
    tl->setFrameCount(frames);
    tl->setFrameRate(10);
    tl->addTrack({5,
                  Timeline::Property::Position,
                  {{0, 0, 0, true}, {20, 200, 0, true}, {39, 10, 0, true}}});
    tl->addTrack({5, Timeline::Property::Visible, {{0, 1, 0, true}, {30, 0, 0, true}}});
    return tl;
}

TEST_F(Actions, TimelinePlaysARangeOnceAndCallsAtItsLastFrame) {
    auto root = Widget::create();
    auto knob = Widget::create();
    knob->setTag(5);
    root->addChild(knob);
    auto tl = slide(39);
    root->setLayoutTimeline(tl);
    int ends = 0;
    tl->setLastFrameCallFunc([&] { ++ends; });

    // The end of the played range, frame 20, counts as the last frame here, although the timeline
    // itself is 39 long.
    tl->gotoFrameAndPlay(0, 20, false);
    EXPECT_EQ(knob->getPositionX(), 0);
    frame(1.0);  // 10 frames
    EXPECT_EQ(tl->getCurrentFrame(), 10);
    EXPECT_FLOAT_EQ(knob->getPositionX(), 100);
    EXPECT_EQ(ends, 0);
    // 15 more frames would lead from 10 to 25. Play stops at 20 without running past the range,
    // and the callback comes once.
    frame(1.5);
    EXPECT_EQ(tl->getCurrentFrame(), 20);
    EXPECT_FLOAT_EQ(knob->getPositionX(), 200);
    EXPECT_FALSE(tl->isPlaying());
    EXPECT_EQ(ends, 1);
    frame(5);
    EXPECT_EQ(ends, 1);

    // The way back, restarted while still running.
    tl->gotoFrameAndPlay(20, 39, false);
    frame(0.5);
    // The half second before had led to frame 25. The restart goes back to 20, and the 1.9 s that
    // follow are the 19 frames to 39.
    tl->gotoFrameAndPlay(20, 39, false);
    EXPECT_EQ(tl->getCurrentFrame(), 20);
    frame(1.9);
    EXPECT_EQ(tl->getCurrentFrame(), 39);
    EXPECT_FLOAT_EQ(knob->getPositionX(), 10);
    EXPECT_FALSE(knob->isVisible()) << "visibility holds from frame 30";
    // One end for each range that was played out; the run cut short by the restart adds none.
    EXPECT_EQ(ends, 2);
}

TEST_F(Actions, TimelineLoopsAndJumps) {
    auto root = Widget::create();
    auto knob = Widget::create();
    knob->setTag(5);
    root->addChild(knob);
    auto tl = slide(39);
    int ends = 0;
    tl->setLastFrameCallFunc([&] { ++ends; });
    // A jump before the timeline runs anywhere shows once it does.
    tl->gotoFrameAndPause(20);
    root->setLayoutTimeline(tl);
    // The paused position was chosen before there was a node to move. Attaching the timeline
    // applies it at once, without a frame passing.
    EXPECT_FLOAT_EQ(knob->getPositionX(), 200);
    frame(3);
    EXPECT_EQ(tl->getCurrentFrame(), 20) << "paused";

    tl->gotoFrameAndPlay(0, 10, true);
    frame(2.5);  // 25 frames: two turns and half of a third
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(tl->getCurrentFrame(), 5);
    EXPECT_TRUE(tl->isPlaying());
    tl->pause();
    frame(1);
    EXPECT_EQ(tl->getCurrentFrame(), 5);
    tl->resume();
    // Resuming goes on from frame 5, so half a second reaches frame 10 and completes the third
    // turn.
    frame(0.5);
    EXPECT_EQ(ends, 3);
}

// A timeline run on a node that shares a tag with the child it animates (a slider run on a
// page's switch node 5 whose knob is 5 too) moves the child and leaves the node where it is; a
// track whose tag only the node holds moves the node.
TEST_F(Actions, TimelineTracksReachTheNodesBelowBeforeTheNodeItRunsOn) {
    auto root = Widget::create();
    root->setTag(5);
    // An x of 400 occurs nowhere in the track, so a position written to the wrong node would be
    // noticed.
    root->setPosition({400, 10});
    auto knob = Widget::create();
    knob->setTag(5);
    root->addChild(knob);
    auto tl = slide(39);
    tl->gotoFrameAndPause(20);
    root->runAction(tl);
    EXPECT_FLOAT_EQ(knob->getPositionX(), 200);
    EXPECT_FLOAT_EQ(root->getPositionX(), 400);

    auto alone = Widget::create();
    alone->setTag(5);
    auto own = slide(39);
    own->gotoFrameAndPause(20);
    alone->runAction(own);
    EXPECT_FLOAT_EQ(alone->getPositionX(), 200);
}

// Scheduler

TEST_F(Actions, ScheduleRunsItsCountWithElapsedTimes) {
    Scheduler& s = Director::instance().getScheduler();
    std::vector<double> once, thrice, forever;
    // The third argument counts the calls after the first: 0 gives one call and 2 gives three.
    // Left out, the calls go on until unscheduled.
    const ScheduleId a = s.schedule([&](double e) { once.push_back(e); }, 5, 0);
    const ScheduleId b = s.schedule([&](double e) { thrice.push_back(e); }, 1, 2);
    const ScheduleId c = s.schedule([&](double e) { forever.push_back(e); }, 0.5);
    // Zero is the id of a refused schedule, so a valid one tests as true.
    EXPECT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    for (int i = 0; i < 210; ++i) frame(1.0 / 30);  // 7 s
    EXPECT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0], 5, 1e-9);
    EXPECT_FALSE(s.isScheduled(a)) << "a schedule that ran out is gone";
    EXPECT_FALSE(s.unschedule(a));
    ASSERT_EQ(thrice.size(), 3u);
    for (double e : thrice) EXPECT_NEAR(e, 1, 1e-9);
    // 7 s holds 14 intervals of 0.5 s.
    EXPECT_EQ(forever.size(), 14u);
    EXPECT_TRUE(s.unschedule(c));
    frame(5);
    EXPECT_EQ(forever.size(), 14u);
    EXPECT_EQ(s.scheduledCount(), 0u);
}

TEST_F(Actions, ScheduleCatchesUpOncePerFrameWithoutDrift) {
    Scheduler& s = Director::instance().getScheduler();
    std::vector<double> calls;
    // Due times stay on multiples of the interval. The second call is due at 2.0 s and not one
    // second after the late first call at 1.4 s, so the frame ending at 2.1 s already makes it.
    s.schedule([&](double e) { calls.push_back(e); }, 1);
    frame(0.7);
    frame(0.7);  // 1.4: first call
    frame(0.7);  // 2.1: second call, on time
    frame(3.5);  // 5.6: one call for the long frame
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[0], 1.4, 1e-9);
    EXPECT_NEAR(calls[1], 0.7, 1e-9);
    // The long frame passes the due times 3, 4 and 5 but makes one call, which is told the full
    // 3.5 s. The elapsed times therefore still add up to 5.6 s.
    EXPECT_NEAR(calls[2], 3.5, 1e-9);
}

TEST_F(Actions, ScheduleChangedFromInsideItsCall) {
    Scheduler& s = Director::instance().getScheduler();
    int self = 0, other = 0, added = 0;
    ScheduleId otherId = 0;
    ScheduleId selfId = 0;
    // The callback captures both ids by reference because they are assigned after it is built; by
    // the first frame they hold their values.
    selfId = s.schedule(
        [&](double) {
            ++self;
            s.unschedule(selfId);
            // The other schedule is due in this same frame, and cancelling it here must still
            // prevent its call.
            s.unschedule(otherId);
            // Interval 0 with no repeats means a single call, so added stays at 1 over the three
            // frames.
            s.schedule([&](double) { ++added; }, 0, 0);
        },
        0.1);
    otherId = s.schedule([&](double) { ++other; }, 0.1);
    frame(0.1);
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(added, 1);
    // A null callback or a negative interval is refused with id 0, and nothing is scheduled.
    EXPECT_EQ(s.schedule(nullptr, 1), 0);
    EXPECT_EQ(s.schedule([](double) {}, -1), 0);
}

}  // namespace
TEST_F(Actions, TimelineOpacityIsDefinedForExtremeAndNaNKeyFrames) {
    // Key frames at the ends of the float range: a float step between them overflows and
    // makes NaN at the first frame; NaN itself shows as transparent.
    const float big = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::vector<Timeline::KeyFrame> frames;
        int frame;
        int opacity;
    } cases[] = {
        {{{0, big, 0, true}, {10, -big, 0, true}}, 0, 255},
        {{{0, big, 0, true}, {10, -big, 0, true}}, 5, 0},
        {{{0, big, 0, true}, {10, -big, 0, true}}, 10, 0},
        {{{0, nan, 0, true}, {10, 200, 0, true}}, 0, 0},
        {{{0, 100, 0, true}, {10, nan, 0, true}}, 5, 0},
        {{{0, 0, 0, true}, {10, 200, 0, true}}, 5, 100},
    };
    for (const auto& c : cases) {
        auto root = Widget::create();
        // No row expects 77, so a track that never reached the widget fails in each case.
        root->setOpacity(77);
        auto tl = Timeline::create();
        tl->setFrameCount(10);
        // The root was given no tag and has no children; a track with kInvalidTag acts on the root
        // itself.
        tl->addTrack({kInvalidTag, Timeline::Property::Opacity, c.frames});
        root->setLayoutTimeline(tl);
        tl->gotoFrameAndPause(c.frame);
        EXPECT_EQ(root->getOpacity(), c.opacity) << c.frame;
    }
}

}  // namespace engine
