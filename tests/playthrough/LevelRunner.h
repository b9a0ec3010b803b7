#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "levelcheck/DifficultyTally.h"
#include "levelcheck/LevelCatalog.h"
#include "levelcheck/LevelView.h"
#include "levelcheck/Newcomer.h"
#include "levelcheck/Route.h"
#include "platform/Geometry.h"
#include "platform/Numbers.h"
#include "playthrough/FoeSight.h"

class GameObject;
class Player;
class PlayDriver;

// The level runner: a bot that plays a map of the real program, headless, by
// key input alone, along the route the route search found for it. It reads
// the game's state to choose its keys (where the player is, what it stands
// on, where a vine swings or a moving platform runs) and never writes it.
//
// Each move of the route is played with the very keys, frame by frame, with
// which the search played it on its bare player (MoveProgram), from the
// same spot at rest; between moves the runner walks, stops and turns as a
// person does. Its general skills on top: it talks through a conversation,
// closes a level-up panel, pulls levers, stands on pads, strikes blocks,
// swims, waits for a moving platform and lets go of a vine at the angle the
// route asks. It fights the foes in its way (those on the stage that its
// sword's height meets) as a person who has been shown the basics does: it
// strikes first as one comes into the sword's reach and swings on steadily,
// and a foe whose wind-up a blow does not break (a big kind, which shows the
// dodge prompt) it dodges or steps back out of reach of, coming in again
// after the strike. A move that ends off the route (knocked back, landed
// short) is taken up again from the route's step on the ground the player
// stands on (never one past a trigger still to be worked), after a hop or
// three back toward the route when that ground is none of its own (a ditch
// beside it, a doorway still shut); a death starts the route over with
// the level. The map counts as finished when its exit flag or ruby is
// reached within the frame limit.
//
// Routes are searched before the program starts (the search uses the grid
// and the object table as its scratch): a play-through case that uses the
// runner searches its maps' routes first, then starts the program.
class LevelRunner {
public:
    struct Result {
        bool finished = false;
        Int frames = 0;
        Int deaths = 0;
        // Moves that ended off the route (taken up again from where the
        // player stood).
        Int offRoute = 0;
        std::string failure;
        // The health the player lost: every drop summed, a death losing all
        // that was left.
        Float healthLost = 0;
        // Where the player's feet were when it last died.
        FloatPoint deathPlace;
        // The newcomer measure's person gave the map up: it missed one move
        // too often or ran out of time; where its feet were then.
        bool gaveUp = false;
        FloatPoint gaveUpPlace;
    };

    // A map to play, with what became of it.
    struct MapRun {
        LevelCatalog::Entry entry;
        // For a map the game does not ship: its level source, written as the
        // level file of the entry's set and map in the user's data folder
        // (where the editor saves levels) before the program starts.
        std::string source;
        // The route follows the notes' hints; the newcomer measure's person
        // plays without them.
        bool hinted = true;
        std::unique_ptr<LevelView> view;
        Route route;
        Result result;
        // Why the map failed, "" while it has not.
        std::string failure;
    };

    explicit LevelRunner(PlayDriver& play) : play(play) {}

    // Plays as a player who earns experience: on the ground it walks, the
    // foes that give experience within FIGHT_REACH are fought and their
    // orbs picked up (with a hop for those that float above the head), as
    // far as that ground runs without a pit, water, a hazard or a wall. A
    // map started over after a death is played the plain way: only foes
    // in the way are struck.
    bool fighting = false;
    // A map the runner does not finish is left with the game's skip key for
    // the next one, as the level checker goes on to prove the rest of a set.
    // Without it the set stops at that map: a story played in order (the
    // campaign) never goes on from a ruby it did not earn.
    bool skipsFailedMaps = true;

