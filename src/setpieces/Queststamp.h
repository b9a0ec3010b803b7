#pragma once

#include "setpieces/QuestItem.h"

// The old man's stamp, while his quest waits for it; taking it moves the quest on without a banner.
class Queststamp : public QuestItem {
public:
    Queststamp();

protected:
    bool wanted() const override;
    void taken() override;
    void vanish() override;
};
