#pragma once

#include <memory>

#include "setpieces/QuestItem.h"

// One of the ingredients of the crab cook's collect quest: it shows the
// ingredient for the current count (broccoli, carrot, tomatoes, trumpet,
// owl). The pickup that reaches the target starts the closing conversation
// at the main player instead of a banner.
class Quest_ingredients : public QuestItem {
public:
    static constexpr const char* DONE_SCRIPT = "crablantis/collect_ingredients2";

    Quest_ingredients();

    static std::shared_ptr<Quest_ingredients> _instance;
    static std::shared_ptr<Quest_ingredients> getInstance() { return _instance; }

    // Linkages do not hide an ingredient.
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

    // The ingredient image of a count, or null past the last.
    static const char* ingredientName(Int count);

protected:
    bool wanted() const override;
    void starting() override;
    void shown() override;
    void vanish() override;
};
