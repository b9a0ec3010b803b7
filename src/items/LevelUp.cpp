#include "items/LevelUp.h"

#include <cmath>

#include "app/Audio.h"
#include "items/PlayerProfile.h"
#include "player/Player.h"

LevelUp::LevelUp(const std::shared_ptr<Player>& player) : end(2), player(player) {}

void LevelUp::clear() {
    if (player && player->playerProfile) {
        const auto& profile = *player->playerProfile;
        if (profile.level_life + profile.level_strength + profile.level_rock <= 38) {
            PlayerProfile::xp -= static_cast<Int>(std::floor(PlayerProfile::targetXP));
            PlayerProfile::targetXP *= 1.2;
        }
    }
    Audio::MusicTargetVol = 1.0;
    player = nullptr;
}
