#pragma once

#include "world/GameObject.h"

// An assassination quest piece (stand-in: carries its type id only).
class QuestAssassinate : public GameObject {
public:
    QuestAssassinate();
};
