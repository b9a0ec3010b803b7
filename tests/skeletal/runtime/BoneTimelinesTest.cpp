// Curve tables and the rotate, translate and scale timelines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "skeletal/runtime/RotateTimeline.h"
#include "skeletal/runtime/ScaleTimeline.h"
#include "skeletal/runtime/TranslateTimeline.h"
#include "skeletal/runtime/PoseFixture.h"

namespace {

using skeletaltest::PoseFixture;

TEST(CurveTimelineTest, NewTablesAreLinearWithOneRecordPerKeyPair) {
    RotateTimeline timeline(4);
    EXPECT_EQ(timeline.get_frameCount(), 4);
    EXPECT_EQ(timeline.curves.length(), 3 * CurveTimeline::BEZIER_SIZE);
    EXPECT_EQ(RotateTimeline(1).get_frameCount(), 1);
    EXPECT_EQ(RotateTimeline(1).curves.length(), 0);
    for (Float percent : {0.0, 0.3, 1.0}) EXPECT_EQ(timeline.getCurvePercent(1, percent), percent);
    timeline.setStepped(1);
    EXPECT_EQ(timeline.getCurvePercent(1, 0.9), 0.0);
    timeline.setLinear(1);
    EXPECT_EQ(timeline.getCurvePercent(1, 0.9), 0.9);
}

TEST(CurveTimelineTest, CurvesOnTheLastKeyOrOutsideTheTableWriteNothing) {
    RotateTimeline timeline(2);
    FloatArray before = timeline.curves;
    timeline.setStepped(1);
    timeline.setCurve(1, 0.1, 0.2, 0.3, 0.4);
    timeline.setStepped(-1);
    timeline.setCurve(99, 0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(timeline.curves, before);
}

TEST(CurveTimelineTest, BezierSamplesNinePointsOfTheCurve) {
    RotateTimeline timeline(2);
    timeline.setCurve(0, 0.25, 0, 0.75, 1);
    const Float expected[9][2] = {{0.082, 0.028}, {0.176, 0.104}, {0.279, 0.216}, {0.388, 0.352}, {0.5, 0.5},
                                  {0.612, 0.648}, {0.721, 0.784}, {0.824, 0.896}, {0.918, 0.972}};
    EXPECT_EQ(timeline.curves[0], CurveTimeline::BEZIER);
    for (int p = 0; p < 9; p++) {
        EXPECT_NEAR(timeline.curves[1 + 2 * p], expected[p][0], 0.0005) << p;
        EXPECT_NEAR(timeline.curves[2 + 2 * p], expected[p][1], 0.0005) << p;
    }
    EXPECT_NEAR(timeline.getCurvePercent(0, 0.5), 0.5, 1e-12);
    EXPECT_EQ(timeline.getCurvePercent(0, 0), 0.0);
    EXPECT_NEAR(timeline.getCurvePercent(0, 1), 1.0, 1e-12);
    // Between samples the polyline is followed: halfway between the 2nd and
    // 3rd points in x gives halfway in y.
    Float x = (timeline.curves[3] + timeline.curves[5]) / 2, y = (timeline.curves[4] + timeline.curves[6]) / 2;
    EXPECT_NEAR(timeline.getCurvePercent(0, x), y, 1e-12);
    // Past the last sample: towards (1, 1).
    EXPECT_NEAR(timeline.getCurvePercent(0, 0.959), 0.972 + (0.959 - 0.918) * (1 - 0.972) / (1 - 0.918), 0.002);

    timeline.setCurve(0, 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3);
    for (Float percent : {0.05, 0.33, 0.5, 0.77, 0.95}) EXPECT_NEAR(timeline.getCurvePercent(0, percent), percent, 1e-9);

    // Any type other than linear and stepped reads as a Bezier record.
    timeline.curves.set(0, 7);
    EXPECT_NEAR(timeline.getCurvePercent(0, 0.5), 0.5, 1e-9);
}

// Bone values at times around three rotate keys: (0.5, 10), (1, 50), (2, -20)
// on a setup rotation of 30.
TEST(RotateTimelineTest, BeforeOnBetweenAndAfterKeys) {
    RotateTimeline timeline(3);
    timeline.boneIndex = 1;
    timeline.setFrame(0, 0.5, 10);
    timeline.setFrame(1, 1, 50);
    timeline.setFrame(2, 2, -20);
    struct Case {
        Float time;
        Float rotation;
    } cases[] = {{0.2, 77}, {0.5, 40}, {0.75, 60}, {1, 80}, {1.5, 45}, {2, 10}, {9, 10}};
    for (const Case& c : cases) {
        PoseFixture f;
        f.arm().rotation = 77;
        timeline.apply(*f.skeleton, 0, c.time, nullptr, 1);
        EXPECT_NEAR(f.arm().rotation, c.rotation, 1e-9) << "time " << c.time;
    }
}

TEST(RotateTimelineTest, TurnsTheShortArcBetweenKeysAndFromTheBone) {
    PoseFixture f;
    f.data->bones[1]->rotation = 0;
    RotateTimeline timeline(2);
    timeline.boneIndex = 1;
    timeline.setFrame(0, 0, 170);
    timeline.setFrame(1, 1, -170);
    f.arm().rotation = 170;
    // 170 to -170 passes through 180: 20 degrees, not 340 back through 0.
    const Float expected[] = {170, 175, 180, 185, 190};
    for (int step = 0; step <= 4; step++) {
        timeline.apply(*f.skeleton, 0, step * 0.25, nullptr, 1);
        EXPECT_NEAR(f.arm().rotation, expected[step], 1e-9) << step;
    }
    // Blending also takes the short way from where the bone is.
    f.arm().rotation = -175;
    timeline.apply(*f.skeleton, 0, 0.5, nullptr, 0.5);
    EXPECT_NEAR(f.arm().rotation, -177.5, 1e-9);
}

// A key's turn from where the bone stands is brought within half a turn by
// whole turns; half a turn itself stays, and a turn that is not finite is
// left as it is.
TEST(RotateTimelineTest, TurnsComeWithinHalfATurn) {
    const Float inf = std::numeric_limits<Float>::infinity();
    struct Case {
        Float key, turned;
    } cases[] = {{0, 0},     {179.5, 179.5}, {180, 180},   {-180, -180},  {190, -170},
                 {-190, 170}, {900, 180},     {-900, -180}, {1e7, -80},    {inf, inf}};
    for (const Case& c : cases) {
        PoseFixture f;
        f.data->bones[1]->rotation = 0;
        RotateTimeline timeline(1);
        timeline.boneIndex = 1;
        timeline.setFrame(0, 0, c.key);
        f.arm().rotation = 0;
        timeline.apply(*f.skeleton, 0, 1, nullptr, 1);
        EXPECT_EQ(f.arm().rotation, c.turned) << c.key;
    }
    PoseFixture f;
    f.data->bones[1]->rotation = 0;
    RotateTimeline timeline(1);
    timeline.boneIndex = 1;
    timeline.setFrame(0, 0, std::nan(""));
    timeline.apply(*f.skeleton, 0, 1, nullptr, 1);
    EXPECT_TRUE(std::isnan(f.arm().rotation));
}

TEST(TranslateTimelineTest, KeysOffsetTheSetupPositionAndBlendByAlpha) {
    TranslateTimeline timeline(2);
    timeline.boneIndex = 1;
    timeline.setFrame(0, 0, 0, 0);
    timeline.setFrame(1, 1, 10, -10);
    struct Case {
        Float time, alpha, x, y;
    } cases[] = {{-0.5, 1, 1, 2}, {0, 1, 10, 20}, {0.5, 1, 15, 15}, {1, 1, 20, 10}, {3, 1, 20, 10},
                 {0.5, 0.5, 8, 8.5}, {0.5, 0, 1, 2}};
    for (const Case& c : cases) {
        PoseFixture f;
        f.arm().x = 1;
        f.arm().y = 2;
        timeline.apply(*f.skeleton, 0, c.time, nullptr, c.alpha);
        EXPECT_NEAR(f.arm().x, c.x, 1e-9) << c.time << " " << c.alpha;
        EXPECT_NEAR(f.arm().y, c.y, 1e-9) << c.time << " " << c.alpha;
    }
}

TEST(ScaleTimelineTest, KeysMultiplyTheSetupScale) {
    ScaleTimeline timeline(2);
    timeline.boneIndex = 1;
    timeline.setFrame(0, 0, 1, 1);
    timeline.setFrame(1, 1, 3, 5);
    struct Case {
        Float time, scaleX, scaleY;
    } cases[] = {{-1, 7, 7}, {0, 2, 3}, {0.5, 4, 9}, {1, 6, 15}, {2, 6, 15}};
    for (const Case& c : cases) {
        PoseFixture f;
        f.arm().scaleX = f.arm().scaleY = 7;
        timeline.apply(*f.skeleton, 0, c.time, nullptr, 1);
        EXPECT_NEAR(f.arm().scaleX, c.scaleX, 1e-9) << c.time;
        EXPECT_NEAR(f.arm().scaleY, c.scaleY, 1e-9) << c.time;
    }
}

TEST(TranslateTimelineTest, SteppedKeysHoldAndBezierKeysFollowTheCurve) {
    TranslateTimeline timeline(3);
    timeline.boneIndex = 1;
    timeline.setFrame(0, 0, 0, 0);
    timeline.setFrame(1, 1, 100, 0);
    timeline.setFrame(2, 2, 0, 0);
    timeline.setStepped(0);
    timeline.setCurve(1, 0.25, 0, 0.75, 1);
    PoseFixture f;
    timeline.apply(*f.skeleton, 0, 0.999, nullptr, 1);
    EXPECT_EQ(f.arm().x, 10);
    timeline.apply(*f.skeleton, 0, 1, nullptr, 1);
    EXPECT_EQ(f.arm().x, 110);
    timeline.apply(*f.skeleton, 0, 1.25, nullptr, 1);
    EXPECT_NEAR(f.arm().x, 10 + 100 - 100 * timeline.getCurvePercent(1, 0.25), 1e-9);
    EXPECT_GT(f.arm().x, 10 + 75);  // the ease-in moves less than linear early on
}

// A table whose length is not a whole number of keys (no file gives one)
// reads 0 past its end, and its "last key" starts where a whole key would:
// rotate entries 0, 10, 1 (last key time 10) and translate entries 0, 4, 8,
// 1 (last key time 4), on the arm's setup rotation 30 and position 10, 20.
TEST(BoneTimelinesTest, TablesOfPartKeysReadZeroPastTheirEnd) {
    RotateTimeline rotate(2);
    rotate.boneIndex = 1;
    rotate.frames = FloatArray{0, 10, 1};
    TranslateTimeline translate(2);
    translate.boneIndex = 1;
    translate.frames = FloatArray{0, 4, 8, 1};
    struct Case {
        Float time;
        Float rotation, x, y;
    } cases[] = {
        // Between entry 0 and entry 2 (3 for translate), halfway: towards
        // the values past the end, 0.
        {0.5, 30 + 10 + (0 - 10) * 0.5, 10 + 4 + (0 - 4) * 0.5, 20 + 8 + (0 - 8) * 0.5},
        // From the last key on: the entries after its time.
        {12, 30 + 1, 10 + 8, 20 + 1},
    };
    for (const Case& c : cases) {
        PoseFixture f;
        rotate.apply(*f.skeleton, 0, c.time, nullptr, 1);
        translate.apply(*f.skeleton, 0, c.time, nullptr, 1);
        EXPECT_NEAR(f.arm().rotation, c.rotation, 1e-9) << "time " << c.time;
        EXPECT_NEAR(f.arm().x, c.x, 1e-9) << "time " << c.time;
        EXPECT_NEAR(f.arm().y, c.y, 1e-9) << "time " << c.time;
    }
}

TEST(BoneTimelinesTest, OneKeyAppliesFromItsTimeOnOnly) {
    RotateTimeline timeline(1);
    timeline.boneIndex = 1;
    timeline.setFrame(0, 1, 5);
    PoseFixture f;
    timeline.apply(*f.skeleton, 0, 0.5, nullptr, 1);
    EXPECT_EQ(f.arm().rotation, 30);
    timeline.apply(*f.skeleton, 0, 1, nullptr, 1);
    EXPECT_EQ(f.arm().rotation, 35);
}

// A time that is not a number is neither before a key nor at or after the
// last: a table of one key is then read through its end no further than a
// table of two keys is (the sanitizer build sees any read past it), and
// poses the bone as a table of two keys does, to no number.
TEST(BoneTimelinesTest, OneKeyAtATimeThatIsNotANumberReadsOnlyItsTable) {
    const Float nan = std::numeric_limits<Float>::quiet_NaN();
    enum class Kind { Rotate, Translate, Scale };
    for (const Kind kind : {Kind::Rotate, Kind::Translate, Kind::Scale}) {
        std::vector<Float> posed[2];
        for (const Int keys : {1, 2}) {
            PoseFixture f;
            if (kind == Kind::Rotate) {
                RotateTimeline timeline(keys);
                timeline.boneIndex = 1;
                for (Int k = 0; k < keys; ++k) timeline.setFrame(k, k, 5);
                timeline.apply(*f.skeleton, 0, nan, nullptr, 1);
            } else {
                auto timeline = kind == Kind::Translate ? std::make_unique<TranslateTimeline>(keys)
                                                        : std::make_unique<ScaleTimeline>(keys);
                timeline->boneIndex = 1;
                for (Int k = 0; k < keys; ++k) timeline->setFrame(k, k, 5, 6);
                timeline->apply(*f.skeleton, 0, nan, nullptr, 1);
            }
            const Bone& arm = f.arm();
            posed[keys - 1] = {arm.rotation, arm.x, arm.y, arm.scaleX, arm.scaleY};
        }
        for (std::size_t i = 0; i < posed[0].size(); ++i)
            EXPECT_EQ(std::isnan(posed[0][i]), std::isnan(posed[1][i])) << static_cast<int>(kind) << " value " << i;
    }
}

}  // namespace
