#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

class ControlInstruction;
class Player;
class RemoteControl;

// The console of the remote-control puzzle; its first linkage is its bee. A
// grounded player at it who presses the activate control hands control to
// the bee: the player stays at the console, its rock flies to the bee and
// the camera follows. A quit press (after 60 frames of control) gives
// control back; a trigger ends it 29 updates later and finishes the console
// for good.
class RemoteControlConsole : public GameObject {
public:
    // Frames of control before a face button may quit.
    static constexpr Int QUIT_AFTER = 60;
    static constexpr Int END_WAIT = 30;
    // How far beside the console the player stands.
    static constexpr Float STAND_OFF = 55;

    RemoteControlConsole();

    // Read by a scripted scene, which triggers the first entry.
    static std::vector<std::shared_ptr<RemoteControlConsole>> remotecontrolconsoles;

    Int scaleIn = 0;
    std::shared_ptr<ControlInstruction> controlinstruction;
    bool showInstruction = false;
    std::shared_ptr<Player> player;
    std::shared_ptr<RemoteControl> remoteControl;
    // The camera targets of the handover, put back at the end.
    std::vector<std::shared_ptr<GameObject>> camTargets;
    Int endWait = 0;
    // Frames of control, counted outside conversations.
    Int wait = 0;
    Float bounce = 0;
    Float xScaleSpeed = 0, yScaleSpeed = 0;

    void start() override;
    void update() override;
    void clear() override;
    void linkageTrigger(const std::shared_ptr<GameObject>& source) override;

    virtual void endRemoteControl();

private:
    void spring();
    void lookForPlayers();
    void handOver(const std::shared_ptr<Player>& p);
    // True when control ended in this update.
    bool updateInUse();
    bool quitPressed();
    void footOnGround();
};
