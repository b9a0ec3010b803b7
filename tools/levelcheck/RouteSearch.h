#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "levelcheck/LevelView.h"
#include "levelcheck/MoveSimulator.h"
#include "levelcheck/Route.h"

// Proves a map finishable without playing it: the reachability check of the
// level checker. From the entrance, every place the player can stand (a run
// of floor, a platform's top, a wall slide, a pool, a vine, a moving
// platform) is searched for the moves that leave it: runs, jumps from
// standing or with a run-up, walks off edges, steering in the air, the
// glide, wall jumps, swimming out, grapples, letting go of a vine, each
// played with the real movement code (MoveSimulator) from a spread of
// starting points. Doors stay shut, breakable blocks and smashable switches
// stand and hidden objects stay hidden until the player can reach what
// opens or shows them (a lever, a pad with a hold time, a block to strike,
// an enemy whose death fires its links, a hoop, a console), which the
// search then does, round after round. Deadly tiles, spikes and falls out of
// the level end a move.
//
// The result is the cheapest route in frames through the triggers it needs,
// the creatures the map's story has waiting for their rescue, and the hints
// of the runner notes in their order, to the exit flag or the ruby; or, when
// there is none, the reason: what the player can reach and what stays shut.
class RouteSearch {
public:
    explicit RouteSearch(const LevelView& view);

    Route find();

    // The moves played so far.
    long long movesPlayed() const { return moves; }

private:
    enum class NodeType { SURFACE, WALL, WATER, VINE, MOVER };

    // A run of floor or a platform's top: the range of the player's x and
    // the height of its feet.
    struct Surface {
        Int row = 0;
        Float x0 = 0, x1 = 0, feet = 0;
        Int platform = -1;
    };

    struct Node {
        NodeType type = NodeType::SURFACE;
        Int id = 0;
        // WALL: the row (the column is the id).
        Int extra = 0;
        // SURFACE and MOVER: the state the player stands in there.
        Int state = 0;
        // WALL: where the slide began, and the frames left of the grace of
        // a leap out of the water that reached it.
        Float x = 0, y = 0, vy = 0;
        Int leapGrace = 0;
        Int facing = 1;
    };

    struct Edge {
        Int from = -1, to = -1;
        MoveSimulator::Start start;
        MoveProgram program;
        MoveSimulator::Result result;
        // VINE: the rope's angle at the jump; MOVER: the stop boarded from;
    // a toaster's throw: the toaster, by thing index.
        Float angle = 0;
        Int stop = -1;
        bool goal = false;
    };

    // A move to try from a place.
    struct Trial {
        MoveSimulator::Start start;
        MoveProgram program;
        Float angle = 0;
        Int stop = -1;
    };

    // A move tried from a place, kept from one opening of the map to the
    // next: it is played again only when the grid changed near its way.
    struct Record {
        Trial trial;
        MoveSimulator::Result result;
        // From standing: the same move from either side of its start, once
        // the move leads somewhere.
        std::vector<MoveSimulator::Result> neighbours;
        // The cells any of them came near.
        std::vector<Int> touched;
        // The world (the openings) it was played in.
        Int world = -1;
    };
    // A place to stand as the grid has it, whatever its node's number.
    using PlaceKey = std::tuple<Int, Int, Int, Int, Int, Int>;

    const LevelView& view;
    MoveSimulator sim;
    std::set<Int> opened;
    std::set<Int> shown;
    std::vector<Surface> surfaces;
    std::vector<Node> nodes;
    std::map<std::tuple<Int, Int, Int, Int, Int>, Int> nodeIndex;
    std::map<Int, std::vector<Edge>> expanded;
    std::vector<Int> waterBody;
    long long moves = 0;
    // The openings the world was last built for.
    std::optional<std::pair<std::set<Int>, std::set<Int>>> builtFor;
    // The worlds built so far: their openings and their grid's cells.
    std::vector<std::pair<std::set<Int>, std::vector<Int>>> worlds;
    Int world = -1;
    std::map<PlaceKey, std::vector<Record>> records;

