// Feeds arbitrary bytes to the skeleton file reader with an attachment loader
// that needs no atlas, then poses a skeleton from whatever it read and plays
// every animation across a loop. Either kind of skeletal error is an
// accepted outcome; anything else (a crash, a sanitizer report, another
// exception) is a finding. The seed corpus also runs once as a GoogleTest
// (tests/skeletal/data/SkeletonJsonFuzzSeedsTest.cpp includes this file with
// SKELETON_FUZZ_NO_ENTRY defined, since another target owns the one entry
// point a test binary may have).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "../tests/skeletal/FreeAttachmentLoader.h"
#include "skeletal/data/Exception.h"
#include "skeletal/data/SkeletalError.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkeletonJson.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/AnimationState.h"
#include "skeletal/runtime/AnimationStateData.h"
#include "skeletal/runtime/Skeleton.h"

namespace skeletonfuzz {

// The outcome: "posed" when the text was read and played, else the error's
// message.
inline std::string exercise(std::string_view text) {
    try {
        SkeletonJson reader(std::make_shared<skeletaltest::FreeAttachmentLoader>());
        std::shared_ptr<SkeletonData> data = reader.readSkeletonData(std::string(text), "fuzz");
        auto skeleton = std::make_shared<Skeleton>(data);
        auto mixes = std::make_shared<AnimationStateData>(data);
        mixes->defaultMix = 0.1;
        AnimationState state(mixes);
        Int track = 0;
        for (const auto& animation : data->animations) {
            // Set on track 0 or 1, and queued behind what plays there.
            state.setAnimation(track % 2, animation, track % 3 != 0);
            state.addAnimation(track % 2, animation, track % 2 == 0, track % 3 - 1.0);
            for (int frame = 0; frame < 8; frame++) {
                state.update(animation->duration / 3 + 0.016);
                state.apply(skeleton.get());
                skeleton->updateWorldTransform();
            }
            if (++track >= 8) break;
        }
        return "posed";
    } catch (const Exception& e) {
        return e.msg;
    } catch (const SkeletalError& e) {
        return e.text;
    }
}

}  // namespace skeletonfuzz

#ifndef SKELETON_FUZZ_NO_ENTRY
#include "QuietTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    skeletonfuzz::exercise(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
#endif
