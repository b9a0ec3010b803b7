#include "skeletal/data/SkeletonFileCache.h"

#include <bit>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "skeletal/data/JsonUtils.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkeletonJson.h"
#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/FfdTimeline.h"

namespace {
// The animations of the first skeleton read from a text at one scale, place
// for place; null where an animation stays each skeleton's own.
struct LentAnimations {
    std::uint64_t scaleBits = 0;
    std::vector<std::shared_ptr<Animation>> animations;
};

struct Kept {
    std::shared_ptr<const JsonUtils::Json> tree;
    std::vector<LentAnimations> lent;
};

std::unordered_map<std::string, Kept>& kept() {
    static std::unordered_map<std::string, Kept> texts;
    return texts;
}

// Whether the animation deforms meshes: its deformation keys refer to the
// attachments of the skeleton it was read for.
bool boundToAttachments(const Animation& animation) {
    for (const auto& timeline : animation.timelines)
        if (dynamic_cast<const FfdTimeline*>(timeline.get())) return true;
    return false;
}

// Gives the skeleton the animations lent at the reader's scale, or, for the
// first skeleton read at that scale, lends its own. Scales are told apart by
// their bits, so that every scale (not a number included) finds its own.
void lendAnimations(Kept& text, Float scale, SkeletonData& data) {
    const auto scaleBits = std::bit_cast<std::uint64_t>(scale);
    for (const LentAnimations& lent : text.lent) {
        if (lent.scaleBits != scaleBits) continue;
        // The same text at the same scale reads the same animations; the
        // count is checked all the same.
        if (lent.animations.size() != data.animations.size()) return;
        for (std::size_t i = 0; i < lent.animations.size(); ++i)
            if (lent.animations[i]) data.animations[i] = lent.animations[i];
        return;
    }
    LentAnimations lent{scaleBits, {}};
    for (const auto& animation : data.animations)
        lent.animations.push_back(animation && !boundToAttachments(*animation) ? animation : nullptr);
    text.lent.push_back(std::move(lent));
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonFileCache::read(SkeletonJson& reader, const std::string& text,
                                                      const NullableString& name) {
    auto& texts = kept();
    if (auto it = texts.find(text); it != texts.end()) {
        auto data = reader.readParsed(*it->second.tree, name);
        lendAnimations(it->second, reader.scale, *data);
        return data;
    }
    // Stored only once the skeleton reads: a text that raises leaves no entry.
    auto tree = std::make_shared<const JsonUtils::Json>(JsonUtils::parse(text));
    auto data = reader.readParsed(*tree, name);
    Kept& entry = texts[text];
    entry.tree = std::move(tree);
    lendAnimations(entry, reader.scale, *data);
    return data;
}

std::size_t SkeletonFileCache::size() { return kept().size(); }
