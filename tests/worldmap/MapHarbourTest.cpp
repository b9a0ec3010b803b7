/*
 * Checks which harbours are open and how an open one reacts to a token's distance and buttons.
 * harbour() builds one of the requested class, links it to a shared far object and starts it; the
 * test then places a token, sets the pad and calls update() on the harbour directly. The results
 * show in the prompt, in the token's state and target, and in the global Map::cameraTargets. The
 * pad, camera list and far object are shared, so the looped test resets them after each case.
 */
#include <algorithm>
#include <memory>

#include "effects/ControlInstruction.h"
#include "worldmap/Mapport.h"
#include "worldmap/Mapport_treevale.h"
#include "worldmap/Mapport_wastelands.h"
#include "worldmap/WorldMapTestSupport.h"

namespace {

class MapHarbourTest : public WorldMapTest {
protected:
    std::shared_ptr<GameObject> far;

    template <class T>
    std::shared_ptr<T> harbour(Float x, Float z, bool linked = true) {
        pack->addImage("Port", 4, 80, 80);
        if (!far) {
            far = std::make_shared<GameObject>();
            Sprites::add(far, true, false, 3000, 0, 1000);
        }
        auto h = std::make_shared<T>();
        Sprites::add(h, true, false, x, 0, z);
        // Linked before start(), which is called by hand so that it runs with the destination
        // already in place.
        if (linked) h->linkages = {far};
        h->start();
        return h;
    }

    static bool inCamera(const std::shared_ptr<GameObject>& o) {
        return std::find(Map::cameraTargets.begin(), Map::cameraTargets.end(), o) != Map::cameraTargets.end();
    }
};

TEST_F(MapHarbourTest, OpenByClassAndQuestOnlyMapportsAreListed) {
    const struct {
        const char* what;
        Int ports, arenas;
        bool port, treevale;
    } cases[] = {{"closed", -1, 0, false, false}, {"open", 0, 1, true, true}};
    for (const auto& c : cases) {
        Quests::setByName("PORTS", c.ports);
        Quests::setByName("QUEST_ARENAS", c.arenas);
        auto port = harbour<Mapport>(1000, 1000);
        auto treevale = harbour<Mapport_treevale>(1000, 2000);
        auto wastelands = harbour<Mapport_wastelands>(1000, 3000);
        EXPECT_EQ(port->active, c.port) << c.what;
        EXPECT_EQ(port->image == 4, c.port) << c.what;
        EXPECT_EQ(treevale->active, c.treevale) << c.what;
        EXPECT_TRUE(wastelands->active);
        // Being listed does not depend on being open: the closed port is in the list too, while
        // the other two classes stay out even when active.
        EXPECT_EQ(Mapport::mapports, (std::vector<std::shared_ptr<Mapport>>{port})) << c.what;
        // A closed harbour does nothing at all.
        walkingToken(1000, 1040);
        pad->A_DOWN = true;
        port->update();
        EXPECT_EQ(inCamera(port), c.port);
        EXPECT_EQ(port->controlinstruction != nullptr, c.port);
        Sprites::clearAll();
        EXPECT_TRUE(Mapport::mapports.empty());
        // Dropped after clearAll() so that harbour() adds a new one for the next case.
        far = nullptr;
        Map::cameraTargets.clear();
        *pad = Controller{};
    }
}

// Prompt below 80 pixels; any face button boards; the camera joins at 240
// and lets go beyond 280; a harbour without a destination offers nothing.
TEST_F(MapHarbourTest, PromptBoardingAndCameraDistances) {
    auto h = harbour<Mapport_wastelands>(1000, 1000);
    // Measured from h->z as start() left it, with x equal, so the distance is exactly the
    // difference in z.
    auto t = walkingToken(1000, h->z + 80);
    h->update();
    EXPECT_FALSE(h->showInstruction) << "80 pixels";
    EXPECT_TRUE(inCamera(h));
    t->z = h->z + 79;
    h->update();
    EXPECT_TRUE(h->showInstruction) << "79 pixels";
    ASSERT_TRUE(h->controlinstruction);
    pad->A_RIGHT = true;
    h->update();
    EXPECT_EQ(t->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(t->target, h);
    // At 79 pixels the distance alone would still give a prompt; the crossing state withholds it.
    t->state = Sprites::STATE_TRAVEL_WATER;
    h->update();
    EXPECT_FALSE(h->showInstruction) << "a crossing token passes";
    t->state = Sprites::STATE_IDLE;
    pad->A_RIGHT = false;
    Game::exitTimer = 5;
    t->z = 1000;
    h->update();
    EXPECT_TRUE(inCamera(h));
    Game::exitTimer = 0;
    // The harbour is already in the camera, so the outer limit of 280 applies, not the 240 at
    // which it joins.
    t->z = h->z + 280;
    h->update();
    EXPECT_TRUE(inCamera(h)) << "280 pixels: still framed";
    t->z = h->z + 281;
    h->update();
    EXPECT_FALSE(inCamera(h));

    // The token will stand 40 pixels away with a button held, which at a linked harbour would
    // prompt and board; the missing linkage prevents both.
    auto lonely = harbour<Mapport_wastelands>(2000, 1000, false);
    t->x = 2000;
    t->z = 1040;
    pad->A_DOWN = true;
    lonely->update();
    EXPECT_FALSE(lonely->showInstruction);
    EXPECT_EQ(lonely->controlinstruction, nullptr);
    EXPECT_EQ(t->state, Sprites::STATE_IDLE);
}

}  // namespace
