// The pause menu and a talk in Treevale, played by keyboard from the kept
// save that stands the token on Treevale's pad.
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/KeyCodes.h"
#include "player/Player.h"
#include "playthrough/CampaignSave.h"
#include "playthrough/PlayTest.h"
#include "quests/Conversation.h"
#include "quests/NPC.h"
#include "ui/PauseMenu.h"
#include "world/Sprites.h"

namespace play_pause_and_talk_road_test {

namespace {
constexpr Int SECONDS = PlayDriver::FPS;
constexpr Int PLACE_WORLD_MAP = 900;
constexpr Int PLACE_TREEVALE = 901;

std::shared_ptr<Player> player() { return Player::players.empty() ? nullptr : Player::players.front(); }

std::shared_ptr<NPC> mailman() {
    for (const auto& npc : NPC::NPCs)
        if (npc && npc->name == "mailman") return npc;
    return nullptr;
}

class PauseAndTalk : public PlayTest {
protected:
    // Continued from the title onto the world map, into Treevale, and along
    // the street to stand beside the mailman, his prompt up.
    void besideTheMailman() {
        const auto kept = CampaignSave::kept("walk-treevale");
        ASSERT_TRUE(kept);
        play.writeUserFile("saves/save0.xml", kept->line());
        startAtTitle();
        ASSERT_FALSE(HasFatalFailure());
        play.press(KeyCodes::ENTER);
        ASSERT_TRUE(play.until([] { return PlayDriver::inPlace(PLACE_WORLD_MAP); }, 30 * SECONDS, "the world map"));
        play.frames(2 * SECONDS);  // the token takes input from its 61st frame
        ASSERT_TRUE(play.holdUntil({'X'}, [] { return PlayDriver::inPlace(PLACE_TREEVALE) && player(); },
                                   30 * SECONDS, "Treevale"));
        ASSERT_TRUE(play.until([] { return player() && player()->state == Sprites::STATE_IDLE && mailman(); },
                               10 * SECONDS, "the player walked in"));
        const auto npc = mailman();
        ASSERT_TRUE(play.holdUntil({KeyCodes::RIGHT}, [&] { return player()->x > npc->x - 160; }, 10 * SECONDS,
                                   "by the mailman"));
        const Int towards = player()->z < npc->z ? KeyCodes::DOWN : KeyCodes::UP;
        ASSERT_TRUE(play.holdUntil({towards}, [&] { return std::abs(player()->z - npc->z) < 40; }, 5 * SECONDS,
                                   "level with the mailman"));
        ASSERT_TRUE(play.until([&] { return npc->showInstruction; }, 2 * SECONDS, "the mailman's prompt"));
    }
};

}  // namespace

// X on "Resume" is the menu's: the game it resumes does not take the press
// as the player's, so the mailman beside him does not start talking.
TEST_F(PauseAndTalk, ResumingWithXBesideACharacterStartsNoTalk) {
    besideTheMailman();
    ASSERT_FALSE(HasFatalFailure());
    play.press(KeyCodes::ESCAPE);
    ASSERT_TRUE(Game::paused && Game::pauseMenu);
    play.frames(SECONDS);
    play.press('X');
    EXPECT_FALSE(Game::paused);
    EXPECT_FALSE(Game::pauseMenu);
    play.frames(SECONDS);
    EXPECT_FALSE(Conversation::inConversation) << "the resume's X started a talk";
    EXPECT_NE(player()->state, Sprites::STATE_IN_CONVERSATION);
}

// A talk taken through to its end by X, and started again by X: the moves
// made as it ends work at once, a key held through the end and one pressed
// after it.
TEST_F(PauseAndTalk, MovesWorkAtOnceAfterATalkEndsAndAfterItIsStartedAgain) {
    besideTheMailman();
    ASSERT_FALSE(HasFatalFailure());
    for (const bool heldThrough : {true, false}) {
        SCOPED_TRACE(heldThrough ? "a move held through the end" : "a move pressed after the end");
        play.press('X');
        ASSERT_TRUE(Conversation::inConversation);
        if (heldThrough) play.keyDown(KeyCodes::LEFT);
        for (Int frame = 0; frame < 60 * SECONDS && Conversation::inConversation; frame += 20) {
            play.press('X');
            play.frames(14);
        }
        ASSERT_FALSE(Conversation::inConversation);
        if (!heldThrough) play.keyDown(KeyCodes::LEFT);
        const Float from = player()->x;
        play.frames(SECONDS / 2);
        EXPECT_LT(player()->x, from - 60) << "walked left within half a second";
        play.releaseAll();
        // Back beside the mailman for the talk's second start.
        const auto npc = mailman();
        ASSERT_TRUE(play.holdUntil({KeyCodes::RIGHT}, [&] { return player()->x > npc->x - 160; }, 10 * SECONDS,
                                   "back by the mailman"));
        play.frames(SECONDS);
        ASSERT_TRUE(play.until([&] { return npc->showInstruction; }, 2 * SECONDS, "the mailman's prompt again"));
    }
}

}  // namespace play_pause_and_talk_road_test
