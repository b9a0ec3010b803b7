#include "skeletal/data/SkeletonFileCache.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "skeletal/data/JsonUtils.h"
#include "skeletal/data/SkeletonData.h"
#include "skeletal/data/SkeletonJson.h"

namespace {
std::unordered_map<std::string, std::shared_ptr<const JsonUtils::Json>>& trees() {
    static std::unordered_map<std::string, std::shared_ptr<const JsonUtils::Json>> kept;
    return kept;
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonFileCache::read(SkeletonJson& reader, const std::string& text,
                                                      const NullableString& name) {
    auto& kept = trees();
    if (auto it = kept.find(text); it != kept.end()) return reader.readParsed(*it->second, name);
    // Stored only once the skeleton reads: a text that raises leaves no entry.
    auto tree = std::make_shared<const JsonUtils::Json>(JsonUtils::parse(text));
    auto data = reader.readParsed(*tree, name);
    kept.emplace(text, std::move(tree));
    return data;
}

std::size_t SkeletonFileCache::size() { return trees().size(); }
