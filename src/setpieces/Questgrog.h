#pragma once

#include <memory>

#include "world/GameObject.h"

// The pile of rum of the pirate lady's quest: present while the lady
// follows, it squashes and stretches where it stands until the leaving lady
// carries it away (she moves it and removes it).
class Questgrog : public GameObject {
public:
    Questgrog();

    Float bob = 0;
    Float xScaleSpeed = 0;
    Float yScaleSpeed = 0;

    static std::shared_ptr<Questgrog> _instance;
    static std::shared_ptr<Questgrog> getInstance() { return _instance; }

    void start() override;
    void update() override;
};
