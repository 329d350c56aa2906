// The gun end to end: the generated fixture scene run by the headless program, the trigger
// clicked by the script and the card routine's steps traced on the virtual clock.
#include <gtest/gtest.h>

#include "belt/sim_run.h"
#include "gun/gun_scene.h"

namespace vantor::test {
namespace {

// A nonzero exit status is reported with the run's errors, but EXPECT does not stop the test, so
// the trace is still compared afterwards.
SimRun runGun(const std::string& script, const std::string& until) {
    SimRun run = runScene(gunSceneJson(), script, until, {});
    EXPECT_EQ(run.status, 0) << run.errors;
    return run;
}

// The click at 0.5 lights the button at once and the title call follows 0.3 later, at 0.8. The FAR
// wait of 1.7 puts the voice at 2.5, and the loop starts 0.5 after that, at 3.0. The reset then
// clears the image before the control, although the script had set them the other way round.
TEST(GunHeadless, FarCardIsAnsweredAtItsTimesAndTheReaderResetClearsTheDeck) {
    SimRun run = runGun(
        "0.10 set Deck/FAR_Modern3_Control true\n"
        "0.10 set Raer/FAR_Modern3_Raer true\n"
        "0.10 set Cards/FAR_Modern3_Card true\n"
        "0.50 click Gun/Trigger\n"
        "3.50 call Gun OstrelRaerControl.DriverRaerControl\n",
        "4");
    EXPECT_EQ(run.trace,
              "0.000 scene.load GunFixture\n"
              "0.100 object.active Deck/FAR_Modern3_Control true\n"
              "0.100 object.active Raer/FAR_Modern3_Raer true\n"
              "0.100 object.active Cards/FAR_Modern3_Card true\n"
              "0.500 object.active Buttons/Active_Shoot_Button true\n"
              "0.800 sound.play Sounds/Final_Attack_Rider\n"
              "2.500 sound.play Sounds/Modern3_DJ\n"
              "3.000 sound.play Sounds/Ostrel_Loop_Sound\n"
              "3.500 object.active Raer/FAR_Modern3_Raer false\n"
              "3.500 object.active Deck/FAR_Modern3_Control false\n");
}

TEST(GunHeadless, ChangeCardThenMonsterCardInOneRun) {
    SimRun run = runGun(
        "0.10 set Cards/Modern5Monster_Card true\n"
        "0.10 set Cards/Brute_Ostrel_Card true\n"
        "1.00 click Gun/Trigger\n",
        "5");
    // Cuts off the lines before the click. The monster card's title at 1.3 plus its wait of 1.2
    // gives the voice at 2.5. The change card begins when that loop starts, at 3.0; having no
    // voice, it goes from its title at 3.3 straight to its loop 0.5 later.
    EXPECT_EQ(run.trace.substr(run.trace.find("1.000")),
              "1.000 object.active Buttons/Active_Shoot_Button true\n"
              "1.300 sound.play Sounds/Brute_Ride\n"
              "2.500 sound.play Sounds/Modern5Monster_Sound\n"
              "3.000 sound.play Sounds/Brute_Ostrel_Loop_Sound\n"
              "3.000 object.active Buttons/Brute_Ostrel_Change_Button true\n"
              "3.300 sound.play Sounds/Brute_Valor_Rider\n"
              "3.800 sound.play Sounds/Brute_Ostrel_Loop_Sound\n");
}

}  // namespace
}  // namespace vantor::test
