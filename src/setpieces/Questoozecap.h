#pragma once

#include "setpieces/QuestItem.h"

// The capacitor the villain's quest asks for; the banner shows when the hold ends.
class Questoozecap : public QuestItem {
public:
    Questoozecap();

protected:
    bool wanted() const override;
    void taken() override;
    void vanish() override;
};
