// The title as the shipped art draws it: the menu pack built from the
// generated images, the five skeletons of the title, and the stage they are
// drawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Main.h"
#include "app/ShellFixture.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Trace.h"
#include "quests/Quests.h"
#include "skeletal/runtime/Rig.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/Title.h"
#include "ui/Title_Heart.h"
#include "ui/Title_Sparkle.h"

namespace {

struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    void add(float x, float y) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

Box around(const DrawCommand& command) {
    Box box;
    for (const auto& v : command.vertices) box.add(v.x, v.y);
    return box;
}

class TitleLayoutTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(Assets::init());
        Trace::setSink([](const std::string&) {});
        Controls::controllers[0] = std::make_shared<Controller>();
        Tilesheets::createTileSheets({Tilesheets::MENU, Tilesheets::OVERLAY}, nullptr, -1);
        while (Tilesheets::prerendering) Tilesheets::preRender();
        Tilesheets::releaseLoadingScreen();
        Menu::init(true);
    }
    void TearDown() override {
        if (title) title->clear();
        title = nullptr;
        Menu::reset();
        Title_Heart::title_hearts.clear();
        Title_Sparkle::title_sparkles.clear();
        Title::atmosphericParticles.clear();
        Controls::controllers[0] = nullptr;
        Trace::setSink(nullptr);
        ShellFixture::TearDown();
    }

    std::shared_ptr<Title> title;

    void startTitle() {
        title = std::make_shared<Title>();
        Main::app = title;
        title->start();
    }
};

// The start sign wobbles about its middle, so it stays whole on the stage
// at every turn of its wobble (it hung half off the bottom edge).
TEST_F(TitleLayoutTest, TheStartSignStaysWholeOnTheStageThroughItsWobble) {
    Quests::resetQuests();
    Quests::save();
    startTitle();
    ASSERT_TRUE(Menu::getButton("start"));
    for (int frame = 0; frame < 220; ++frame) {
        title->update();
        Main::CANVAS->graphics.clear();
        Menu::draw();
        Tilesheets::menu->drawTileData(Main::CANVAS);
        const auto& commands = Main::CANVAS->graphics.commands();
        ASSERT_EQ(commands.size(), 1u);
        const Box sign = around(commands.front());
        EXPECT_GE(sign.left, 0) << "frame " << frame << " " << sign;
        EXPECT_GE(sign.top, 0) << "frame " << frame << " " << sign;
        EXPECT_LE(sign.right, Main::STAGE_WIDTH) << "frame " << frame << " " << sign;
        EXPECT_LE(sign.bottom, Main::STAGE_HEIGHT) << "frame " << frame << " " << sign;
    }
}

// Over a saved game the title offers Continue and New Game at the foot of
// the stage: none of the title's smaller pictures (a lantern, a bush, a
// cloud, the logo; not the sky, hills and ground behind everything) lies
// under their words.
TEST_F(TitleLayoutTest, NoPictureOfTheTitleLiesUnderContinueOrNewGame) {
    Quests::resetQuests();
    Quests::TUTORIAL0 = 4;
    Quests::save();
    startTitle();
    ASSERT_TRUE(title->btnContinue && title->btnNewGame);
    std::vector<std::pair<std::string, Box>> entries;
    for (const auto& button : {title->btnContinue, title->btnNewGame}) {
        const Float width = Menu::normalFont->getWidth(button->string);
        const Float height = Menu::normalFont->height;
        entries.push_back({button->string, {static_cast<float>(button->x - width / 2), static_cast<float>(button->y - height / 2),
                                            static_cast<float>(button->x + width / 2), static_cast<float>(button->y + height / 2)}});
    }
    for (int frame = 0; frame < 120; ++frame) {
        title->update();
        Main::CANVAS->graphics.clear();
        for (const auto& rig : {title->rig_background, title->rig_enemies, title->rig_player, title->rig_foreground,
                                title->rig_logo})
            rig->draw();
        for (const auto& command : Main::CANVAS->graphics.commands()) {
            const Box picture = around(command);
            if (picture.right - picture.left > Main::STAGE_WIDTH / 2) continue;  // backdrop
            for (const auto& [word, box] : entries)
                EXPECT_FALSE(picture.meets(box)) << "frame " << frame << ": a picture " << picture << " lies under "
                                                 << word << " " << box;
        }
    }
}

}  // namespace
