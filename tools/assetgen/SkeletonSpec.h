#pragma once

// What a placeholder skeleton holds: the names the code relies on. Written
// by writeSkeleton (GenSkeletons.cpp) as the skeleton file, its atlas and
// its page image; shared by every generator that writes skeletons.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// How a bone moves in every animation; the amount is degrees for Sway and
// units for the others. Each animation scales and mirrors it differently.
enum class Motion { Still, Sway, Bob, Drift, Pulse };

// What a part's picture shows (Figures.h draws them). The pictures of a
// character's head, body and legs look toward +x ("Left" kinds toward -x),
// the way the character faces when the game does not mirror it; swords
// point to +x. Hats, swords and rocks with several attachments grow
// grander with the attachment's place in the list; a currency slot shows a
// coin in its first attachment and a diamond in its second. A note (screen
// art only) is a sheet of paper with its label written on it in cut-out
// letters, one line per "/"-separated part, drawn at its full size so the
// writing reads. Stops (screen art only) is a bar with its label's
// "|"-separated names written at evenly spaced stops along it, one stop per
// name, "-" leaving its stop empty; drawn at its full size. An arrow points
// by its attachment's place in the list: left, right, up, down.
enum class Shape { Box, Oval, Face, FaceLeft, Torso, Legs, LegsLeft, Sword, Hat, Rock, Wing, Animal, AnimalLeft,
                   Creature, CreatureLeft, Gem, Cloud, Hand, Person, PersonLeft, Bee, BeeLeft, Padlock, Pennant, Club,
                   Cage, Cake, Ghost, Barrel, Lit, Crown, Currency, Note, Stops, Arrow };

struct BoneSpec {
    std::string name;
    std::string parent;  // "" = root
    double x = 0, y = 0;
    Motion motion = Motion::Sway;
    double amount = 10;
};

struct PartSpec {
    std::string slot;
    std::string bone;
    // The first is shown in the setup pose; every one is drawn like the first.
    std::vector<std::string> attachments;
    std::uint32_t rgb = 0x808080;
    double width = 64, height = 64;  // drawn size
    double x = 0, y = 0;             // centre, in the bone's space
    // Text written on the picture, only on skeletons drawn as screen art
    // ("" and " " write none).
    std::string label;
    Shape shape = Shape::Box;
    // The text of each attachment, in the list's order, for a slot whose
    // attachments differ only in their writing; an attachment without one
    // writes `label`.
    std::vector<std::string> labels = {};
};

struct AnimationSpec {
    std::string name;
    double duration = 1.0;
    // Each fired once, spread over the animation.
    std::vector<std::string> events = {};
    // The bones it keys; empty keys every moving bone (an animation for a
    // higher track keys only the bones it owns).
    std::vector<std::string> bones = {};
    // Pulsing bones shrink to nothing over the first fifth and stay so: an
    // animation that takes the picture away.
    bool shrinks = false;
    // How far the bones move, as a multiple of their amounts (negative turns
    // the motion the other way); 0 leaves it to the animation's place in the
    // list, each moving further than the one before it.
    double strength = 0;
    // Slots whose picture the animation sets as it starts: the attachment
    // shown, or "" for none (a part that only some animations show).
    std::vector<std::pair<std::string, std::string>> slots = {};
    // A blow: these bones swing the weapon (a little up, then hard down in
    // front, then back to rest) while every other swaying bone leans into
    // the blow, forward and never back, so a swing never reads as a flinch.
    std::vector<std::string> swing = {};
    // A wind-up before a blow: the `swing` bones rise and stay raised, the
    // body leans back a little and holds, so the blow to come is seen.
    bool windup = false;
    // How many times the bones run their loop over the animation.
    int cycles = 1;
    // Bones moved along keys of their own instead of by their motion: at
    // each key's time (seconds) the bone stands (x, y) off its setup place.
    struct Key {
        double time, x, y;
    };
    std::vector<std::pair<std::string, std::vector<Key>>> paths = {};
};

struct SkeletonSpec {
    std::string name;
    double width = 0, height = 0;
    std::vector<BoneSpec> bones = {};
    std::vector<PartSpec> parts = {};
    std::vector<std::string> skins = {};
    std::vector<AnimationSpec> animations = {};
    // Drawn only as it is, on the HUD canvas or the title (never mirrored),
    // so its parts may carry their labels.
    bool screen = false;
};

// Writes "<name>.json", "<name>.atlas" and "<name>.png" into the folder.
void writeSkeleton(const SkeletonSpec& spec, const std::string& folder);
// The same, for the generators that name the folder
// ("art/sprites/animated/" under the output root).
void writePlaceholderSkeleton(const SkeletonSpec& spec, const std::string& folder);
