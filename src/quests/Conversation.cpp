/*
 * Runs a dialogue as a state machine whose state is the animation playing on the box skeleton:
 * "intro", then "animation", then "out". start() loads the lines and calls step() for the first
 * one. From then on update() eases the box and the letterbox bars and, once the intro frames have
 * passed, types the text and lets nextSpeech() read the buttons. step() moves the shared index
 * `position`, which pairs a line with its speaker and its animation entry. Past the last line
 * finishLines() plays "out", and end() hands camera and players back before it runs the callback.
 */
#include "quests/Conversation.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/Sounds.h"
#include "enemies/Enemy.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "quests/NPC.h"
#include "bosses/Boss_pirate_mrb.h"
#include "bosses/Boss_wastelands_mrb.h"
#include "setpieces/Animationcat.h"
#include "setpieces/Questwastelandmrb.h"
#include "setpieces/Tutorialfather.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::shared_ptr<BitmapFont> Conversation::font;
bool Conversation::inConversation = false;
std::vector<std::shared_ptr<GameObject>> Conversation::whoSay;
Float Conversation::zoom = 1.1;

namespace {

// The speakers belong to the level that is being left.
const bool registeredConversation = LevelStatics::add([] { Conversation::whoSay.clear(); });

// A line with this marker anywhere in it draws no box, no text and no button mark. It still takes
// a turn in the dialogue: its speaker turns and animates, and a press is needed to pass it.
const std::string HIDE = "<HIDE>";
// Marker inside an animation entry. It is cut off before the name is looked up, since the skeleton
// knows the animation only by its bare name.
const std::string PLAY_ONCE = "[false]";
// Width of the letterbox bar image: this many cover the stage.
constexpr Int BAR_WIDTH = 98;

bool hidden(const std::string& line) { return line.find(HIDE) != std::string::npos; }

// Plays an animation the skeleton has; one it lacks is traced and skipped,
// so a script naming a wrong animation cannot stop the game.
void play(GameObject& speaker, const std::string& name, bool loop, bool restart = false) {
    if (!speaker.rig) return;
    if (!speaker.rig->hasAnimation(name)) {
        TRACE("no animation \"" + name + "\" on speaker " + speaker.name);
        return;
    }
    speaker.rig->anim(name, loop, restart);
}

// Speakers drawn the way the players are: they face whoever talks.
bool turnsLikePlayer(const GameObject& e) {
    // The casts go by concrete type because the sign of `facing` means opposite directions for
    // these types and for the other speakers; turnSpeakers() depends on the distinction.
    return dynamic_cast<const Player*>(&e) || dynamic_cast<const Tutorialfather*>(&e) ||
           dynamic_cast<const Questwastelandmrb*>(&e) || dynamic_cast<const Boss_pirate_mrb*>(&e) ||
           dynamic_cast<const Boss_wastelands_mrb*>(&e);
}

}  // namespace

Conversation::Conversation() {
    x = Map::cameraLeft + Main::STAGE_HCENTRE;
    y = Map::cameraTop + Main::STAGE_VCENTRE;
    go = std::make_shared<GameObject>();
    go->x = x;
    go->y = y;
}

std::shared_ptr<GameObject> Conversation::speaker() const {
    // `position` is -1 until the first step, so the sign is tested before the cast to an unsigned
    // index. A speaker list shorter than the lines gives null for the rest, just as a null entry
    // does.
    if (position < 0 || static_cast<std::size_t>(position) >= whoSay.size()) return nullptr;
    return whoSay[static_cast<std::size_t>(position)];
}

const std::string& Conversation::currentLine() const {
    // The result is a reference, so the out-of-range case needs a string that outlives the call.
    static const std::string none;
    if (position < 0 || static_cast<std::size_t>(position) >= toSay.size()) return none;
    return toSay[static_cast<std::size_t>(position)];
}

