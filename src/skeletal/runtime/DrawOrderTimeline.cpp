/*
 * Rewrites the skeleton's draw list from the latest key at or before the given time. An order
 * holds indices into the skeleton's slots, so it is resolved against that fixed list and never
 * against the current draw order, which makes repeated applies give the same result.
 */
#include "skeletal/runtime/DrawOrderTimeline.h"

#include <utility>

#include "skeletal/runtime/Animation.h"
#include "skeletal/runtime/Skeleton.h"

DrawOrderTimeline::DrawOrderTimeline(Int frameCount)
    : frames(tableLength(frameCount, 1)), drawOrders(static_cast<std::size_t>(tableLength(frameCount, 1))) {}

void DrawOrderTimeline::setFrame(Int frameIndex, Float time, std::optional<IntArray> drawOrder) {
    if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= drawOrders.size()) return;
    frames.set(frameIndex, time);
    drawOrders[static_cast<std::size_t>(frameIndex)] = std::move(drawOrder);
}

void DrawOrderTimeline::apply(Skeleton& skeleton, Float, Float time, EventList*, Float) const {
    Int length = frames.length();
    if (length == 0 || time < frames[0]) return;

    // The search yields the next key, so one is subtracted. With keys at 0, 1 and 2, time 1.5
    // finds key 2 and uses key 1; time 2 or later uses key 2.
    Int frameIndex = (time >= frames[length - 1] ? length : Animation::binarySearch1(frames, time)) - 1;
    if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= drawOrders.size()) return;
    const std::optional<IntArray>& order = drawOrders[static_cast<std::size_t>(frameIndex)];
    auto& list = skeleton.drawOrder;
    const auto& slots = skeleton.slots;

    if (!order) {
        if (list.size() < slots.size()) list.resize(slots.size());
        for (std::size_t i = 0; i < slots.size(); i++) list[i] = slots[i];
        return;
    }
    // The whole order is checked before the first write, so a bad index cannot leave the list half
    // changed.
    for (Int index : *order)
        if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return;
    // The list only grows here. Positions past the end of a shorter order keep the slots they had.
    if (list.size() < static_cast<std::size_t>(order->length())) list.resize(static_cast<std::size_t>(order->length()));
    for (Int i = 0; i < order->length(); i++)
        list[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>((*order)[i])];
}
