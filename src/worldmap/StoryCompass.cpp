#include "worldmap/StoryCompass.h"

#include <algorithm>
#include <cctype>

#include "quests/Quests.h"

namespace {

std::string inCapitals(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

StoryCompass::Step onMain(std::vector<std::string> places) { return {StoryCompass::MAIN_MAP, std::move(places)}; }
StoryCompass::Step onCrablantis(std::vector<std::string> places) {
    return {StoryCompass::CRABLANTIS_MAP, std::move(places)};
}
StoryCompass::Step onMoon(std::vector<std::string> places) { return {StoryCompass::MOON_MAP, std::move(places)}; }

}  // namespace

bool StoryCompass::revealed(Int value, const char* name) {
    if (value >= 0) return true;
    const std::string wanted = inCapitals(name);
    return std::any_of(Quests::GIVE_LOCATION.begin(), Quests::GIVE_LOCATION.end(),
                       [&](const std::string& queued) { return inCapitals(queued) == wanted; });
}

bool StoryCompass::finished(Int value) { return value >= 1; }

// The story in its order; the first step not yet behind the player is the
// next. Each line says what that step waits for.
StoryCompass::Step StoryCompass::next() {
    // The forest and Treevale.
    if (Quests::QUEST_TREEVALE == 0) return onMain({"lighthouse"});  // the granny wakes the player
    if (Quests::QUEST_TREEVALE < 2)  // Treevale's welcome, Green Acre on the way
        return finished(Quests::LEVEL_101) ? onMain({"treevale"}) : onMain({"101", "treevale"});
    if (!finished(Quests::LEVEL_101)) return onMain({"101"});
    if (!revealed(Quests::LEVEL_102, "102")) return onMain({"treevale"});  // the stamp errand, the farmer's pig
    if (!finished(Quests::LEVEL_102)) return onMain({"102"});
    if (!revealed(Quests::LEVEL_103, "103")) {
        // The pig still on the forest road, or the farmer to hear of it and
        // thank the player.
        return Quests::QUEST_TREEVALE_FARMER == 1 ? onMain({"102"}) : onMain({"treevale"});
    }
    if (!finished(Quests::LEVEL_103)) return onMain({"103"});
    if (!revealed(Quests::LEVEL_105, "105") || !revealed(Quests::LEVEL_104, "104")) {
        // The lit lighthouse (the granny's note) and the girl's berries.
        std::vector<std::string> places;
        if (!revealed(Quests::LEVEL_105, "105")) places.push_back("lighthouse");
        if (!revealed(Quests::LEVEL_104, "104")) places.push_back("treevale");
        return onMain(places);
    }
    if (!finished(Quests::LEVEL_104) || !finished(Quests::LEVEL_105)) {
        std::vector<std::string> places;
        if (!finished(Quests::LEVEL_104)) places.push_back("104");
        if (!finished(Quests::LEVEL_105)) places.push_back("105");
        return onMain(places);
    }
    // The old tree, and the escape its fall leads into.
    if (!finished(Quests::LEVEL_TREEVALE_BOSS) || Quests::QUEST_PIRATE_ESCAPE == 0) return onMain({"treevale_boss"});

    // The pirate coast and the port.
    if (Quests::QUEST_PIRATE == 0) return onMain({"sandcastle"});  // the rock dad
    if (Quests::QUEST_PIRATE < 5) return onMain({"port"});         // the bosun
    if (Quests::QUEST_PIRATE == 5) return onMain({"201"});         // the dad held in the cove
    if (Quests::QUEST_PIRATE == 6)  // the dad asks for sand; the bosun misses his parrot
        return Quests::QUEST_PIRATE_BEARD == 0 ? onMain({"sandcastle", "port"}) : onMain({"sandcastle"});
    if (Quests::QUEST_PIRATE == 7) return Quests::QUEST_PIRATE_COLLECT < 2 ? onMain({"202"}) : onMain({"sandcastle"});
    if (Quests::QUEST_PIRATE_BEARD == 0) return onMain({"port"});
    if (Quests::QUEST_PIRATE_BEARD == 1) return onMain({"203"});  // the parrot in a wreck's hold
    if (Quests::QUEST_PIRATE_BEARD == 2) return onMain({"port"});
    if (Quests::QUEST_PIRATE_LADY == 0) return onMain({"port"});  // the lady joins at the port
    if (Quests::QUEST_PIRATE_LADY == 1) return onMain({"204"});   // her rum under the sea
    if (!finished(Quests::LEVEL_205)) return onMain({"205"});
    if (!finished(Quests::LEVEL_PORT_BOSS)) return onMain({"port_boss"});

    // The wastes, the robot head and Ubertown.
    if (Quests::QUEST_WASTELAND_MRB == 0) return onMain({"robothead"});  // the villain mending his bee
    if (Quests::QUEST_WASTELAND_MRB == 1) return onMain({"ubertown"});   // the capacitor
    if (Quests::QUEST_WASTELAND_MRB < 8) {
        if (!revealed(Quests::LEVEL_301, "301")) return onMain({"ubertown"});
        if (!finished(Quests::LEVEL_301) || Quests::QUEST_WASTELAND_SMALLDINO == 1) return onMain({"301"});  // the fireworks
        if (Quests::QUEST_WASTELAND_SMALLDINO == 2 || !revealed(Quests::LEVEL_302, "302")) return onMain({"ubertown"});
        if (!finished(Quests::LEVEL_302) || Quests::QUEST_WASTELAND_COLLECT < 2) return onMain({"302"});  // the plans
        if (Quests::QUEST_WASTELAND_ASSASSINATE == 0) return onMain({"ubertown"});
        if (!finished(Quests::LEVEL_303) || Quests::QUEST_WASTELAND_ASSASSINATE < 4) return onMain({"303"});  // the mainframe
        if (Quests::QUEST_WASTELAND_ASSASSINATE == 4 || Quests::QUEST_WASTELAND_YOUNG_TOAST == 0)
            return onMain({"ubertown"});
        if (!finished(Quests::LEVEL_304) || Quests::QUEST_WASTELAND_YOUNG_TOAST == 1) return onMain({"304"});  // the pet
        if (Quests::QUEST_WASTELAND_YOUNG_TOAST == 2) return onMain({"ubertown"});
        if (!finished(Quests::LEVEL_305)) return onMain({"305"});
        return onMain({"robothead"});  // the ride
    }
    if (!finished(Quests::LEVEL_UBER_BOSS)) return onMain({"uber_boss"});

    // Crablantis, whose whale surfaces with the beast beaten. The crab with
    // its pet, once asked, sends the players to the giant shellfish ("Meet me
    // there!") and then walks its savings crab to the bank in the crab city;
    // while that errand is open its place is marked first, beside the cook's.
    auto crablantis = [](std::vector<std::string> places) {
        const char* errand = nullptr;
        if (Quests::QUEST_CRABLANTIS >= 1 && Quests::QUEST_CRABLANTIS < 5) errand = "crablantis_stoney_head";
        if (Quests::QUEST_CRABLANTIS >= 5 && Quests::QUEST_CRABLANTIS_ESCORT == 1) errand = "crablantis";
        if (errand && std::find(places.begin(), places.end(), errand) == places.end())
            places.insert(places.begin(), errand);
        return onCrablantis(std::move(places));
    };
    if (Quests::QUEST_CRABLANTIS_COLLECT == 0) return crablantis({"crablantis"});  // the cook's list
    if (Quests::QUEST_CRABLANTIS_COLLECT == 1 || !finished(Quests::LEVEL_401)) return crablantis({"401"});
    if (Quests::QUEST_CRABLANTIS_COOK == 0) return crablantis({"crablantis"});  // the feast
    if (Quests::QUEST_CRABLANTIS_OLD_CRAB < 2) return crablantis({"402"});     // the old crab in the deep
    if (Quests::QUEST_CRABLANTIS_OLD_CRAB == 2) return crablantis({"crablantis"});
    if (Quests::QUEST_CRABLANTIS_ASSASSINATE < 2) return crablantis({"403"});  // the works' foreman
    if (Quests::QUEST_CRABLANTIS_ASSASSINATE == 2) return crablantis({"crablantis"});
    if (!finished(Quests::LEVEL_404)) return crablantis({"404"});
    if (!finished(Quests::LEVEL_405)) return crablantis({"405"});

    // The moon: the ghost shows its road set by set.
    if (Quests::QUEST_MOON_COLLECT == 0 || Quests::QUEST_MOON_COLLECT == 2) return onMoon({"ghosttown"});
    if (Quests::QUEST_MOON_COLLECT == 1) return onMoon({"501"});  // the lucky coins
    const struct {
        Int value;
        const char* name;
    } road[] = {{Quests::LEVEL_501, "501"},
                {Quests::LEVEL_502, "502"},
                {Quests::LEVEL_503, "503"},
                {Quests::LEVEL_504, "504"},
                {Quests::LEVEL_505, "505"}};
    for (const auto& set : road) {
        if (!revealed(set.value, set.name)) return onMoon({"ghosttown"});
        if (!finished(set.value)) return onMoon({set.name});
    }

    // The last fight waits for the champions of every arena before it.
    if (Quests::QUEST_ARENAS < 2) return onMain({"treevale"});  // its arena town lies below it
    if (Quests::QUEST_ARENAS < 3) return onMain({"port_arena"});
    if (Quests::QUEST_ARENAS < 4) return onMain({"uber_arena"});
    if (Quests::QUEST_ARENAS < 5) return onCrablantis({"crablantis_arena"});
    if (!finished(Quests::LEVEL_MOON_ARENA)) return onMoon({"moon_arena"});
    return {};
}

bool StoryCompass::marks(const std::string& name, Int map) {
    const Step step = next();
    return step.map == map && std::find(step.places.begin(), step.places.end(), name) != step.places.end();
}

bool StoryCompass::marksWhale(Int map) {
    const Step step = next();
    return step.map != 0 && step.map != map;
}
