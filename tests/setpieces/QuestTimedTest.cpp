#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QuestTestSupport.h"
#include "effects/ControlInstruction.h"
#include "effects/Firework.h"
#include "graphics/BitmapFont.h"
#include "setpieces/Questfireworks.h"
#include "setpieces/Questselfdestruct.h"
#include "support/FontRecordingPack.h"
#include "ui/Menu.h"
#include "world/Explosion.h"

namespace {

class QuestTimedTest : public QuestPieceTest {
protected:
    void TearDown() override {
        Questselfdestruct::countDown = Questselfdestruct::FULL_COUNT;
        QuestPieceTest::TearDown();
    }

    std::shared_ptr<Questselfdestruct> mainframe() {
        return placeAt(std::make_shared<Questselfdestruct>(), 900, FLOOR);
    }
};

TEST_F(QuestTimedTest, TheCountdownDisplayReadsZero30FramesBeforeTheEnd) {
    struct Case {
        Int count;
        Int ms;
    };
    for (const auto& c : std::vector<Case>{{36000, 598900}, {31, 16}, {30, 0}, {29, 0}, {-500, 0}, {630, 9990}}) {
        EXPECT_EQ(Questselfdestruct::displayMilliseconds(c.count), c.ms) << c.count;
    }
}

// The countdown in the shipped place-name font: no digit or colon runs into
// the next (pairs 80 wide, the font's digits 54 wide each, read "095795").
TEST_F(QuestTimedTest, TheCountdownsDigitsAndColonsStayClearOfEachOther) {
    auto glyphs = std::make_shared<FontRecordingPack>();
    auto font = std::make_shared<BitmapFont>("placeName", glyphs);
    Menu::placenameFont = font;
    setQuest("QUEST_WASTELAND_ASSASSINATE", 3);
    auto frame = mainframe();
    Questselfdestruct::countDown = 35000;
    frame->draw();

    std::map<Int, Int> codeOf;
    for (const auto& [code, index] : font->imageDictionary) codeOf[index] = code;
    std::vector<std::pair<Float, Float>> spans;
    std::string read;
    for (const auto& drawn : glyphs->draws) {
        const Int code = codeOf.at(drawn.index);
        read += static_cast<char>(code);
        spans.push_back({drawn.x, drawn.x + font->spacingDictionary.at(code)});
    }
    EXPECT_EQ(read, "09:42:25");  // 34970 frames of 16.65 ms: minutes, seconds, hundredths
    for (std::size_t i = 1; i < spans.size(); ++i)
        EXPECT_LE(spans[i - 1].second, spans[i].first + 0.5) << read[i - 1] << " runs into " << read[i];
}

// Held at ten minutes until the quest value is 3; then the count runs,
// blasts fall every 20 frames from 420 down to 151 frames left, the restart
// timer starts at 121 and the whiteout from 120.
TEST_F(QuestTimedTest, TheCountRunsWithBlastsAndStartsTheRestart) {
    setQuest("QUEST_WASTELAND_ASSASSINATE", 1);
    auto p = standing(400);
    Sprites::player = p;
    auto m = mainframe();
    Questselfdestruct::countDown = 500;
    m->update();
    EXPECT_EQ(Questselfdestruct::countDown, Questselfdestruct::FULL_COUNT) << "held while the value is not 3";
    EXPECT_EQ(m->frame, 0);

    setQuest("QUEST_WASTELAND_ASSASSINATE", 3);
    Questselfdestruct::countDown = 421;
    m->update();
    EXPECT_EQ(m->frame, 1);
    EXPECT_EQ(Questselfdestruct::countDown, 420);
    int blasts = 0;
    while (Questselfdestruct::countDown > 121) {
        m->update();
        EXPECT_EQ(Game::resetTimer, 0);
    }
    for (const auto& o : Sprites::sprite)
        if (std::dynamic_pointer_cast<Explosion>(o)) ++blasts;
    EXPECT_EQ(blasts, 13);
    Game::screenFlashAlpha = 0;  // the blasts flash too
    m->update();  // the count was 121
    EXPECT_EQ(Game::resetTimer, 120);
    EXPECT_DOUBLE_EQ(Game::screenFlashAlpha, 0) << "no whiteout yet";
    m->update();  // 120
    EXPECT_GT(Game::screenFlashAlpha, 0);
    Game::resetTimer = 50;
    Questselfdestruct::countDown = 121;
    m->update();
    EXPECT_EQ(Game::resetTimer, 50) << "a running restart timer is not replaced";
}

// Two frames before the restart the count is re-armed by level: five or
// seven minutes in levels 5 and 4, the quest back to 1 in level 3 and in
// any other level (which would otherwise restart for ever); the whiteout
// never exceeds 1.
TEST_F(QuestTimedTest, ReArmsByLevelTwoFramesBeforeTheRestart) {
    struct Case {
        Int level;
        Int count;
        Int quest;
    };
    auto m = mainframe();
    for (const auto& c : std::vector<Case>{{5, 18000, 3}, {4, 25200, 3}, {3, -11, 1}, {7, -11, 1}}) {
        setQuest("QUEST_WASTELAND_ASSASSINATE", 3);
        Game::currentLevel = c.level;
        Questselfdestruct::countDown = -9;
        Game::resetTimer = 3;
        m->update();
        EXPECT_EQ(Questselfdestruct::countDown, -10) << c.level;
        EXPECT_LE(Game::screenFlashAlpha, 1);
        Game::resetTimer = 2;
        m->update();
        EXPECT_EQ(Questselfdestruct::countDown, c.count) << c.level;
        EXPECT_EQ(quest("QUEST_WASTELAND_ASSASSINATE"), c.quest) << c.level;
    }
}

// Leaving by the map's exit flag or edge (on to the set's next map) counts
// as much as a ruby exit.
TEST_F(QuestTimedTest, LeavingDuringTheCountCompletesTheQuest) {
    auto p = standing(400);
    for (Int leaving : {Sprites::STATE_LEVEL_EXIT, Sprites::STATE_LEVEL_COMPLETED}) {
        SCOPED_TRACE(leaving);
        setQuest("QUEST_WASTELAND_ASSASSINATE", 3);
        auto m = mainframe();
        Questselfdestruct::countDown = 2;
        p->state = leaving;
        m->update();
        EXPECT_EQ(quest("QUEST_WASTELAND_ASSASSINATE"), 4);
        EXPECT_TRUE(bannerShown());
        EXPECT_EQ(m->state, Sprites::STATE_OFF);
        EXPECT_EQ(Questselfdestruct::countDown, 2);
        const Float glow = m->glow;
        m->update();
        EXPECT_NE(m->glow, glow) << "the glow runs in every state";
        p->state = Sprites::STATE_IDLE;
    }
}

// Activated by a grounded player standing at it: a rocket on frames 25,
// 50, ..., 275, eleven in all, then the empty box, the value 2 and the
// linkages.
TEST_F(QuestTimedTest, TheFireworksBoxLaunchesElevenRockets) {
    setQuest("QUEST_WASTELAND_SMALLDINO", 1);
    auto box = placeAt(std::make_shared<Questfireworks>(), 400, FLOOR - 20);
    auto linked = std::make_shared<GameObject>();
    box->linkages.push_back(linked);
    EXPECT_EQ(Questfireworks::getInstance(), box);
    auto p = standing(400);
    p->grounded = 0;
    box->update();
    ASSERT_TRUE(box->controlinstruction) << "the prompt";
    p->activating = true;
    box->update();
    EXPECT_EQ(box->state, Sprites::STATE_IDLE) << "not while in the air";
    p->grounded = 5;
    box->update();
    ASSERT_EQ(box->state, Sprites::STATE_ON);

    auto rockets = [] { return countInTable<Firework>(); };
    std::vector<int> launches;
    for (int frame = 1; frame <= 300 && box->state == Sprites::STATE_ON; ++frame) {
        const int before = rockets();
        box->update();
        if (rockets() > before) launches.push_back(frame);
    }
    ASSERT_EQ(launches.size(), 11u);
    EXPECT_EQ(launches.front(), 25);
    EXPECT_EQ(launches.back(), 275);
    EXPECT_EQ(box->state, Sprites::STATE_OFF);
    EXPECT_EQ(box->toLaunch, -1);
    EXPECT_EQ(quest("QUEST_WASTELAND_SMALLDINO"), 2);
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5) << "the linkage fired once";
}

TEST_F(QuestTimedTest, ABoxNotNeededFiresItsLinkagesAndGoes) {
    setQuest("QUEST_WASTELAND_SMALLDINO", 2);
    auto box = placeAt(std::make_shared<Questfireworks>(), 400, FLOOR - 20);
    auto linked = std::make_shared<GameObject>();
    box->linkages.push_back(linked);
    EXPECT_EQ(Questfireworks::getInstance(), nullptr);
    EXPECT_EQ(box->state, Sprites::STATE_ANTICIPATION);
    box->update();
    EXPECT_EQ(box->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5);
}

}  // namespace
