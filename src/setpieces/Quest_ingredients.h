#pragma once

#include <memory>

#include "setpieces/QuestItem.h"

// One of the ingredients of the crab cook's collect quest: it shows the
// ingredient for the current count (broccoli, carrot, tomatoes, trumpet,
// owl). The pickup that reaches the target starts the closing conversation
// at the main player instead of a banner.
//
// Each map of the reef counts one ingredient however often it is played:
// map N gives the Nth, so a death, a restart or a second visit finds the
// count already past it and the map gives nothing more (its spot stays
// empty, its chests throw plain loot). The last map gives while the list is
// short, so a map whose ingredient was passed by is made up for there.
class Quest_ingredients : public QuestItem {
public:
    static constexpr const char* DONE_SCRIPT = "crablantis/collect_ingredients2";
    // The reef's last map (4-1/map5).
    static constexpr Int LAST_MAP = 5;

    Quest_ingredients();

    static std::shared_ptr<Quest_ingredients> _instance;
    static std::shared_ptr<Quest_ingredients> getInstance() { return _instance; }

    // Linkages do not hide an ingredient.
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

    // The ingredient image of a count, or null past the last.
    static const char* ingredientName(Int count);
    // The count the current map's ingredient brings the list to: the map's
    // number on the reef's maps before the last, the target elsewhere.
    static Int countHere();
    // Whether the current map still owes its ingredient (the quest running,
    // the count below countHere()).
    static bool dueHere();

protected:
    bool wanted() const override;
    void floating() override;
    void starting() override;
    void shown() override;
    void vanish() override;
};