// Resets the state left by an earlier dialogue before step() runs, because step() already uses the
// lines, the speakers, the animations and the new box. An empty list of lines is accepted: step()
// then goes straight to the box's exit.
void Conversation::start(const std::vector<std::string>& lines,
                         const std::vector<std::shared_ptr<GameObject>>& speakers,
                         const std::optional<std::vector<std::string>>& animations, CallBack endCallback) {
    if (!font && Tilesheets::endoflevel) font = std::make_shared<BitmapFont>("conversationfont", Tilesheets::endoflevel);
    if (rig) rig->clear();
    toSay = lines;
    whoSay = speakers;
    anims = animations;
    // A missing animation entry counts as "_".
    if (anims && anims->size() < toSay.size()) anims->resize(toSay.size(), "_");
    callback = std::move(endCallback);
    // step() adds one, so the first line gets index 0.
    position = -1;
    buttonRelease = false;
    if (!go) go = std::make_shared<GameObject>();
    rig = std::make_shared<Rig>("conversationBox", go, 1.0, "animation", Main::HUD_CANVAS);
    rigVisible = false;
    IMAGE_LETTERBOX = Tilesheets::endoflevel ? Tilesheets::endoflevel->getIndex("blackbar") : -1;
    // Rounded up so that no gap is left at the side: a stage 960 wide would need 960 / 98 = 9.8
    // bars and gets 10.
    letterBoxX = static_cast<Int>(std::ceil(Main::STAGE_WIDTH / static_cast<Float>(BAR_WIDTH)));
    // While a letterbox is already up the bars start in place; otherwise they start 400 pixels
    // outside the stage and ease in.
    letterBoxY = Game::letterBoxTimer > 0 ? 0 : BARS_HIDDEN;
    letterBoxTargetY = 0;
    // Saved before step(), which replaces the camera's targets with the first speaker. end() puts
    // this copy back.
    cameraTargets = Map::cameraTargets;
    // The jump button takes the next line; a pad plugged in since the last
    // dialogue shows its own button.
    cue = ControlInstruction::faceOf("A_DOWN");
    IMAGE_CUE = Tilesheets::game ? Tilesheets::game->getIndex(cue.image) : -1;
    cuePulse = 0;
    inConversation = true;
    textAlpha = 1;
    y = Map::cameraTop + Main::STAGE_VCENTRE;
    go->y = y;
    textPosition = 0;
    step();
    Audio::playSound(Sounds::ui_startconversation);
    // Gives the box a first third of its way to the opening speaker, so that it does not start
    // from where it was left.
    if (auto first = whoSay.empty() ? nullptr : whoSay.front()) {
        aim(*first, 0);
        x += (targetX - x) / 3;
        y += (targetY - y) / 3;
    }
    // Has to follow step(), which picks a random zoom for its line; the opening line is shown at
    // 1.1 instead.
    zoom = 1.1;
}

// Sets where the box should go, above the speaker but within the view. With the camera at 0 and a
// stage 960 wide, x is held between 200 and 560, so a speaker at 900 gets the box at 560. In town
// the height follows the speaker's depth `z`, elsewhere `y`. A larger `raise` lifts the box and,
// by the same amount, its upper limit.
void Conversation::aim(const GameObject& speaker, Int raise) {
    targetX = std::clamp<Float>(speaker.x, Map::cameraLeft + 200, Map::cameraLeft + Main::STAGE_WIDTH - 400);
    const Float base = (Map::inTown != 0 ? speaker.z - 100 : speaker.y) - 300 - raise;
    const Float low = Map::cameraTop + Main::STAGE_VCENTRE - 200 - raise;
    const Float high = Map::cameraTop + Main::STAGE_VCENTRE + 400;
    targetY = std::min(std::max(base, low), high);
}

