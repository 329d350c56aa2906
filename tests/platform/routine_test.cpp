/*
 * Checks when coroutine routines and delayed calls run, by stepping a world to chosen times and
 * reading a log of tagged time stamps. A routine runs inside its caller up to the first wait, is
 * then held by the world, and goes on in the first frame at or past its due time. Destroying the
 * component drops its routines. Times are compared in microseconds, at 120 fps unless a test makes
 * its own world.
 */
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "support/fixture.h"

namespace vantor {
namespace {

// Records when each step of its routines ran, in frames.
class Stepper : public Component {
public:
    std::vector<std::pair<std::string, Micros>> log;
    void mark(const std::string& what) { log.emplace_back(what, world().now()); }

    // The tag is taken by value because the coroutine outlives the call: a reference to the
    // caller's temporary would dangle after the first wait.
    Routine Waits(double seconds, std::string tag) {
        mark(tag + ":begin");
        co_await wait(seconds);
        mark(tag + ":end");
    }
    // Waits after the last mark as well, so one pass takes 0.3 s and not 0.2.
    Routine Pass() {
        for (int i = 0; i < 3; ++i) {
            mark("pass");
            co_await wait(0.1);
        }
    }
    // The flag is read only between passes, so clearing it lets the running pass finish first.
    Routine Loop() {
        while (looping) co_await Pass();
        mark("loop:end");
    }
    bool looping = true;
    void Show() { object().SetActive(true); }
    void Invoked() { mark("invoked"); }
};

VANTOR_COMPONENT(Stepper) { bind.hiddenOp("Show", &Stepper::Show).hiddenOp("Invoked", &Stepper::Invoked); }

struct RoutineTest : ::testing::Test {
    test::TestWorld tw;
    // The members are initialised in this order, each from the one before it, so they must not be
    // rearranged.
    Object& obj = tw.world.createRoot("Obj");
    Stepper& s = obj.addComponent<Stepper>();
};

TEST_F(RoutineTest, RunsToFirstWaitInsideTheCallerAndResumesAtOrPastTheDueFrame) {
    tw.step();  // frame 0 at 0
    s.Waits(0.1, "a");
    ASSERT_EQ(s.log.size(), 1u);
    tw.runUntil(0.09);
    EXPECT_EQ(s.log.size(), 1u);
    tw.runUntil(0.1);  // frame 12 is exactly 0.1 s at 120 fps
    ASSERT_EQ(s.log.size(), 2u);
    EXPECT_EQ(s.log[1].second, 100000);
}

TEST_F(RoutineTest, DueTimeBetweenFramesResumesInTheNextFrame) {
    test::TestWorld slow(100);
    Stepper& p = slow.world.createRoot("P").addComponent<Stepper>();
    slow.step();
    p.Waits(0.015, "a");  // due at 15 ms; frames at 10 and 20 ms
    slow.runUntil(0.05);
    ASSERT_EQ(p.log.size(), 2u);
    EXPECT_EQ(p.log[1].second, 20000);
}

TEST_F(RoutineTest, ZeroWaitNeverEndsInItsOwnFrame) {
    tw.step();
    s.Waits(0, "z");
    EXPECT_EQ(s.log.size(), 1u);
    tw.step();
    ASSERT_EQ(s.log.size(), 2u);
    EXPECT_EQ(s.log[1].second, frameTime(1, 120));
}

// Seconds too many for the clock (a float field may hold 3e38) mean never: an overflowed
// conversion would have come at once.
TEST_F(RoutineTest, AWaitOrADelayTooLongForTheClockNeverComes) {
    tw.step();
    // In microseconds 1e13 s is 1e19, more than the 9.2e18 or so that a signed 64-bit count can
    // hold.
    for (double seconds : {1e13, 3e38, 1e300}) {
        s.Waits(seconds, "w");
        s.Invoke("Invoked", seconds);
    }
    s.Invoke("Invoked", 0.5);
    tw.runUntil(1);
    ASSERT_EQ(s.log.size(), 4u) << "the three beginnings and the one call due";
    EXPECT_EQ(s.log.back(), (std::pair<std::string, Micros>{"invoked", 500'000}));
}

TEST_F(RoutineTest, TwoStartsRunTwoRoutines) {
    tw.step();
    s.Waits(0.05, "a");
    s.Waits(0.05, "b");
    tw.runUntil(0.1);
    // Two beginnings and two ends: the second start neither replaces nor restarts the first.
    EXPECT_EQ(s.log.size(), 4u);
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentInTheFrameItEnds) {
    tw.step();
    s.Loop();
    tw.runUntil(0.3);  // passes at 0, 0.1, 0.2 then the next pass at 0.3
    std::vector<Micros> passes;
    for (auto& [what, t] : s.log)
        if (what == "pass") passes.push_back(t);
    ASSERT_GE(passes.size(), 4u);
    // Each pass marks three times, so index 3 is the first mark of the second pass. It shows no
    // extra frame between the end of one pass and the start of the next.
    EXPECT_EQ(passes[3], 300000);
    // The pass begun at 0.3 still marks at 0.4 and 0.5 and ends at 0.6, which leaves room before
    // 0.7.
    s.looping = false;
    tw.runUntil(0.7);
    EXPECT_EQ(s.log.back().first, "loop:end");
    EXPECT_EQ(tw.world.pendingRoutines(), 0u);
}

TEST_F(RoutineTest, RoutineDiesWithItsComponent) {
    tw.step();
    s.Waits(0.5, "a");
    // Adds a routine that is itself waiting for a nested one, so both levels have to go with the
    // component.
    s.Loop();
    EXPECT_GT(tw.world.pendingRoutines(), 0u);
    tw.world.destroy(obj);
    EXPECT_EQ(tw.world.pendingRoutines(), 0u);
    tw.runUntil(1);  // nothing resumes into freed memory (the sanitizers would see it)
}

TEST_F(RoutineTest, DelayedCallFiresOnAnInactiveObject) {
    obj.SetActive(false);
    tw.step();
    s.Invoke("Show", 0.5);
    tw.runUntil(0.49);
    EXPECT_FALSE(obj.activeSelf());
    tw.runUntil(0.5);
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_EQ(tw.lines("object.active Obj true"), std::vector<std::string>{"0.500 object.active Obj true"});
}

TEST_F(RoutineTest, AWaitOrDelayPastTheClocksRangeIsDueNeverNotNow) {
    obj.SetActive(false);
    tw.step();
    for (double far : {3e38, 1e13, 1e300}) {
        s.Waits(far, "far");
        s.Invoke("Show", far);
    }
    tw.runUntil(1);
    // Jumps there in a single frame. 9e12 s is 9e18 microseconds, so a "never" stored as some
    // merely large time below that would fire here.
    tw.world.runFrame(secondsToMicros(9e12));  // later than any run reaches, still inside the clock
    EXPECT_EQ(s.log.size(), 3u) << "only the three waits' beginnings";
    EXPECT_FALSE(obj.activeSelf());
}

}  // namespace
}  // namespace vantor