    // Set, the runner plays as this newcomer (the newcomer mode, which
    // measures a map's difficulty): it sees the fight a reaction time late
    // and only on the stage, plays each move with a person's early or late
    // presses, backs off from a foe that hurt it, and goes for no foe
    // outside its way; a death ends the map, which is not played again.
    // Its measure NEWCOMER plays as a person who sees only the screen: it
    // hesitates before a move toward ground that has not been on the
    // screen and then plays it blind, never learns a move's timing by
    // missing it (and gives the map up after missing one move
    // Newcomer::GIVES_UP_AFTER times), and fights by pressing the sword key
    // at its own cadence while a foe is in its reach, not timing its swings
    // by the foe's wind-up, though a wind-up it sees in the foe's reach may
    // end its pause to look with a press. Null: the runner's own sure play.
    Newcomer* newcomer = nullptr;

    // Plays the map that is up (its level screen built) along `route`, for
    // at most `frameLimit` frames.
    Result playMap(const LevelView& view, const Route& route, Int frameLimit);

    // The frames a map may take: three times the route's, and 20 seconds
    // more, at least a minute.
    static Int frameLimitFor(const Route& route);
    // Where a swimmer at (x, y) in the loaded map's water heads to take the
    // route up again at step `index`: the nearer end of the step, or, where
    // a leap out of the water cannot reach the step's start, the first
    // landing of the route from there that it reaches.
    static Float swimAim(const Route& route, std::size_t index, Float x, Float y);
    // The save slot the runner's player starts from: the tutorial done, the
    // notes' player (its level-ups) and quest values.
    static std::string saveFor(const RunnerNotes& notes);
    // Opens map `level` of level set area-set, or the fixed place `level`
    // (900 and above), once the title is up: the area, set and map are set
    // as a world-map location sets them, and the level screen starts.
    static void openLevel(Int area, Int set, Int level);

    // The maps of the shipped level set area-set, in order, to be searched.
    static std::vector<MapRun> shippedSet(Int area, Int set);
    // The maps' routes searched (before the program starts); a map given as
    // a level source is written into the user's data folder. With
    // `printing`, a result line for each map.
    static void searchRoutes(PlayDriver& play, std::vector<MapRun>& maps, bool printing);
    // The first map read of `maps`, after a failure is given to every later
    // map whose player or quest notes differ from its: the runner plays a
    // group as one player. Null when no map was read.
    static const MapRun* onePlayer(std::vector<MapRun>& maps, bool printing);
    // Waits for the map to come up and plays it along its route; a map not
    // finished is skipped with the game's skip key (`skipsFailedMaps`).
    // `endsSet`: the set's results panel is left for the world map after it.
    // False when the map never came up, was not finished and not skipped, or
    // the world map did not come after the set.
    bool playUp(MapRun& map, bool printing, bool endsSet);
    // The maps of a level set entered from the world map, one after the
    // other as its exits lead on, then out through its results panel.
    bool playSet(std::vector<MapRun>& maps, bool printing);

    // The maps' routes searched, then the program started with the save of
    // the first map's notes and the maps played in order: a level set's maps
    // one after the other, as its exits lead on; any other map opened by
    // itself. A map whose route was not found is skipped with the game's
    // skip key. With `printing`, a result line per map as it comes.
    static void playMaps(PlayDriver& play, std::vector<MapRun>& maps, bool printing);
    // Whether map `index` of `maps` can come up in the program: a shipped
    // map always (one whose route was not found is skipped with the skip
    // key), a level source only once its route was found and it was
    // written.
    static bool playable(const std::vector<MapRun>& maps, std::size_t index);
    // The runner's test map tests/data/levels/NAME.level as a map of its own
    // (set 1-9, map 1) into `run`; its source empty when the file is missing.
    static void loadTestMap(MapRun& run, const std::string& name);

    // The command's run of one group (a level set, "places" for the checked
    // fixed places, or one map by name, whatever its notes say), or of one
    // level source outside the shipped set (`file`, played as map 1 of set
    // 1-9): in one program. Prints a result line per map and the count of
    // maps finished; 0 when every map finished.
    static int runGroup(const std::vector<LevelCatalog::Entry>& entries, const std::string& group);
    // The same group's maps searched (and their runner notes compared) but
    // not played: for the level sets the campaign chain plays in CTest.
    // Prints a result line per map and the count of maps reachable; 0 when
    // every map's route was found.
    static int searchGroup(const std::vector<LevelCatalog::Entry>& entries, const std::string& group);
    static int runFile(const std::string& path);

