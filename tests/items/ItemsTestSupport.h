/*
 * Fixture for the item tests: it installs a recording overlay pack with known picture indices and
 * collects trace lines, then takes both down again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/Tilesheets.h"
#include "platform/Trace.h"
#include "world/WorldTestSupport.h"

// An overlay pack that knows every item picture (bombs 100.., potions 110..,
// diamond items 120.., "emptyspace" 130) and the panel's pictures; traces
// are collected.
class ItemsTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPack> overlay;
    std::vector<std::string> traces;

    void SetUp() override {
        // The sink captures this fixture, so TearDown has to unset it before the fixture is
        // destroyed.
        Trace::setSink([this](const std::string& line) { traces.push_back(line); });
        overlay = std::make_shared<RecordingPack>();
        // Gives indices 100 to 104 and heights 41 to 45; the differing heights let a test tell
        // which bomb picture was read.
        for (Int i = 1; i <= 5; ++i) overlay->addImage("bomb000" + std::to_string(i), 99 + i, 40, 40 + i);
        for (Int i = 1; i <= 5; ++i) overlay->addImage("potion000" + std::to_string(i), 109 + i, 40, 50);
        for (Int i = 1; i <= 10; ++i) {
            // Keeps the number four digits wide: 9 becomes "0009" and 10 becomes "0010", which
            // gets index 129.
            std::string number = i < 10 ? "000" + std::to_string(i) : "00" + std::to_string(i);
            overlay->addImage("diamondItem" + number, 119 + i, 40, 40);
        }
        overlay->addImage("emptyspace", 130, 40, 40);
        overlay->addImage("inventory_bg", 1, 300, 300);
        overlay->addImage("inventory_itemSelector", 2, 90, 90);
        overlay->addImage("inventory_triangle", 3, 20, 20);
        overlay->addImage("ammoBG", 4, 20, 20);
        overlay->addImage("noAmmo", 5, 20, 20);
        Tilesheets::overlay = overlay;
    }
    void TearDown() override {
        Tilesheets::overlay = nullptr;
        Trace::setSink(nullptr);
    }
    int tracesWith(const std::string& text) const {
        int n = 0;
        // Counts lines that contain the text; a line holding it twice still counts once.
        for (const auto& line : traces) n += line.find(text) != std::string::npos;
        return n;
    }
};
