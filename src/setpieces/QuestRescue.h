#pragma once

#include "world/GameObject.h"

// A rescue quest piece (stand-in: carries its type id only).
class QuestRescue : public GameObject {
public:
    QuestRescue();
};
