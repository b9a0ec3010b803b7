// Where the talk's overlays land on the stage, drawn from the shipped
// skeletons: the speech box, the ransom note and the new-area banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "quests/DialogueTestSupport.h"
#include "quests/QuestRansomNote.h"
#include "skeletal/runtime/Rig.h"
#include "ui/NewLocation.h"

namespace {

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// The box around what a drawing adds to the HUD canvas.
template <class Draw>
Box drawn(Draw draw) {
    Main::HUD_CANVAS->graphics.clear();
    draw();
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& command : Main::HUD_CANVAS->graphics.commands())
        for (const auto& v : command.vertices)
            box = {std::min(box.left, v.x), std::min(box.top, v.y), std::max(box.right, v.x), std::max(box.bottom, v.y)};
    Main::HUD_CANVAS->graphics.clear();
    return box;
}

using TalkFramingTest = DialogueTest;

// Wherever its speaker stands (the camera frames it from the stage's sides
// to where the level's edges stop it), the speech box lies whole on the
// stage between the letterbox bars, and above the head of a speaker that
// stands where the camera frames it.
TEST_F(TalkFramingTest, TheSpeechBoxLiesWholeBetweenTheBarsWhereverItsSpeakerStands) {
    struct Case {
        const char* where;
        Int town;
        Float x, feet;
        Int raise;
    };
    const Case cases[] = {
        {"framed", 0, 960, 648, 0},           {"at the left edge", 0, 0, 648, 0},
        {"at the right edge", 0, 1920, 648, 0}, {"high up", 0, 960, 200, 0},
        {"low down", 0, 960, 1000, 0},         {"framed in a town", 1, 960, 648, 0},
        {"a tall speaker", 0, 960, 648, 80},   {"a tall speaker high up", 0, 300, 250, 80},
    };
    addPlayer(0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Map::inTown = c.town;
        auto speaker = std::make_shared<GameObject>();
        speaker->x = c.x;
        speaker->y = c.town ? 0 : c.feet;
        speaker->z = c.town ? c.feet : 0;
        speaker->conversationY = c.raise;
        Game::conversation->start({"A line."}, {speaker}, std::nullopt, nullptr);
        for (int i = 0; i < 40; ++i) Game::conversation->update();
        const Box box = drawn([] { Game::conversation->rig->draw(); });
        EXPECT_GE(box.left, 0) << box;
        EXPECT_LE(box.right, Main::STAGE_WIDTH) << box;
        EXPECT_GE(box.top, Conversation::BAR_HEIGHT) << box;
        EXPECT_LE(box.bottom, Main::STAGE_HEIGHT - Conversation::BAR_HEIGHT) << box;
        if (c.feet == 648) {
            // The head of a townsperson, 200 pixels tall, zoomed in as far as a talk goes.
            EXPECT_LE(box.bottom, 540 + (648 - 200 - 540) * 1.15) << box;
        }
        Game::conversation->end();
    }
}

// The choice panel that ends a talk leaves both speakers in sight: framed
// by the camera they stand under the stage's middle, so the panel rests in
// the top band; where they stand clear of the middle it rests there.
TEST_F(TalkFramingTest, TheChoicePanelRestsClearOfThePlayersAndTheSpeakers) {
    struct Case {
        const char* where;
        Float feet;
        Int restingY;
    };
    const Case cases[] = {{"framed", 648, 150}, {"high up", 300, 540}, {"low down", 1000, 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        addPlayer(960, c.feet, 0);
        auto speaker = std::make_shared<GameObject>();
        speaker->x = 1160;
        speaker->y = c.feet;
        Conversation::whoSay = {speaker, player};
        auto wheel = std::make_shared<OptionWheel>("Give magazines?", "YES", "NO", "QUEST_TREEVALE_OLDMAN", 5, 4,
                                                   nullptr, nullptr);
        for (int i = 0; i < 80; ++i) wheel->update();
        EXPECT_EQ(wheel->targetY, c.restingY);
        const Box panel{960 - 320.f, static_cast<float>(wheel->y - 130), 960 + 320.f, static_cast<float>(wheel->y + 130)};
        for (const auto& figure : Conversation::whoSay) {
            const Box body{static_cast<float>(figure->x - 60), static_cast<float>(figure->y - 200),
                           static_cast<float>(figure->x + 60), static_cast<float>(figure->y)};
            EXPECT_FALSE(panel.meets(body)) << "panel " << panel << " hides " << body;
        }
        player->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        Sprites::update();
        OptionWheel::inOptionWheel = false;
    }
}

// The note rests whole on the stage, its sway included, below the new-area
// banner that the same talk opens.
TEST_F(TalkFramingTest, TheRansomNoteRestsWholeOnTheStageBelowTheNewAreaBanner) {
    addPlayer(0, 0, 0);
    auto banner = std::make_shared<NewLocation>();
    auto note = std::make_shared<QuestRansomNote>();
    for (int i = 0; i < 30; ++i) note->update();
    ASSERT_EQ(note->state, QuestRansomNote::STATE_WAITING);
    banner->update();
    const Box popup = drawn([&] { banner->draw(); });
    for (int i = 0; i < 90; ++i) {
        note->update();
        const Box sheet = drawn([&] { note->draw(); });
        EXPECT_GE(sheet.left, 0) << sheet;
        EXPECT_GE(sheet.top, 0) << sheet;
        EXPECT_LE(sheet.right, Main::STAGE_WIDTH) << sheet;
        EXPECT_LE(sheet.bottom, Main::STAGE_HEIGHT) << sheet;
        EXPECT_FALSE(sheet.meets(popup)) << "note " << sheet << ", banner " << popup;
    }
    note->clear();
    banner->clear();
    Game::paused = false;
}

}  // namespace
