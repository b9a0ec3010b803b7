#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quests/NPCTalk.h"

class ControlInstruction;

// A visible talking character (level type 26) drawn by a skeleton: it turns
// to face the main player, floats a bobbing exclamation mark while its script
// has news for the player, shows the talk prompt in range (only the nearest
// of several does) and starts its conversation on the talk button, and
// again on a fresh press once a talk is over. A few characters behave specially by
// place and skeleton (specialCasePreStart, specialCases, specialUpdate) and
// answer the callbacks their scripts name.
class NPC : public NPCTalk {
public:
    // Range of the talk prompt (x, z, y; strict) and of walking away after a
    // conversation (x, z), in towns and in side-view levels.
    static constexpr Float TOWN_TALK_X = 250, TOWN_TALK_Z = 175, TOWN_TALK_Y = 175;
    static constexpr Float LEVEL_TALK_X = 150, LEVEL_TALK_Z = 75, LEVEL_TALK_Y = 75;
    static constexpr Float TOWN_LEAVE_X = 220, TOWN_LEAVE_Z = 180;
    // Frames after a talk's box has closed before a press beside the
    // character starts it again (presses hurrying through the lines land
    // in them).
    static constexpr Int TALK_AGAIN_FRAMES = 30;
    static constexpr Float LEVEL_LEAVE_X = 200, LEVEL_LEAVE_Z = 100;
    // Frames spent facing away before the character turns.
    static constexpr Int TURN_FRAMES = 15;
    // The potion fox hands over its potion on this frame of "givepotion".
    static constexpr Int POTION_FRAME = 150;

    // Every started character, in start order.
    static std::vector<std::shared_ptr<NPC>> NPCs;
    // The first started character of exactly that name, or null.
    static std::shared_ptr<NPC> getNPCByName(const std::string& name);

    NPC();

    bool facePlayer = true;
    bool flip = false;
    Int conversationX = 160;
    bool whaleHat = false;
    Int whaleHatCount = 0;
    bool showInstruction = false;
    std::shared_ptr<ControlInstruction> controlinstruction;
    bool doSpecialCases = false;
    bool reParseAfterConversation = false;
    Int specialTimer = 0;
    Int IMAGE_EXCLAMATION_MARK = 0;
    Float alphaExclamationMark = 0;
    Float bounceExclamationMark = 0;
    Int turnTimer = 0;
    // Frames since the last talk with this character ended, up to TALK_AGAIN_FRAMES.
    Int talkOverFrames = 0;

    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void NPCStart() override;
    void updateThis() override;
    CallBack findCallBack(const std::string& name) override;

    virtual void specialCasePreStart();
    virtual void specialCases();
    virtual void specialUpdate();
    virtual void foxMakePotion();
    virtual void readRansomNote();
    virtual void pirateladyToFollow();
    virtual void farmerToChicken();
    virtual void giveMrBRubies();
    virtual void goToWastelandsBoss();
    virtual void oldManLookAtMagazines();
    virtual void giveOldManMagazine();
    virtual void giveBikini();
    virtual void intimidatePersuade();
    virtual void persuadeChoices();
    virtual void chanceToPersuade();
    virtual void chanceToIntimidate();
    virtual void chanceToPurchase();
    virtual void purchaseInfo();
    virtual void parseAndSpeak();
    virtual void testCallback();
    virtual void startConversation();

    // The property's value, or "" when absent.
    std::string property(const std::string& key) const;
    // The chosen alternative has lines and gives something (a quest value
    // or a callback): what the mark over the head says. Once its talk is
    // had, its consequences choose another alternative, and the mark goes.
    bool hasNews() const;
    // Whether the main player stands within talking range (strict), and how
    // far it stands (across the ground in towns, in the picture elsewhere).
    bool inTalkRange(const GameObject& player) const;
    Float talkDistance(const GameObject& player) const;
    // Whether a press of the talk button now starts a talk with this
    // character. The one rule for both: the prompt shows exactly while it
    // holds, and the press is taken exactly then.
    bool talkable() const;

private:
    void updateFacing();
    void updateTalk();
    // Of the characters ready to talk with the main player in range, this
    // one stands nearest (the first started wins a tie): only it shows the
    // prompt and answers the button.
    bool nearestListener(const GameObject& player) const;
    // Ready to offer a talk: visible, idle, with lines. One just talked to
    // counts too: while it waits for a fresh press, a character farther
    // off does not take the press that closed its talk.
    bool listening() const;
    void updatePrompt();
    void playIfIdle(const std::string& animation, bool loop);
    void handOverPotion();
    // Opening conversations of the rock dad and Mr B: the players stand at
    // the path nodes "p1" and "p2" instead of walking.
    void placePlayersAtNodes();
};
