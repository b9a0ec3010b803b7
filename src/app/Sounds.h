#pragma once

#include <memory>
#include <string>
#include <vector>

class Sound;

// The handles of every sound effect (statics only), each named after its
// asset id and loaded once by init, before the first screen. Music tracks
// are not held here: Audio fetches them by id when they start.
class Sounds {
public:
    static std::shared_ptr<Sound> ui_begin;
    static std::shared_ptr<Sound> ui_denied;
    static std::shared_ptr<Sound> ui_startconversation;
    static std::shared_ptr<Sound> ui_continueconversation;
    static std::shared_ptr<Sound> ui_select;
    static std::shared_ptr<Sound> ui_mouseover;
    static std::shared_ptr<Sound> ui_levelup;
    // The place of the current song in its area's sequence; 0 when a game starts.
    static int currentSongCount;
    static std::shared_ptr<Sound> coin0;
    static std::shared_ptr<Sound> coin1;
    static std::shared_ptr<Sound> exp0;
    static std::shared_ptr<Sound> exp1;
    static std::shared_ptr<Sound> exp2;
    static std::shared_ptr<Sound> die;
    static std::shared_ptr<Sound> evillaugh;
    static std::shared_ptr<Sound> explosion;
    static std::shared_ptr<Sound> grappleconnect;
    static std::shared_ptr<Sound> hit0;
    static std::shared_ptr<Sound> hit1;
    static std::shared_ptr<Sound> hit2;
    static std::shared_ptr<Sound> hit3;
    static std::shared_ptr<Sound> levelcomplete;
    static std::shared_ptr<Sound> jelly;
    static std::shared_ptr<Sound> swipe0;
    static std::shared_ptr<Sound> swipe1;
    static std::shared_ptr<Sound> swipe2;
    static std::shared_ptr<Sound> swipe3;
    static std::shared_ptr<Sound> throwrock;
    static std::shared_ptr<Sound> turnswitch;
    static std::shared_ptr<Sound> treasurechest;
    static std::shared_ptr<Sound> collectible;
    static std::shared_ptr<Sound> levelexit;
    static std::shared_ptr<Sound> squeak;
    static std::shared_ptr<Sound> falling;
    static std::shared_ptr<Sound> jump;
    static std::shared_ptr<Sound> playerhit1;
    static std::shared_ptr<Sound> playerhit2;
    static std::shared_ptr<Sound> grunt2;
    static std::shared_ptr<Sound> grunt3;
    static std::shared_ptr<Sound> grunt4;

    // The effect ids in load order, and the music track ids.
    static const std::vector<std::string> EFFECT_IDS;
    static const std::vector<std::string> MUSIC_IDS;

    // Loads the effects in table order; once, when the first pre-rendering
    // has completed. An id the assets cannot supply gives a silent handle.
    static void init();
};