void Conversation::update() {
    if (Game::paused || !rig) return;
    // Holds the players still, repeated each frame because other code can change their state
    // meanwhile. The listed states are left to run: NPC::startConversation(), for example, sends
    // the main player walking to a spot, and that walk would be cut short here.
    for (const auto& player : Player::players) {
        const Int s = player->state;
        if (s != Sprites::STATE_THROWN_BACK && s != Sprites::STATE_RECOVER && s != Sprites::STATE_IN_CONVERSATION &&
            s != Sprites::STATE_ENTER_TOWN && s != Sprites::STATE_STAY_DOWN &&
            s != Sprites::STATE_PLAYER_TOWN_WALK_TO) {
            player->changeState(Sprites::STATE_IN_CONVERSATION);
        }
    }
    // A line without a speaker keeps the box where it is.
    if (auto current = speaker()) {
        aim(*current, current->conversationY);
        // A third of the remaining distance per frame: 90 pixels off becomes 60, then 40.
        x += (targetX - x) / 3;
        y += (targetY - y) / 3;
    }
    go->x = x;
    go->y = y;
    letterBoxY += (letterBoxTargetY - letterBoxY) / 15;
    cuePulse += CUE_BOB;
    rig->update();
    // Set only after the skeleton's first update, so draw() does not show a box that has not been
    // posed yet.
    rigVisible = true;

    const std::string animation = rig->currentAnimation();
    if (animation == "intro") {
        // The counter lets 15 frames pass and goes on with the 16th, leaving `timer` at 16. draw()
        // tests for that same value, so text appears on the frame in which typing starts.
        if (timer++ < INTRO_FRAMES) return;
        textPosition += 1;
        nextSpeech();
    } else if (animation == "animation") {
        textPosition += 1;
        nextSpeech();
    } else if (animation == "out") {
        if (timer++ >= OUT_BARS_FRAME) letterBoxTargetY = BARS_HIDDEN;
        // end() drops the skeleton and may start another dialogue through the callback, so nothing
        // after it may rely on the old box.
        if (rig->animCompleted()) end();
    }
}

// One press of A does one thing: it completes a line still being typed, or moves on from a
// complete one. `buttonRelease` enforces this, as it becomes true only on a frame with no A held
// on any controller. START skips that rule and steps even in the middle of a line.
void Conversation::nextSpeech() {
    const auto& first = Controls::controllers[0];
    if (first && first->START) {
        step();
        if (!rig) return;
    }
    bool down = false;
    for (const auto& controller : Controls::controllers) down = down || (controller && controller->A_DOWN);
    if (!down) {
        buttonRelease = true;
        return;
    }
    if (!buttonRelease) return;
    buttonRelease = false;
    const Int length = static_cast<Int>(currentLine().size());
    // A 20-letter line counts as complete from position 19. A press at 7 sets the position to 120,
    // which shows the rest at once, and the following press steps on. An empty line is complete
    // from the start.
    if (textPosition >= length - 1) {
        step();
    } else {
        textPosition = length + 100;
    }
}

void Conversation::step() {
    Audio::playSound(Sounds::ui_continueconversation);
    // A button still held from the previous line, or from opening the talk, must be let go before
    // it counts for this one.
    buttonRelease = false;
    position += 1;
    if (rig) {
        rig->anim("intro", false, true);
        rig->addAnim("animation", true);
    }
    // Shared by two phases: it delays the text during "intro" and the bars' retreat during "out",
    // so both count from the latest step.
    timer = 0;
    const bool pastEnd = static_cast<std::size_t>(position) >= toSay.size();
    auto current = speaker();
    // The speaker list may be longer than the lines, so a speaker alone does not prove the index
    // valid. animateSpeakers() indexes the animation list, which is only sure to cover the lines.
    if (!pastEnd && current) {
        turnSpeakers(current);
        animateSpeakers(current);
    }
    if (!pastEnd) {
        zoom = 1 + Utils::randomFloat(0, 0.15);
        // A line without a speaker leaves the camera as it is.
        if (current) {
            Map::cameraTargets = {current};
            keepInSight(current);
        }
        textPosition = 0;
    } else {
        finishLines();
    }
}

void Conversation::keepInSight(const std::shared_ptr<GameObject>& current) {
    // The camera frames the speaker; the players, then the other speakers,
    // stay in sight with it as far as they fit on one screen.
    auto& keep = Map::cameraKeepInView;
    keep = {current};
    // A speaker with several lines appears several times in the speaker list but is added once.
    // The current speaker stays at the front, followed by the main player.
    auto add = [&keep](const std::shared_ptr<GameObject>& object) {
        if (object && std::find(keep.begin(), keep.end(), object) == keep.end()) keep.push_back(object);
    };
    if (Sprites::player) add(Sprites::player);
    for (const auto& player : Player::players) add(player);
    for (const auto& speaker : whoSay) add(speaker);
}

