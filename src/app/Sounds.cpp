/*
 * Holds one shared handle for each sound effect of the game, and the id lists of effects and
 * music. The handles start null and are filled by a single pass that asks the audio device for
 * each effect by its id, which is spelled like the member that receives it. Main runs that pass
 * once the first pre-rendering is done and before it creates the title screen. The id lists are
 * plain data which that pass does not read, so the effect names stand here twice and have to be
 * kept in step by hand.
 */
#include "app/Sounds.h"

#include "platform/AudioDevice.h"

// Null until init has run. A second game on a held user folder returns from
// Main::prerenderingCompleted before that call, so there these handles stay null for the whole
// run.
std::shared_ptr<Sound> Sounds::ui_begin;
std::shared_ptr<Sound> Sounds::ui_denied;
std::shared_ptr<Sound> Sounds::ui_startconversation;
std::shared_ptr<Sound> Sounds::ui_continueconversation;
std::shared_ptr<Sound> Sounds::ui_select;
std::shared_ptr<Sound> Sounds::ui_mouseover;
std::shared_ptr<Sound> Sounds::ui_levelup;
// A plain counter among the handles: it starts at 0 and init leaves it alone.
int Sounds::currentSongCount = 0;
std::shared_ptr<Sound> Sounds::coin0;
std::shared_ptr<Sound> Sounds::coin1;
std::shared_ptr<Sound> Sounds::exp0;
std::shared_ptr<Sound> Sounds::exp1;
std::shared_ptr<Sound> Sounds::exp2;
std::shared_ptr<Sound> Sounds::die;
std::shared_ptr<Sound> Sounds::evillaugh;
std::shared_ptr<Sound> Sounds::explosion;
std::shared_ptr<Sound> Sounds::grappleconnect;
std::shared_ptr<Sound> Sounds::hit0;
std::shared_ptr<Sound> Sounds::hit1;
std::shared_ptr<Sound> Sounds::hit2;
std::shared_ptr<Sound> Sounds::hit3;
std::shared_ptr<Sound> Sounds::levelcomplete;
std::shared_ptr<Sound> Sounds::jelly;
std::shared_ptr<Sound> Sounds::swipe0;
std::shared_ptr<Sound> Sounds::swipe1;
std::shared_ptr<Sound> Sounds::swipe2;
std::shared_ptr<Sound> Sounds::swipe3;
std::shared_ptr<Sound> Sounds::throwrock;
std::shared_ptr<Sound> Sounds::turnswitch;
std::shared_ptr<Sound> Sounds::treasurechest;
std::shared_ptr<Sound> Sounds::collectible;
std::shared_ptr<Sound> Sounds::levelexit;
std::shared_ptr<Sound> Sounds::squeak;
std::shared_ptr<Sound> Sounds::falling;
std::shared_ptr<Sound> Sounds::jump;
// The numbering is not uniform: playerhit starts at 1 and grunt at 2, while coin, exp, hit and
// swipe start at 0. Code that picks a variant by number must use the range of its own group.
std::shared_ptr<Sound> Sounds::playerhit1;
std::shared_ptr<Sound> Sounds::playerhit2;
std::shared_ptr<Sound> Sounds::grunt2;
std::shared_ptr<Sound> Sounds::grunt3;
std::shared_ptr<Sound> Sounds::grunt4;

// The same 39 ids, in the same order, as the calls in init. A new effect needs its member, its
// entry here and its line in init; the compiler does not notice when an entry here is left out or
// misspelled.
const std::vector<std::string> Sounds::EFFECT_IDS = {
    "ui_begin", "ui_denied", "ui_startconversation", "ui_continueconversation", "ui_select", "ui_mouseover",
    "ui_levelup", "coin0", "coin1", "exp0", "exp1", "exp2", "die", "evillaugh", "explosion",
    "grappleconnect", "hit0", "hit1", "hit2", "hit3", "levelcomplete", "jelly", "swipe0", "swipe1", "swipe2",
    "swipe3", "throwrock", "turnswitch", "treasurechest", "collectible", "levelexit", "squeak", "falling",
    "jump", "playerhit1", "playerhit2", "grunt2", "grunt3", "grunt4"
};

// Music has ids only: init fetches none of these 24, and no handle above belongs to them.
const std::vector<std::string> Sounds::MUSIC_IDS = {
    "mainMusic", "mapMusic", "townforest", "townpirate", "townwastelands", "towncrablantis", "townmoon",
    "forest0", "forest1", "forest2", "piratemusic0", "piratemusic1", "piratemusic2", "crablantis0",
    "crablantis1", "crablantis2", "wasteland0", "wasteland1", "wasteland2", "moonmusic0", "moonmusic1",
    "moonmusic2", "boss0", "boss1"
};

// Running it again would simply assign every handle anew.
void Sounds::init() {
    ui_begin = AudioDevice::getSound("ui_begin");
    ui_denied = AudioDevice::getSound("ui_denied");
    ui_startconversation = AudioDevice::getSound("ui_startconversation");
    ui_continueconversation = AudioDevice::getSound("ui_continueconversation");
    ui_select = AudioDevice::getSound("ui_select");
    ui_mouseover = AudioDevice::getSound("ui_mouseover");
    ui_levelup = AudioDevice::getSound("ui_levelup");
    coin0 = AudioDevice::getSound("coin0");
    coin1 = AudioDevice::getSound("coin1");
    exp0 = AudioDevice::getSound("exp0");
    exp1 = AudioDevice::getSound("exp1");
    exp2 = AudioDevice::getSound("exp2");
    die = AudioDevice::getSound("die");
    evillaugh = AudioDevice::getSound("evillaugh");
    explosion = AudioDevice::getSound("explosion");
    grappleconnect = AudioDevice::getSound("grappleconnect");
    hit0 = AudioDevice::getSound("hit0");
    hit1 = AudioDevice::getSound("hit1");
    hit2 = AudioDevice::getSound("hit2");
    hit3 = AudioDevice::getSound("hit3");
    levelcomplete = AudioDevice::getSound("levelcomplete");
    jelly = AudioDevice::getSound("jelly");
    swipe0 = AudioDevice::getSound("swipe0");
    swipe1 = AudioDevice::getSound("swipe1");
    swipe2 = AudioDevice::getSound("swipe2");
    swipe3 = AudioDevice::getSound("swipe3");
    throwrock = AudioDevice::getSound("throwrock");
    turnswitch = AudioDevice::getSound("turnswitch");
    treasurechest = AudioDevice::getSound("treasurechest");
    collectible = AudioDevice::getSound("collectible");
    levelexit = AudioDevice::getSound("levelexit");
    squeak = AudioDevice::getSound("squeak");
    falling = AudioDevice::getSound("falling");
    jump = AudioDevice::getSound("jump");
    playerhit1 = AudioDevice::getSound("playerhit1");
    playerhit2 = AudioDevice::getSound("playerhit2");
    grunt2 = AudioDevice::getSound("grunt2");
    grunt3 = AudioDevice::getSound("grunt3");
    grunt4 = AudioDevice::getSound("grunt4");
}
