#include "quests/Quests.h"

std::string Quests::CURRENT_SAVE = "0";

void Quests::load(const std::string&) {}

void Quests::resetQuests(const std::string&) {}
