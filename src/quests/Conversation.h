#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/ControlInstruction.h"
#include "platform/Numbers.h"

class BitmapFont;
class GameObject;
class Rig;

// The dialogue overlay: one per level screen (Game::conversation). Letterbox
// bars slide in, a speech box floats above the current speaker, each line
// types itself out, the speakers turn to whoever talks and animate, the
// camera frames the speaker (keeping the players and the other speakers in
// sight as far as they fit), and the players are held still. A or START
// advances; a whole line waiting for it shows the button's "go on" mark.
// After the last line the box leaves, the players are released and the
// caller's end callback runs.
class Conversation {
public:
    using CallBack = std::function<void()>;

    // Frames of a line's intro during which no text shows and no input counts.
    static constexpr Int INTRO_FRAMES = 15;
    // Frames of the box's exit after which the bars ease out.
    static constexpr Int OUT_BARS_FRAME = 45;
    // Lines wider than this are drawn over two lines.
    static constexpr Int MAX_LINE_WIDTH = 500;
    // The "go on" mark: the button that takes the next line (the bound key
    // on the keyboard, the pad's button on a pad), at the box's lower right
    // corner relative to the text bone, shown while a whole line waits.
    static constexpr Float CUE_X = 270;
    static constexpr Float CUE_Y = 62;
    static constexpr Float CUE_SCALE = 0.6;
    // Radians its bob advances a frame.
    static constexpr Float CUE_BOB = 0.15;
    static constexpr Float BARS_HIDDEN = 400;
    // Height of the letterbox bars (the "blackbar" image): the band of the
    // stage's top and bottom edges that a talk covers.
    static constexpr Int BAR_HEIGHT = 110;

    // The dialogue font; its glyphs live in the end-of-level pack, and the
    // pack registry drops it with that pack.
    static std::shared_ptr<BitmapFont> font;
    // True from start to end: players, characters and the HUD freeze.
    static bool inConversation;
    // The speakers of the running dialogue, one per line.
    static std::vector<std::shared_ptr<GameObject>> whoSay;
    // The camera zoom asked for during a dialogue.
    static Float zoom;

    Conversation();
    virtual ~Conversation() = default;

    // Where the speech box is (world pixels), eased toward the speaker.
    Float x = 0, y = 0;
    // The bare object the box skeleton follows.
    std::shared_ptr<GameObject> go;
    std::shared_ptr<Rig> rig;
    bool rigVisible = false;
    Int timer = 0;
    std::vector<std::string> toSay;
    std::optional<std::vector<std::string>> anims;
    Int position = -1;
    CallBack callback;
    bool buttonRelease = false;
    bool showText = false;
    Float targetX = 0, targetY = 0;
    Int textPosition = 0;
    Float textAlpha = 1;
    std::vector<std::shared_ptr<GameObject>> cameraTargets;
    Int IMAGE_LETTERBOX = 0;
    Int letterBoxX = 0;
    Float letterBoxY = 0;
    Float letterBoxTargetY = 0;
    // The "go on" mark of the device in use, chosen as the dialogue starts,
    // its image index in the game pack, and the phase of its bob.
    ControlInstruction::Face cue;
    Int IMAGE_CUE = -1;
    Float cuePulse = 0;

    // Replaces any running dialogue (whose callback is not run). Lines,
    // their speakers (entries may be null: such a line keeps the box where
    // it is), one animation per line or none, and the end callback.
    virtual void start(const std::vector<std::string>& lines, const std::vector<std::shared_ptr<GameObject>>& speakers,
                       const std::optional<std::vector<std::string>>& animations, CallBack endCallback);
    // Closes the dialogue: camera and players back, then the callback.
    virtual void end();
    // Drops the box and the holder object.
    virtual void clear();
    // Once a frame while inConversation, from the level screen.
    virtual void update();
    // The input step: START steps, A finishes or steps the line.
    virtual void nextSpeech();
    // The next line (or the box's exit after the last).
    virtual void step();
    // Every frame; nothing while no dialogue runs.
    virtual void draw(Float r = 1, Float g = 1, Float b = 1);

    // The speaker of the current line, or null.
    std::shared_ptr<GameObject> speaker() const;
    const std::string& currentLine() const;
    // Where a line wider than MAX_LINE_WIDTH is split: the index of its
    // second part (which keeps its leading space), or the line's length.
    static std::size_t splitIndex(const BitmapFont& font, const std::string& line);

private:
    void aim(const GameObject& speaker, Int raise);
    void keepInSight(const std::shared_ptr<GameObject>& current);
    void turnSpeakers(const std::shared_ptr<GameObject>& current);
    void animateSpeakers(const std::shared_ptr<GameObject>& current);
    void finishLines();
    // Whether the whole current line shows and the next press steps on.
    bool waitingForPress() const;
    void drawCue(Float bx, Float by);
};
