#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/GameObject.h"

namespace pugi {
class xml_document;
}

// The invisible scripted talker (level type 85, and made at run time by
// scenes): reads a dialogue script, chooses the first alternative whose
// conditions hold on the quest table, starts the conversation when the main
// player comes near and applies the alternative's consequences and callback
// when the conversation ends.
//
// A script is an XML file "scripts/<name>.xml": the root's element children
// are the alternatives, tried in order, each with the attributes
// `conditions` ("NAME=N", "NAME<N" or "NAME>N" items joined by ","),
// `consequence` ("NAME=N" or "GIVE_LOCATION=place" items) and `callBack` (a
// callback name of the talker); its first child, named `script`, holds the
// lines (`text`, "/"-separated), the speakers (`who`, "/ "-separated) and
// optionally their animations (`anim`, "/ "-separated).
class NPCTalk : public GameObject {
public:
    using CallBack = std::function<void()>;
    using Document = std::shared_ptr<pugi::xml_document>;

    // Frames from the end of the campaign's last talk to the main world map:
    // the quest banner plays in, holds and goes.
    static constexpr Int END_OF_CAMPAIGN_FRAMES = 240;

    NPCTalk();

    std::string _xmlfile;
    // An alternative has been chosen and not yet consumed by callBack.
    bool parsed = false;
    CallBack additionalCallBack;
    Document XMLData;
    // The chosen alternative's lines; none until one with lines is chosen.
    std::optional<std::vector<std::string>> script;
    // One speaker per line; an entry is null when its name found nothing.
    std::vector<std::shared_ptr<GameObject>> who;
    std::optional<std::vector<std::string>> anims;
    std::vector<std::string> updateVariables;
    // The conversation has started; a plain talker never speaks again.
    bool spoken = false;

    void start() override;
    void update() override;
    // Drops the speakers (which may hold this talker) and the callback.
    void clear() override;

    virtual void NPCStart();
    virtual void updateThis();
    virtual void endPirateBossBattle();
    virtual void questComplete();
    // The campaign's last fight won: the quest banner, and, once it has been
    // shown, home to the main world map by the lighthouse (where the title's
    // Continue also opens the game).
    virtual void endCampaign();
    virtual void crabReward();
    virtual void activateWastelandsBoss();
    virtual void giveBaconToSkeleton();
    virtual void chooseUberTown();
    virtual void endUberTownDecision();
    virtual void respondUberChoice();
    // Chooses the alternative (see the class comment).
    virtual void parseXML();
    // The end-of-conversation handler: callback, consequences, back to
    // idle, and the next evaluation chooses afresh.
    virtual void callBack();

    // The talker's operation of that name, bound to this object (which it
    // does not keep alive); empty for a name that is no callback.
    virtual CallBack findCallBack(const std::string& name);
    // callBack bound to this object, as handed to the conversation.
    CallBack endCallBack();

    // ---- the script format ------------------------------------------------

    // Splits at every occurrence of the separator; always at least one item.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    // An integer: "0x"/"0X" after a leading zero reads hexadecimal, otherwise
    // decimal with optional leading blanks and sign; reading stops at the
    // first other character; nothing when no digit starts the text. Values
    // beyond Int saturate.
    static std::optional<Int> readNumber(const std::string& text);
    // Whether one condition item holds on the quest table.
    static bool conditionHolds(const std::string& item);
    // Applies one consequence item to the quest table.
    static void applyConsequence(const std::string& item);
    // The script path of a name and folder.
    static std::string scriptPath(const std::string& name, const std::string& folder);
    // Parses script text; a malformed text raises std::runtime_error naming
    // the path.
    static Document parseScript(const std::string& text, const std::string& path);
    // Reads a script asset; a missing one is traced and gives none.
    static Document readScript(const std::string& path);
    // The object a who-name stands for, or null.
    std::shared_ptr<GameObject> whoByName(const std::string& name);

    // A scene actor that speaks in scripts under a fixed name ("father",
    // "pirateboss"...): each such class registers, from a static initialiser
    // in its own .cpp, how to find its live instance (none when absent).
    // Returns true, so it can initialise a namespace-scope constant.
    using SpeakerLookup = std::shared_ptr<GameObject> (*)();
    static bool addSpeaker(const std::string& name, SpeakerLookup lookup);

protected:
    template <class T>
    CallBack bind(void (T::*method)()) {
        std::weak_ptr<GameObject> weak = weak_from_this();
        return [weak, method] {
            if (auto self = std::dynamic_pointer_cast<T>(weak.lock())) ((*self).*method)();
        };
    }
};