// Turns the listeners toward the speaker, who keeps their own facing. For a listener at 500 and a
// speaker at 300, a player-like figure gets -1, an ordinary one 1, and an NPC with `flip` set -1.
// Enemies, and NPCs that do not face the player, are left as they stand.
void Conversation::turnSpeakers(const std::shared_ptr<GameObject>& current) {
    for (const auto& e : whoSay) {
        if (!e) continue;
        auto npc = dynamic_cast<NPC*>(e.get());
        if (dynamic_cast<Enemy*>(e.get())) continue;
        if (npc && !npc->facePlayer) continue;
        if (e == current || e->dontFaceSpeakerInConversation) continue;
        if (turnsLikePlayer(*e)) {
            e->facing = e->x > current->x ? -1 : 1;
        } else if (auto cat = dynamic_cast<Animationcat*>(e.get())) {
            // An actor drawn facing left turns the other way.
            cat->facing = (cat->x > current->x ? -1 : 1) * cat->facingDir;
        } else if (npc) {
            e->facing = (e->x > current->x ? 1 : -1) * (npc->flip ? -1 : 1);
        } else {
            e->facing = e->x > current->x ? 1 : -1;
        }
    }
}

// Gives the speaker their animation and returns listeners to a resting one. With an animation list
// the entry for the line decides; without one "talk" is used where the skeleton has it. The main
// player is handled apart at the end, so an entry on one of their lines has no effect.
void Conversation::animateSpeakers(const std::shared_ptr<GameObject>& current) {
    const auto& mainPlayer = Sprites::player;
    for (const auto& e : whoSay) {
        if (!e || e == mainPlayer) continue;
        if (anims) {
            if (e == current) {
                std::string& entry = (*anims)[static_cast<std::size_t>(position)];
                // "_" leaves the speaker in whatever animation is running.
                if (entry == "_") continue;
                bool loop = true;
                const auto cut = entry.find(PLAY_ONCE);
                if (cut != std::string::npos) {
                    entry = entry.substr(0, cut);
                    loop = false;
                }
                play(*e, entry, loop);
            } else if (auto cat = dynamic_cast<Animationcat*>(e.get()); cat && cat->rig) {
                // A listening actor stands idle, unless it is on its way somewhere.
                const std::string now = cat->rig->currentAnimation();
                if (now != "animation" && now != cat->runningAnimation && now != cat->walkingAnimation)
                    play(*cat, "animation", true);
            } else if (e->rig && dynamic_cast<NPC*>(e.get())) {
                if (e->rig->currentAnimation() != e->defaultAnimation) play(*e, e->defaultAnimation, true, true);
            }
        } else if (e->rig) {
            if (e == current) {
                if (e->rig->hasAnimation("talk")) play(*e, "talk", true);
            } else if (e->rig->currentAnimation() != e->defaultAnimation) {
                play(*e, e->defaultAnimation, true);
            }
        }
    }
    if (!mainPlayer || !mainPlayer->rig) return;
    if (std::find(whoSay.begin(), whoSay.end(), mainPlayer) == whoSay.end()) return;
    const std::string animation = mainPlayer->rig->currentAnimation();
    if (mainPlayer == current) {
        // A player who is still getting up finishes that first.
        if (animation != "getup") play(*mainPlayer, "talk", true);
    } else if (animation == "talk" || animation == "talkangry" || animation == "talkhappy" ||
               animation == "talkgiraffe") {
        play(*mainPlayer, "idle", true);
    }
}

void Conversation::finishLines() {
    // step() has moved one past the last line: with three lines the index is 3 and goes back to 2,
    // so the last line stays readable while the box leaves. With no lines it becomes 0, for which
    // currentLine() gives the empty string.
    position = std::max<Int>(0, static_cast<Int>(toSay.size()) - 1);
    if (rig) rig->anim("out", false);
    textPosition = static_cast<Int>(currentLine().size()) - 1;
    for (const auto& e : whoSay) {
        if (!e || !e->rig || !dynamic_cast<NPC*>(e.get())) continue;
        if (e->rig->currentAnimation() != e->defaultAnimation && e->rig->hasAnimation(e->defaultAnimation)) {
            e->rig->anim(e->defaultAnimation, true, true);
        }
    }
}

