#pragma once

#include <memory>
#include <string>

#include "graphics/RectanglePacker.h"
#include "world/WorldTestSupport.h"

// A recording pack that also takes bitmap-font glyphs: each glyph gets an
// index from GLYPH_BASE on, so a recorded batch shows where texts went and
// which flush sent them.
class GlyphRecordingPack : public RecordingPack {
public:
    static constexpr Int GLYPH_BASE = 1000;

    GlyphRecordingPack() { packer = std::make_shared<RectanglePacker>(PAGE_SIZE, PAGE_SIZE); }

    using RecordingPack::addImage;
    void addImage(std::shared_ptr<Bitmap>, const std::string& fileName, const PackedRect& rect) override {
        const Int index = GLYPH_BASE + glyphs++;
        indices[fileName] = index;
        sizes[index] = {rect.width, rect.height};
    }

    // The recorded batch as text: image indices, "T" for a run of glyphs,
    // "|" after every flush.
    std::string batch() const {
        std::string out;
        std::size_t drawn = 0;
        std::size_t flush = 0;
        std::size_t flushedUpTo = flushSizes.empty() ? 0 : static_cast<std::size_t>(flushSizes[0]);
        for (const auto& d : draws) {
            while (flush < flushSizes.size() && drawn == flushedUpTo) {
                out += "|";
                ++flush;
                flushedUpTo += flush < flushSizes.size() ? static_cast<std::size_t>(flushSizes[flush]) : 0;
            }
            const bool glyph = d.index >= GLYPH_BASE;
            if (glyph) {
                if (out.empty() || out.back() != 'T') out += (out.empty() || out.back() == '|' ? "" : " ") + std::string("T");
            } else {
                out += (out.empty() || out.back() == '|' ? "" : " ") + std::to_string(d.index);
            }
            ++drawn;
        }
        while (flush < flushSizes.size() && drawn == flushedUpTo) {
            out += "|";
            ++flush;
            flushedUpTo += flush < flushSizes.size() ? static_cast<std::size_t>(flushSizes[flush]) : 0;
        }
        return out;
    }

    void forget() {
        draws.clear();
        flushSizes.clear();
        flushTargets.clear();
        flushes = 0;
        tileData.clear();
    }

    int glyphs = 0;
};
