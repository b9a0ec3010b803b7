#pragma once

#include "setpieces/QuestItem.h"

// The whale's bikini; the banner shows when the hold ends.
class Questbikini : public QuestItem {
public:
    Questbikini();

protected:
    bool wanted() const override;
    void taken() override;
    void vanish() override;
};
