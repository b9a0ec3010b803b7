// Every talk of the shipped places, played through with the quest values at
// which the scenes wait: the main player walks up to each talker (a
// character takes the talk button; an invisible talker or a scene starts
// its talk as the player comes near), and each line is held until the
// camera has settled on it. Then every player and the line's speaker stand
// whole on the stage between the talk's letterbox bars, the speech box lies
// there too, clear of the speaker's head, and a choice panel that follows
// hides no one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/DisplayObject.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "support/DrawnFigure.h"
#include "quests/NPCTalk.h"
#include "quests/OptionWheel.h"
#include "skeletal/runtime/Rig.h"
#include "world/Flags.h"
#include "world/Map.h"
#include "world/ShippedLevels.h"
#include "world/Sprites.h"
#include "worldmap/MapPlayer.h"

namespace {

using Box = FigureBox;

// Stage pixels by which a figure may reach under a bar or past an edge (a
// raised hand, a hat's brim).
constexpr float SLACK = 12;

// Where an object's skeleton lands on the stage.
Box figure(const GameObject& object) {
    return drawnFigure(object).stage;
}

Box speechBox() {
    Box box;
    Main::HUD_CANVAS->graphics.clear();
    Game::conversation->rig->draw();
    for (const auto& command : Main::HUD_CANVAS->graphics.commands())
        for (const auto& v : command.vertices) box.add(v.x, v.y);
    Main::HUD_CANVAS->graphics.clear();
    return box;
}

void expectBetweenTheBars(const Box& box, const std::string& what) {
    if (box.empty()) return;
    EXPECT_GE(box.left, -SLACK) << what << " " << box;
    EXPECT_LE(box.right, Main::STAGE_WIDTH + SLACK) << what << " " << box;
    EXPECT_GE(box.top, Conversation::BAR_HEIGHT - SLACK) << what << " " << box;
    EXPECT_LE(box.bottom, Main::STAGE_HEIGHT - Conversation::BAR_HEIGHT + SLACK) << what << " " << box;
}

// The overlay pack as far as the choice wheel asks: its panel at the size
// the generator gives it. It takes the HUD's glyphs but draws nothing.
class PanelPack : public TexturePack {
public:
    Int width = 0, height = 0;
    PanelPack() : TexturePack(std::vector<std::string>{}) {
        EXPECT_TRUE(Bitmap::imageSize(Files::assetRoot() + "art/overlay/OptionWheelBG_centred.png", width, height));
    }
    Int getIndex(const std::string& name) const override { return name == "OptionWheelBG" ? 0 : -1; }
    Int getData(Int index, Int k) const override {
        if (index != 0) return 0;
        return k == Flags::DATA_WIDTH ? width : k == Flags::DATA_HEIGHT ? height : 0;
    }
    void draw(Int, Float, Float, Int, bool, Float, Float, Float, Float, Float, Float, Float) override {}
    void drawTileData(const std::shared_ptr<DisplayObject>& = nullptr, Int = 0) override {}
};

class ShippedTalksTest : public ::testing::Test {
protected:
    std::shared_ptr<Controller> pad = std::make_shared<Controller>();
    int lines = 0, wheels = 0;

    void SetUp() override {
        ASSERT_TRUE(Assets::init());
        Trace::setSink([](const std::string&) {});
        for (auto& c : Controls::controllers) c = nullptr;
        Controls::controllers[0] = pad;
    }
    void TearDown() override {
        Game::clearAll();
        Tilesheets::overlay = nullptr;
        OptionWheel::font = nullptr;
        Trace::setSink(nullptr);
        for (auto& c : Controls::controllers) c = nullptr;
        Quests::resetQuests();
    }

    // The line on screen now, held until the camera settled: players and
    // speaker in sight, the box whole and clear of the speaker's head.
    void checkLine(const std::string& where) {
        const auto& talk = *Game::conversation;
        const std::string what = where + " \"" + talk.currentLine() + "\"";
        for (const auto& player : Player::players) expectBetweenTheBars(figure(*player), what + ": a player");
        const auto speaker = talk.speaker();
        if (!speaker) return;
        const Box body = figure(*speaker);
        expectBetweenTheBars(body, what + ": its speaker " + speaker->name);
        if (talk.currentLine().find("<HIDE>") != std::string::npos) return;
        const Box box = speechBox();
        expectBetweenTheBars(box, what + ": the speech box");
        if (!body.empty()) {
            const Box head{body.left, body.top, body.right, body.top + (body.bottom - body.top) / 4};
            EXPECT_FALSE(box.meets(head)) << what << ": the box " << box << " covers the head " << head;
        }
        ++lines;
    }

    // The choice panel once it rests: it meets no player and no speaker.
    void checkWheel(const std::string& where) {
        const auto& wheel = *Game::optionwheel;
        const Box panel{static_cast<float>(wheel.x - wheel.width / 2.0), static_cast<float>(wheel.y - wheel.height / 2.0),
                        static_cast<float>(wheel.x + wheel.width / 2.0), static_cast<float>(wheel.y + wheel.height / 2.0)};
        std::vector<std::shared_ptr<GameObject>> figures(Player::players.begin(), Player::players.end());
        figures.insert(figures.end(), Conversation::whoSay.begin(), Conversation::whoSay.end());
        for (const auto& one : figures) {
            if (!one) continue;
            const Box body = figure(*one);
            if (!body.empty()) {
                EXPECT_FALSE(panel.meets(body)) << where << ": the choice panel " << panel << " hides " << one->name << " "
                                                << body;
            }
        }
        ++wheels;
    }

