#include "player/Player.h"

std::vector<std::shared_ptr<Player>> Player::players;