void Conversation::draw(Float, Float, Float) {
    if (!rig) return;
    const std::string& line = currentLine();
    if (rigVisible && !hidden(line)) rig->draw();

    showText = false;
    const std::string animation = rig->currentAnimation();
    if ((animation == "intro" && timer >= INTRO_FRAMES + 1) || animation == "animation") {
        showText = true;
    } else if (animation == "out") {
        // Fades the text out over about ten drawn frames, independently of the box's exit
        // animation.
        if (textAlpha > 0) textAlpha = std::max(0.0, textAlpha - 0.1);
        showText = true;
    }
    auto bone = rig->getBonePosition("text");
    const Float bx = bone ? bone->x : 0;
    const Float by = bone ? bone->y : 0;
    if (showText && !hidden(line) && font) {
        if (font->getWidth(line) <= MAX_LINE_WIDTH) {
            font->draw(line, bx, by + 15, -1, textAlpha, 0, 1, 1, 1, 1, 1, MAX_LINE_WIDTH, textPosition, nullptr, true);
        } else {
            // The second row starts only once the first is typed. With a split at 30 and the
            // position at 42, the first row is complete and the second has reached 12.
            const std::size_t n = splitIndex(*font, line);
            const Int split = static_cast<Int>(n);
            font->draw(line.substr(0, n), bx, by, -1, textAlpha, 0, 1, 1, 1, 1, 1, MAX_LINE_WIDTH, textPosition,
                       nullptr, true);
            if (textPosition >= split) {
                font->draw(line.substr(n), bx, by + 35, -1, textAlpha, 0, 1, 1, 1, 1, 1, MAX_LINE_WIDTH,
                           textPosition - split, nullptr, true);
            }
        }
    }
    if (showText && !hidden(line) && waitingForPress()) drawCue(bx, by);

    if (auto pack = Tilesheets::endoflevel) {
        if (IMAGE_LETTERBOX >= 0) {
            pack->draw(IMAGE_LETTERBOX, Main::STAGE_HCENTRE, -1 - letterBoxY, 17, false, 1, 0, letterBoxX, 1);
            // The lower bar is the same image mirrored by the height of -1. Both bars move by the
            // same offset, in opposite directions.
            pack->draw(IMAGE_LETTERBOX, Main::STAGE_HCENTRE, Main::STAGE_HEIGHT + 1 + letterBoxY, 17, false, 1, 0,
                       letterBoxX, -1);
        }
        pack->drawTileData(Main::HUD_CANVAS);
    }
}

bool Conversation::waitingForPress() const {
    if (!rig || rig->currentAnimation() != "animation") return false;
    // Has to match the test in nextSpeech(), or the mark would show while a press still only
    // completes the line.
    return textPosition >= static_cast<Int>(currentLine().size()) - 1;
}

void Conversation::drawCue(Float bx, Float by) {
    if (IMAGE_CUE < 0) return;
    // A nod now and then, as the prompts over the world pulse.
    const Float scale = CUE_SCALE * (1 + 0.08 * std::max(0.0, std::sin(cuePulse)));
    ControlInstruction::drawFace(cue, IMAGE_CUE, bx + CUE_X, by + CUE_Y, scale, scale, textAlpha, 0.01, false,
                                 Main::HUD_CANVAS);
}

std::size_t Conversation::splitIndex(const BitmapFont& font, const std::string& line) {
    return font.maxWidth(line, MAX_LINE_WIDTH).size();
}

void Conversation::end() {
    inConversation = false;
    Map::cameraTargets = cameraTargets;
    Map::cameraKeepInView.clear();
    for (const auto& player : Player::players) {
        // The saved targets may already hold a player, so each is removed before being added and
        // is not followed twice.
        Map::removeFromCameraTargets(player.get());
        Map::cameraTargets.push_back(player);
    }
    for (const auto& player : Player::players) player->changeState(Sprites::STATE_IDLE);
    // The box goes first: a callback that starts a new dialogue keeps the
    // box that dialogue makes.
    if (rig) rig->clear();
    rig = nullptr;
    // Moved to a local first, because the callback may call start(), which stores a new callback
    // in the member. Clearing the member after the call would wipe that one.
    CallBack run = std::move(callback);
    callback = nullptr;
    if (run) run();
}

// Abandons the dialogue without running its callback, giving back the camera targets or changing
// the players' state; end() does those. start() makes a new holder object if it is used again.
void Conversation::clear() {
    if (rig) rig->clear();
    rig = nullptr;
    inConversation = false;
    Map::cameraKeepInView.clear();
    if (go) go->clear();
    go = nullptr;
}