    // Plays what talks there are to their end (and the talks their ends
    // start), at most `limit` frames: each line is held 90 frames, then A
    // shows it whole and A again moves on; a choice is answered left.
    void playTalks(Game& game, const std::string& where, int limit) {
        Int line = -1;
        int held = 0, idle = 0;
        for (int frame = 0; frame < limit && idle < 20; ++frame) {
            pad->A_DOWN = false;
            pad->D_LEFT = false;
            if (Conversation::inConversation && Game::conversation && Game::conversation->rig) {
                idle = 0;
                if (Game::conversation->position != line) line = Game::conversation->position, held = 0;
                ++held;
                if (held == 90) checkLine(where);
                pad->A_DOWN = (held > 90 && held <= 96) || (held > 102 && held <= 108);
                if (held > 120) held = 90;  // the last line's exit: keep pressing
            } else if (Game::optionwheel) {
                idle = 0;
                line = -1;
                if (Game::optionwheel->timer == 60 && !Game::optionwheel->complete) checkWheel(where);
                pad->D_LEFT = true;
                pad->A_DOWN = Game::optionwheel->timer > 60 && frame % 8 < 4;
            } else {
                line = -1;
                ++idle;
            }
            shipped::frames(game, 1);
        }
    }
};

TEST_F(ShippedTalksTest, EveryTalkShowsItsSpeakerThePlayersAndItsBoxWhole) {
    Main::PARENT = std::make_shared<DisplayObject>();
    Main::CANVAS = std::make_shared<DisplayObject>();
    Main::HUD_CANVAS = std::make_shared<DisplayObject>();
    Main::PARENT->x = Main::STAGE_HCENTRE;
    Main::PARENT->y = Main::STAGE_VCENTRE;
    Main::PARENT->addChild(Main::CANVAS);
    Main::CANVAS->x = -Main::STAGE_HCENTRE;
    Main::CANVAS->y = -Main::STAGE_VCENTRE;
    const auto panels = std::make_shared<PanelPack>();
    int places = 0;
    // A first visit, then with the quest scenes waiting in their places.
    for (const bool scenes : {false, true})
    for (const auto& stop : shipped::everyStop()) {
        if (scenes) {
            shipped::questScenesWaiting();
            // Treevale's old man asks on the choice wheel once his stamp is
            // delivered; the stamp's own scene on the forest road waits a
            // step earlier.
            if (stop.level == 901) {
                Quests::QUEST_FIRSTENTRANCE_TREEVALE = 1;
                Quests::QUEST_TREEVALE_OLDMAN = 4;
                Quests::save();
            }
        } else {
            Quests::resetQuests();
            Quests::save();
        }
        Random::seed(3);
        MapPlayer::mapPosition = FloatPoint{0, 0};
        shipped::Level level;
        if (!shipped::read(stop, level)) continue;
        const bool talks = std::any_of(level.objects.begin(), level.objects.end(), [](const shipped::Placed& o) {
            return o.type == Sprites::TOWN_FOLK || o.type == Sprites::NPC_TALK;
        });
        if (!talks) continue;
        SCOPED_TRACE(stop.name() + (scenes ? " with the scenes waiting" : " on a first visit"));
        auto game = shipped::start(stop, shipped::arrivalSide(level));
        Tilesheets::overlay = panels;
        OptionWheel::font = std::make_shared<BitmapFont>("conversationfont",
                                                         std::make_shared<TexturePack>(std::vector<std::string>{}));
        shipped::frames(*game, 60);
        playTalks(*game, stop.name() + " on arrival", 3000);
        std::vector<std::shared_ptr<NPCTalk>> talkers;
        for (const auto& object : Sprites::sprite)
            if (auto talker = std::dynamic_pointer_cast<NPCTalk>(object)) talkers.push_back(talker);
        for (const auto& talker : talkers) {
            const auto player = Sprites::player;
            if (!player || talker->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) continue;
            // A talk already running as the player arrives (a town's own
            // conversation between two people) is played first, then the
            // player asks this one.
            for (int ask = 0; ask < 2; ++ask) {
                player->x = talker->x - 100;
                player->z = talker->z;
                if (Map::inTown == 0) player->y = talker->y;
                player->vx = player->vy = 0;
                for (int i = 0; i < 30 && !Conversation::inConversation; ++i) shipped::frames(*game, 1);
                const bool running = Conversation::inConversation;
                if (!running) {
                    pad->A_DOWN = true;
                    shipped::frames(*game, 3);
                    pad->A_DOWN = false;
                }
                playTalks(*game, stop.name() + " by " + talker->name, 3000);
                if (!running || talker->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) break;
            }
        }
        ++places;
        Game::clearAll();
    }
    EXPECT_GE(places, 20);
    EXPECT_GE(lines, 45);
    EXPECT_GE(wheels, 1);
}

}  // namespace