    // One try of the newcomer mode (`--difficulty-try`): the map (one of
    // `entries` by name, or a level source's path, played as map 1 of set
    // 1-9) searched, the program started with the seed and the save of the
    // map's notes, and the map played from its entrance as the newcomer of
    // that seed. Prints the try's line (DifficultyTally); 0 when it was
    // played to its end, a finish or a death.
    // The map a try plays: one of `entries` by name, or a level source's
    // path (map 1 of set 1-9, its source read); its route to be searched
    // with the notes' hints for the RUNNER measure, without them for the
    // NEWCOMER. Nothing, with `error`, when there is no such map.
    static std::optional<MapRun> mapToTry(const std::vector<LevelCatalog::Entry>& entries, const std::string& name,
                                          Newcomer::Measure measure, std::string& error);
    // `measure`: which of the two figures the try is for (Newcomer).
    static int tryAsNewcomer(const std::vector<LevelCatalog::Entry>& entries, const std::string& map,
                             std::uint64_t seed, Newcomer::Measure measure = Newcomer::Measure::RUNNER);

    // Where a player who left the route goes on from, its feet in `row` at
    // `x`: the first step after the triggers `done` on whose ground it
    // stands, short of the first trigger still to be worked (that step
    // itself included); -1 for none.
    static Int groundStep(const Route& route, const std::set<std::size_t>& done, Int row, Float x);
    // The first step after the triggers `done` that is `wanted`, short of the
    // first trigger still to be worked (that step itself included); -1 for
    // none.
    static Int stepBeforeTrigger(const Route& route, const std::set<std::size_t>& done,
                                 const std::function<bool(const RouteStep&)>& wanted);
    // Whether a step works a trigger of the route (a lever, a pad, a chest,
    // a block or switch to strike, a colour puzzle).
    static bool worksATrigger(RouteStep::Do what);

    // A box in the map's pixels.
    struct Box {
        Float left, top, right, bottom;
    };

private:
    enum class Status { DONE, OFF_ROUTE, LEFT_MAP, DIED, OUT_OF_TIME, FAILED };

    PlayDriver& play;
    const LevelView* view = nullptr;
    const Route* route = nullptr;
    // The newcomer measure's person plays the route with its jumps over a
    // gap taken from the gap's edge (RouteStep::fromTheEdge): its own copy.
    Route personsRoute;
    Int mapLevel = 0;
    Int mapPlace = 0;
    Int endFrame = 0;
    Int deathsAtStart = 0;
    std::string failure;
    std::set<Int> heldKeys;
    std::set<std::size_t> triggersDone;
    // This try of the map fights (`fighting`, until a death).
    bool fightsNow = false;
    // Frames spent on each foe and orb, so that none holds the runner up
    // (an object made where a cleared one lay inherits its count: at worst
    // it is let be).
    std::map<const GameObject*, Int> spentOn;
    // The fight as seen frame by frame, and what the runner keeps of its
    // player: its health the frame before, the health lost so far, where its
    // feet were the last frame it lived.
    FoeSight sight;
    Float lastHp = 0;
    Float healthLost = 0;
    FloatPoint lastFeet;
    // The newcomer: its reaction time in the fight it is in (drawn anew for
    // each foe it answers), the foe it answers, and the frames from which
    // and until which it backs off after a blow.
    Int reactionNow = 0;
    const GameObject* answering = nullptr;
    // The shield generator the runner turned back for: it goes on to it and
    // breaks it, though the foe it shields has fallen out of reach meanwhile.
    std::weak_ptr<GameObject> goingFor;
    // A quest item its chest threw off the floor the player stood on: fetched
    // once the player stands on the floor it came to rest on.
    std::shared_ptr<GameObject> looseLoot;
    Status fetchLooseLoot();
    Int backOffFrom = 0;
    Int backOffUntil = 0;
    // The step being played, and the times each step's move ended off the
    // route: a move missed PRACTICE times the newcomer plays as the route
    // does, as a person gets a jump right by trying it again.
    std::size_t stepNow = 0;
    std::map<std::size_t, Int> missed;
    // The person (the NEWCOMER measure): the map's cells that have been on
    // the stage so far (a row after row, Map::columns a row); the move now
    // played goes where it has not seen; the frame of its next press of
    // the sword key and the presses left in its burst, and how near a foe
    // comes before it presses (its near side from the player's middle),
    // drawn for each foe it answers.
    std::vector<bool> seenCells;
    bool blindNow = false;
    Int nextPressAt = 0;
    Int pressesLeft = 0;
    Float pressReach = 0;
    // The person has judged the wind-up it now sees (answered it or not).
    bool windUpJudged = false;
    // The colours each colour puzzle's board has shown since it began its
    // pattern, as a person watching it remembers them.
    std::map<const GameObject*, std::string> shownColours;
    std::map<const GameObject*, Int> lastBoardImage;

