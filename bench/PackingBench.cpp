// Packing benchmarks: the texture page's rectangle packer against the
// stb_rect_pack skyline packer on the same seeded sequences (pages used,
// occupancy, time per rectangle), and the time to build each start-up pack
// from the placeholder folders (list, decode, pack, copy into the page),
// with and without the page's upload to a software renderer texture.
#include <benchmark/benchmark.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <random>
#include <vector>

#include "graphics/RectanglePacker.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/DisplayObject.h"
#include "platform/OffscreenTarget.h"
#include "platform/SdlRenderBackend.h"
#include "platform/Tilesheet.h"

namespace {

constexpr int PAGE = 2048;
constexpr int COUNT = 300;

struct Size {
    int width, height;
};

// A few hundred rectangles from 8 to 400 pixels a side, the same for a seed.
std::vector<Size> sequence(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> side(8, 400);
    std::vector<Size> sizes(COUNT);
    for (Size& s : sizes) s = {side(random), side(random)};
    return sizes;
}

double occupancy(const std::vector<Size>& sizes, int pages) {
    double area = 0;
    for (const Size& s : sizes) area += double(s.width + 2) * (s.height + 2);
    return area / (double(pages) * PAGE * PAGE);
}

// Images arrive one at a time; a request that no longer fits opens a new page.
void BM_RectanglePacker(benchmark::State& state) {
    std::vector<Size> sizes = sequence(static_cast<unsigned>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        RectanglePacker packer(PAGE, PAGE);
        pages = 1;
        for (const Size& s : sizes) {
            PackedRect r = packer.quickInsert(s.width, s.height);
            if (r.empty()) {
                packer.init(PAGE, PAGE);
                ++pages;
                r = packer.quickInsert(s.width, s.height);
            }
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
    state.counters["pages"] = pages;
    state.counters["occupancy"] = occupancy(sizes, pages);
    state.counters["ns_per_rect"] = benchmark::Counter(double(COUNT), benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}

// The skyline packer sees the whole batch (it sorts it itself); what does not
// fit goes to the next page. Same one-pixel gutter on every side.
void BM_StbRectPack(benchmark::State& state) {
    std::vector<Size> sizes = sequence(static_cast<unsigned>(state.range(0)));
    std::vector<stbrp_node> nodes(PAGE);
    int pages = 0;
    for (auto _ : state) {
        std::vector<stbrp_rect> rects(sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i)
            rects[i] = {static_cast<int>(i), sizes[i].width + 2, sizes[i].height + 2, 0, 0, 0};
        pages = 0;
        while (!rects.empty()) {
            stbrp_context context;
            stbrp_init_target(&context, PAGE, PAGE, nodes.data(), PAGE);
            stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
            ++pages;
            std::vector<stbrp_rect> rest;
            for (const stbrp_rect& r : rects)
                if (!r.was_packed) rest.push_back(r);
            if (rest.size() == rects.size()) break;  // nothing fits a page at all
            rects = std::move(rest);
        }
        benchmark::DoNotOptimize(pages);
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
    state.counters["pages"] = pages;
    state.counters["occupancy"] = occupancy(sizes, pages);
    state.counters["ns_per_rect"] = benchmark::Counter(double(COUNT), benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}

BENCHMARK(BM_RectanglePacker)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StbRectPack)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// One pre-render step of the start-up queue: building the pack of one type
// for the menu place from the generated placeholder folders. Must stay well
// under a 16 ms frame.
void BM_StartupPack(benchmark::State& state) {
    Int type = static_cast<Int>(state.range(0));
    std::vector<std::string> folders = Tilesheets::folderList(type, -1);
    Int images = 0;
    for (auto _ : state) {
        TexturePack pack(folders);
        images = pack.tileSheet->count();
        benchmark::DoNotOptimize(pack.image);
    }
    state.counters["tiles"] = images;
}

// The same followed by the first draw of the page through a software
// renderer, which uploads the 2048 by 2048 page as a texture.
void BM_StartupPackUploaded(benchmark::State& state) {
    Int type = static_cast<Int>(state.range(0));
    std::vector<std::string> folders = Tilesheets::folderList(type, -1);
    OffscreenTarget target(64, 64);
    if (!target.valid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        TexturePack pack(folders);
        auto canvas = std::make_shared<DisplayObject>();
        pack.draw(0, 0, 0);
        pack.drawTileData(canvas);
        target.render(*canvas);
    }
}

// The colour bleed every upload makes of a page, alone.
void BM_UploadBleed(benchmark::State& state) {
    TexturePack pack(Tilesheets::folderList(static_cast<Int>(state.range(0)), -1));
    std::vector<std::uint32_t> out;
    for (auto _ : state) {
        bleedTransparentColours(*pack.image, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_UploadBleed)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// The start-up order: game, title, levelup, background, endoflevel, menu,
// overlay, scenery, worldmap.
BENCHMARK(BM_StartupPack)->Arg(0)->Arg(3)->Arg(7)->Arg(2)->Arg(6)->Arg(4)->Arg(1)->Arg(5)->Arg(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupPackUploaded)->Arg(0)->Arg(3)->Arg(7)->Arg(2)->Arg(6)->Arg(4)->Arg(1)->Arg(5)->Arg(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
