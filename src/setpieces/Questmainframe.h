#pragma once

#include <memory>

#include "setpieces/QuestItem.h"

// One of the mainframe plans of the wasteland collect quest. Every placed
// plan is present while the count is short of its target; the pickup that
// reaches the target completes the quest with the banner. Dialogue names the
// last one started "mainframeplan".
class Questmainframe : public QuestItem {
public:
    Questmainframe();

    static std::shared_ptr<Questmainframe> _instance;
    static std::shared_ptr<Questmainframe> getInstance() { return _instance; }

    // Linkages do not hide a plan.
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

protected:
    bool wanted() const override;
    void starting() override;
    void vanish() override;
};