    static std::shared_ptr<Player> player();
    Status runStep(std::size_t index);
    // One frame, with whatever interrupts play handled first.
    Status frame();
    Status frames(Int count);
    // After each frame: the player's health and feet, and the fight's view.
    void observe();
    // In a hungry creature's mouth, and pressing out of it.
    bool swallowed() const;
    void escape();
    bool mapLeft() const;
    bool died() const;
    void hold(const std::set<Int>& keys);
    void releaseKeys() { hold({}); }
    // A key pressed for the shortest hold the game reads, then let go, and
    // `after` frames more (none when the press itself ended the play).
    Status tap(Int key, Int after);
    Status fail(const std::string& why);

    Status walkTo(Float x, Int facing);
    // A hot dog's mine on the floor just ahead, before x: a person hops it.
    bool mineAhead(Int way, Float toX) const;
    // Whether the beam of a laser block lies ahead of the player on its walk
    // the way `way` to `toX`, near enough to stop before it, and will fire
    // before the player is across it: the walk stops there until it will
    // not. The newcomer judges it a reaction time late.
    bool laserAhead(Int way, Float toX) const;
    // Standing at a move's start: waits until no laser beam that crosses the
    // move's path will fire while the player is over it.
    Status waitOutLasers(const RouteStep& step);
    Status hopOver(Int arrow);
    // The swinging axes as a person watches them: the angle each shows and
    // how far it turned since the frame before (observe keeps them).
    std::map<const GameObject*, Float> axeAngles;
    std::map<const GameObject*, Float> axeTurns;
    void watchAxes();
    // Whether a blade, turning on as it turns now, meets the player's box
    // `bodyAtFrame(t)` in any frame t from `from` to `to` from now. With
    // `skipReached`, an axe whose reach takes in the player's box now is
    // passed over (no place to wait in).
    bool bladeMeets(const std::function<Box(Int)>& bodyAtFrame, Int from, Int to, bool skipReached) const;
    // Whether the reach of a swinging axe lies ahead of the player on its
    // walk the way `way` to `toX`, near enough to stop short of it, and its
    // blade would meet the player before it is across: the walk waits out
    // of its reach until the blade swings clear. The newcomer judges it a
    // reaction time late.
    bool bladeAhead(Int way, Float toX) const;
    // Standing at a move's start: waits until no blade will sweep the
    // move's path while the move is played.
    Status waitOutBlades(const RouteStep& step);
    // The rolling barrels' flights (where each will be, frame by frame from
    // the next) against a body at `bodyAtFrame(t)`, t from 1 to `upTo`: the
    // first frame one meets it, or -1.
    static Int barrelMeets(const std::vector<std::vector<Box>>& flights, const std::function<Box(Int)>& bodyAtFrame,
                           Int upTo);
    // A barrel that would meet the player as it walks the way `way` (0:
    // standing) is let pass, stood under, walked under at the top of its
    // bound or hopped over, whichever the barrel's flight leaves clear
    // first; the newcomer does it on a person's timing. Plays a frame or
    // the dodge and is true when a barrel asked for anything.
    struct BarrelPlan {
        Int at = 0, act = 0, dir = 0;
    };
    std::optional<BarrelPlan> barrelPlan;
    bool dodgeBarrels(Int way);
    // The frames at which each barrel thrower was seen to throw, and the
    // flights of the barrels it will throw within `frames` frames by the
    // rhythm watched (or, not yet watched, by its wind-up), added to
    // `flights`.
    std::map<const GameObject*, std::vector<Int>> throwsSeen;
    void watchThrowers();
    void thrownAhead(std::vector<std::vector<Box>>& flights, Int frames) const;
    // Standing at a move's start: dodges the barrels that come at it and
    // waits until none will cross the move's path while it is played (with
    // the barrels the throwers will throw and the next move's path until the
    // frame `until`, then a while for those in the air and this move alone,
    // then it goes). `moved`: a dodge took the player off the start.
    Status waitOutBarrels(const RouteStep& step, bool& moved, Int until);
    // Walks to within `within` pixels of x and comes to rest.
    Status approach(Float x, Float within);
    Status settle();
    // Brings a player standing in another state than the move expects to it.
    Status matchState(Int state);
    Status move(const RouteStep& step, std::size_t index);
    Status swim(const RouteStep& step, std::size_t index);
    // Plays a move's keys frame by frame until the player ends it as the
    // route expects (standing, sliding a wall, swimming, on a vine); a
    // landing away from where the route lands is off the route. `flew`: the
    // player has left the ground already. With `steerForLanding`, the arrows
    // steer for the route's landing once the player is up and away.
    Status playKeys(MoveProgram& program, const RouteStep& step, std::size_t index, bool flew, bool steerForLanding);
    // The water cells from (x, y) to (toX, toY), both included, round what
    // stands in the water; empty when there is no such way.
    static std::vector<Int> waterWay(Float x, Float y, Float toX, Float toY);
    Status vine(const RouteStep& step, std::size_t index);
    // Into the toaster at the step's x, then the move it throws the player on.
    Status toast(const RouteStep& step, std::size_t index);
    // The move's keys as the runner plays them (the newcomer's shaken).
    MoveProgram played(const MoveProgram& program);
    // The person: the map's cells on the stage this frame marked seen.
    void lookAround();
    // Whether the ground a move lands on (its feet at x, y) has been on
    // the stage (always, but for the person).
    bool seenLanding(Float x, Float y) const;
    // The person, about to play `step` from standing: where its landing has
    // not been on the screen, it stands and looks a while, and plays the
    // move blind if it still has not.
    Status lookBeforeMoving(const RouteStep& step);
    // The person's answer to the foe in front: the sword key pressed in
    // bursts at its cadence while the foe is within its reach, a pause to
    // look after each burst, cut short by a press (Newcomer::
    // ANSWERS_A_WIND_UP of the time) when the foe is seen winding up with
    // the player in its strike's reach. False when the foe is not in its
    // reach.
    bool pressAt(const FoeSight::Foe& foe, Int toward, Float gap);
    // Frames early (below 0) or late (above 0) of the newcomer's next timed
    // press; 0 for the sure play.
    Int pressTiming();
    // The same for a swing's press (letting go of a vine, a jump onto a vine
    // or a moving platform): wider for the person.
    Int swingTiming();
    // The step now played is timed with the newcomer's strays (not yet
    // learned by missing it).
    bool timesLikeANewcomer() const;
    // Stands ready until the vine `thing` that the move `step` ends on
    // will be where the move meets it.
    Status waitForVine(const RouteStep& step, Int thing);
    Status waitForMover(const RouteStep& step, std::size_t index, bool riding);
    // Stands the player at a move's start, at rest, in the state it expects.
    Status prepare(const RouteStep& step);
    // Where the player stands for a move that starts at x: x, or when the
    // player's box there would touch a trampoline by a few pixels, the
    // nearest spot clear of it on the side the player comes from.
    Float clearOfTrampolines(Float x) const;
    // The trampoline the player is up in the air over (thrown up by it, or
    // falling back onto it), or none.
    std::shared_ptr<GameObject> trampolineUnder() const;
    // Where a player bouncing on `trampoline` steers for, as a person holds
    // the arrow toward the top it throws up to: the landing of the route's
    // first move from step `index` on that starts beside it and ends above
    // it, else the top of the nearest face within four columns of it.
    Float topPastTrampoline(const GameObject& trampoline, std::size_t index) const;
    // Up in the air: waits until the player stands again, five seconds at
    // most, the arrow held toward the top past any trampoline it is over
    // (`topPastTrampoline`), no key held elsewhere.
    Status bounceToTop(std::size_t index);
    Status pull(const RouteStep& step);
    Status open(const RouteStep& step);
    Status stand(const RouteStep& step);
    Status strike(const RouteStep& step);
    // The colour puzzle: by its pads until its board has shown its pattern
    // (watched by `observe` as the board shows it), then on the pads of
    // those colours in that order, hopping over the others; from the start
    // again when the board shows a failure.
    Status solve(const RouteStep& step);
    // On the pad at `padX` from where the player stands (a hop over any
    // other raised pad of `pads` on the way), then at rest on it.
    Status onPad(Float padX, const std::vector<Float>& pads);
    // A hop from rest, steered to come down at x.
    Status hopTo(Float x);
    Status holdKey(RunnerNotes::Key key, Int count);
    // One answer to the foes on the player's ground, from the fight as the
    // runner sees it (the newcomer: a reaction time ago): a swing at a foe in
    // the sword's reach, a dodge or a step back out of the reach of a foe
    // whose wind-up a blow does not break, a wait out of it until the strike
    // has passed, and for the newcomer backing off after a blow. A foe
    // behind the walk's way `way` (0: either way) is answered only when it
    // fights the player. False when no foe asks for anything.
    bool fightFoes(Int way);
    // A swing of the sword the way `toward`, turning first.
    void swing(Int toward);
    // Out of a winding-up foe's reach: the dodge the game prompts when the
    // player faces the foe and may dodge, else a step away from it.
    void evade(Int toward);
    // A step away from a foe, while the ground behind allows; false at its
    // end.
    bool stepAway(Int toward);
    // With `fightsNow`: one move toward or at the nearest foe or orb on the
    // ground the player stands on; false when there is none to go for.
    bool fightOrCollect();
    // The x range of the ground the player stands on that it can walk
    // without falling, swimming or meeting a hazard; false off the ground.
    bool groundSpan(const Player& p, Float& from, Float& to) const;
    // The live object placed in a thing's cell, by the class the factory
    // makes for its type, nearest to where it was placed.
    std::shared_ptr<GameObject> liveThing(Int thing) const;
    // Off the route in water (a jump fallen short into a pool): up and out
    // of it toward `aim` (by default the nearer end of step `index`), then
    // on until the feet are down.
    Status swimOut(std::size_t index, std::optional<Float> aim = std::nullopt);
    // Off the route (knocked into a ditch beside it, say): up to three hops
    // toward the ground of step `index`, the arrow held; the route's ground
    // step the player then stands on, or -1.
    Int climbBack(std::size_t index);
    // The ground step of the route that the player stands on now, or -1.
    Int stepUnderPlayer() const;
    // The route's step that lets go of the vine the player hangs from (none
    // past a trigger still to work), or -1.
    Int ropeStepHeld() const;
    bool endsAsExpected(const RouteStep& step, std::size_t index, bool flew, bool leftStart) const;
    // The blocking objects of the map (a door, a four-light block, a
    // breakable block) still shut beside the player or on the way of step
    // `index`, named for a failure ("; shut in the way: four-light block at
    // 31,12"), or "".
    std::string shutInTheWay(std::size_t index) const;
};
