#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Audio.h"
#include "app/Controls.h"
#include "app/Sounds.h"
#include "support/CountingSound.h"
#include "ui/Menu.h"
#include "ui/Transition.h"
#include "world/WorldTestSupport.h"

// An empty menu in keyboard mode on a recording menu pack that knows a few
// images ("box" 100 by 40 at index 0, "wide" 300 by 20 at index 1), with
// counting select and cursor sounds, the mouse released and traces collected.
class MenuTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPack> pack = std::make_shared<RecordingPack>();
    std::shared_ptr<CountingSound> selectSound = std::make_shared<CountingSound>();
    std::shared_ptr<CountingSound> moveSound = std::make_shared<CountingSound>();
    std::vector<std::string> traces;
    std::vector<std::string> calls;

    void SetUp() override {
        Trace::setSink([this](const std::string& line) { traces.push_back(line); });
        Audio::reset();
        pack->addImage("box", 0, 100, 40);
        pack->addImage("wide", 1, 300, 20);
        Menu::tileSheet = pack;
        Menu::normalFont = nullptr;
        Menu::allowCursorMovement = true;
        Menu::inputText = false;
        Menu::reset();
        Sounds::ui_select = selectSound;
        Sounds::ui_mouseover = moveSound;
        Controls::leftMouseDown = false;
        Controls::mouseDownTimer = 0;
        Controls::mouseX = Controls::mouseY = -100;
        Transition::dir = Transition::NONE;
    }
    void TearDown() override {
        Menu::reset();
        Menu::tileSheet = nullptr;
        Menu::allowCursorMovement = true;
        Menu::inputText = false;
        Sounds::ui_select = Sounds::ui_mouseover = nullptr;
        Controls::leftMouseDown = false;
        Trace::setSink(nullptr);
    }

    // A callback that notes its name.
    Button::Callback note(const std::string& name) {
        return [this, name](const Button::Params&) { calls.push_back(name); };
    }
    // An image button "box" centred on (x, y).
    std::shared_ptr<Button> box(Int x, Int y, Button::Callback callback, const std::string& label = "") {
        return Menu::addButton(0, std::move(callback), {}, x, y, 48, "", -1, 0, label);
    }
    // The pointer over a stage position (the stage unscaled), as the
    // platform reports it and the hub's frame update takes it; a press is
    // taken there.
    void pointAt(Float x, Float y) {
        Controls::pointerX = x;
        Controls::pointerY = y;
        Controls::mouseX = x;
        Controls::mouseY = y;
        Menu::mouseMove();
    }
};
