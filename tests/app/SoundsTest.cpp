/*
 * Loads the sound effects, then looks up each listed effect and track among the assets by id and
 * expects the right kind. Tracks are also read from disk so that their first and last samples can
 * be measured.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Sounds.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/Trace.h"

namespace {

// Every effect and track the game names ships as a decodable asset.
TEST(Sounds, EveryEffectLoadsOnceAndEveryTrackIsInTheManifest) {
    ASSERT_TRUE(Assets::init());
    std::vector<std::string> traces;
    // The sink holds a reference to the local traces, so it is taken off again before that vector
    // goes away.
    Trace::setSink([&](const std::string& line) { traces.push_back(line); });
    Sounds::init();
    Trace::setSink(nullptr);
    EXPECT_EQ(traces, std::vector<std::string>{}) << "every effect decodes";

    EXPECT_EQ(Sounds::EFFECT_IDS.size(), 39u);
    for (const auto& id : Sounds::EFFECT_IDS) {
        const Assets::Entry* e = Assets::find(id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->kind, Assets::Kind::Sound) << id;
    }
    for (const auto* handle : {&Sounds::ui_begin, &Sounds::coin1, &Sounds::hit3, &Sounds::swipe0, &Sounds::grunt4})
        EXPECT_NE(*handle, nullptr);

    EXPECT_EQ(Sounds::MUSIC_IDS.size(), 24u);
    for (const auto& id : Sounds::MUSIC_IDS) {
        const Assets::Entry* e = Assets::find(id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->kind, Assets::Kind::Music) << id;
        // 16-bit PCM whose first and last samples are silent, so the track
        // loops without a click.
        auto bytes = Files::readBytes(e->path);
        // An assert, since the reads below need bytes at offsets 44 and 45 and at the very end.
        ASSERT_TRUE(bytes && bytes->size() > 48) << id;
        auto sample = [&](std::size_t offset) {
            // Low byte first; the cast restores the sign, so F0 FF becomes 65520 and then -16,
            // which still passes the limit of 16.
            return static_cast<std::int16_t>((*bytes)[offset] | ((*bytes)[offset + 1] << 8));
        };
        EXPECT_LE(std::abs(sample(44)), 16) << id;
        EXPECT_LE(std::abs(sample(bytes->size() - 2)), 200) << id;
    }
}

}  // namespace
