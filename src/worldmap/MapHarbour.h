#pragma once

#include <memory>

#include "world/GameObject.h"

class ControlInstruction;
class MapPlayer;

// What the three harbour classes share: a world-map object at the shore
// from which a token is shot across the water to the harbour's first
// linkage. An open harbour throws sparkles, joins the camera while a token
// is near and hands a token that presses a face button within 80 pixels to
// the crossing. Whether it is open is fixed in start. A harbour without a
// linkage has nowhere to send a token: it offers no prompt and no boarding.
class MapHarbour : public GameObject {
public:
    MapHarbour();

    bool onCam = false;
    std::shared_ptr<MapPlayer> player;
    bool showInstruction = false;
    std::shared_ptr<ControlInstruction> controlinstruction;

    void start() override;
    void update() override;
    void clear() override;

protected:
    // The quest rule that opens this class of harbour.
    virtual bool opens() const = 0;
    // Whether its sparkles need it to be on screen.
    virtual bool sparklesOnlyOnScreen() const { return false; }

private:
    void sparkle();
    void updateToken(const std::shared_ptr<MapPlayer>& token);
};
