/*
 * Brings the program to the title or into the tutorial, and turns leftover error traces into test
 * failures.
 */
#include "playthrough/PlayTest.h"

#include <algorithm>
#include <sstream>

#include "platform/KeyCodes.h"
#include "player/Player.h"

void PlayTest::TearDown() {
    // Comes before the HasFailure check, so an error trace alone also prints the lines below.
    for (const auto& line : play.errors()) ADD_FAILURE() << "error trace: " << line;
    if (HasFailure()) {
        const auto& lines = play.traces();
        // The cap keeps the unsigned subtraction from wrapping: 12 lines start at 0, 100 at 60.
        const std::size_t shown = std::min<std::size_t>(lines.size(), 40);
        std::ostringstream out;
        for (std::size_t i = lines.size() - shown; i < lines.size(); ++i) out << "  " << lines[i] << "\n";
        std::cout << "last trace lines:\n" << out.str() << "ended at: " << PlayDriver::where() << std::endl;
    }
}

void PlayTest::startAtTitle() {
    play.start();
    ASSERT_TRUE(play.until(PlayDriver::titleReady, 20 * PlayDriver::FPS, "the title"));
}

void PlayTest::newGameIntoTheTutorial() {
    constexpr Int PLACE_TUTORIAL = 921;
    startAtTitle();
    // A failed ASSERT leaves only startAtTitle, not this method.
    if (HasFatalFailure()) return;
    play.press(KeyCodes::ENTER);
    ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_TUTORIAL) && !Player::players.empty(); },
                           30 * PlayDriver::FPS, "the tutorial's player"));
}