    // The search's world for the current openings.
    void rebuild();
    void buildSurfaces();
    void buildWater();
    Int nodeFor(NodeType type, Int id, Int extra = 0, Int facing = 0, Int state = 0);
    Int surfaceAt(Float x, Float feet, Int platform) const;
    Int startNode() const;

    const std::vector<Edge>& edgesOf(Int node);
    void expandSurface(Int node, std::vector<Trial>& trials);
    void expandMover(Int node, std::vector<Trial>& trials);
    void expandWall(Int node, std::vector<Trial>& trials);
    void expandWater(Int node, std::vector<Trial>& trials);
    void expandVine(Int node, std::vector<Trial>& trials);
    // Plays the trials of a place (again where the grid changed near their
    // way) and gives the edges of the moves that lead elsewhere.
    void playTrials(Int node, const std::vector<Trial>& trials, std::vector<Edge>& edges);
    void run(Record& record);
    bool stale(const Record& record) const;
    PlaceKey placeKey(Int node) const;
    Int landingNode(const MoveSimulator::Result& result);
    // The node a move ends at, GOAL at an exit, -1 nowhere.
    static constexpr Int GOAL = -2;
    Int outcomeNode(const MoveSimulator::Result& result);
    bool interesting(const Surface& surface, Float x, Int dir) const;
    // Whether a player standing at x on the surface (a floor, not a
    // platform) is nearer than `clear` to a thing of the kind in its row.
    bool nearThingOnFloor(LevelView::Kind kind, Float clear, const Surface& surface, Float x) const;
    // Whether a player standing at x on the surface may touch a trampoline.
    bool nearTrampoline(const Surface& surface, Float x) const;
    // Whether a player standing at x on the surface is within an explosive
    // block's blast.
    bool nearExplosive(const Surface& surface, Float x) const;
    // Whether a player standing at x on the surface may touch a conveyor
    // belt, which carries it on: no move starts there.
    bool onConveyor(const Surface& surface, Float x) const;

    // Dijkstra from `from` (arriving at x) until `target` accepts a node;
    // the edges of the cheapest way, or nothing.
    struct Path {
        std::vector<Edge> edges;
        Int node = -1;
        Float x = 0;
        Int frames = 0;
        bool viaGoalEdge = false;
    };
    std::optional<Path> search(Int from, Float x, const std::function<std::optional<Float>(Int node)>& target,
                               bool goalEdges);
    // Every node reachable from `from`.
    std::set<Int> reachable(Int from);

    std::optional<Float> goalSpot(Int node) const;
    std::optional<Float> triggerSpot(Int trigger, Int node) const;
    std::optional<Float> hintSpot(const RunnerNotes::Hint& hint, Int node) const;
    // The creatures waiting on the map for their rescue (a QuestRescue whose
    // condition the notes' quest values hold), as hints to stand and wait
    // at, from left to right: a player who came for one goes where it waits
    // even where the cheapest way to the exit passes it by.
    std::vector<RunnerNotes::Hint> waitingRescues() const;
    bool isTrigger(Int thing) const;
    // The colour pads of a colour puzzle, in its link order.
    std::vector<Int> padsOf(Int puzzle) const;
    // The things a trigger opens or shows (relays followed), applied. Beside
    // the cells opened, `openedSet` holds the lights of four-light blocks
    // that are on for good (levers turned, switches smashed, hoops swum
    // through, bumpers hit).
    void fire(Int trigger, std::set<Int>& openedSet, std::set<Int>& shownSet) const;
    // How many of a four-light block's lights are on, `pressed` the pads
    // held down.
    Int lightsOn(Int block, const std::set<Int>& openedSet, const std::set<Int>& pressed) const;
    // Whether the thing is a light of a four-light block still shut.
    bool lightOfShutBlock(Int index) const;
    // Whether working the trigger now opens a four-light block.
    bool opensABlock(Int trigger) const;
    void appendPath(const Path& path, Route& route, Float& x);
    void appendTrigger(Int trigger, Float spotX, Int node, Route& route);
    // A jump from `floor` over the drop at its end, played again from where
    // a person who runs to the edge takes off: the step's edge start, where
    // the move from there lands as the route's does (the route unchanged).
    void fromTheEdge(const Edge& edge, const Surface& floor, RouteStep& step);
    std::string whyNot(Int from) const;
};
