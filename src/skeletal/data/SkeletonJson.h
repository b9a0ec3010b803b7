#pragma once

#include <memory>
#include <string>

#include "platform/Numbers.h"
#include "skeletal/data/JsonUtils.h"
#include "skeletal/data/NullableString.h"

class Attachment;
class AttachmentLoader;
class CurveTimeline;
class SkeletonData;
class Skin;

// Reads a skeleton file (JSON) into a new SkeletonData: bones, IK
// constraints, slots, skins with their attachments, event definitions and
// animations, in that order, so that every name a later section uses refers
// to an entry already built. The loader creates every attachment.
//
// The reader's own failures raise the bare SkeletalError with the messages
// below; null arguments and colour texts raise Exception. The first error
// ends the read and nothing of the partly built data is returned. Besides the
// format's own errors the reader refuses what it cannot apply safely: names
// that name nothing, empty or missing key lists, a curve on a timeline's last
// key, draw-order offsets that do not make a permutation, deformation values
// past the attachment's vertices and missing required lists.
class SkeletonJson {
public:
    using Json = JsonUtils::Json;

    explicit SkeletonJson(std::shared_ptr<AttachmentLoader> attachmentLoader);
    virtual ~SkeletonJson() = default;

    std::shared_ptr<AttachmentLoader> attachmentLoader;
    // Multiplies the file's lengths and positions; set it before reading.
    Float scale = 1;

    // Raises Exception "object cannot be null." for a null text.
    virtual std::shared_ptr<SkeletonData> readSkeletonData(const NullableString& text, const NullableString& name);
    // The same read from a file already parsed by JsonUtils::parse; the tree
    // is only read, so one parse can serve many reads.
    std::shared_ptr<SkeletonData> readParsed(const Json& root, const NullableString& name);
    // The new attachment, or null when the loader declines to make it.
    virtual std::shared_ptr<Attachment> readAttachment(Skin& skin, const std::string& name, const Json* map);
    // Appends the animation read from map to the data's animations.
    virtual void readAnimation(const std::string& name, const Json* map, SkeletonData& skeletonData);

    // Channel colorIndex (0 red, 1 green, 2 blue, 3 alpha) of an RRGGBBAA
    // text, 0 to 1. Raises Exception "Color hexidecimal length must be 8,
    // recieved: " and the text ("null" for none).
    static Float toColor(const NullableString& hexString, Int colorIndex);
    // Sets the curve of key frameIndex from the key's "curve": "stepped", or
    // a list of four numbers for a Bezier curve; anything else leaves it
    // linear.
    static void readCurve(CurveTimeline& timeline, Int frameIndex, const Json* valueMap);

    // Deformation and draw-order keys each hold a whole array (one value per
    // vertex or slot), so a small file could ask for a huge amount of memory.
    // One read may fill at most this many such values; past it the read
    // raises "Animation data too large: " and the animation's name.
    static constexpr long long MAX_KEY_VALUES = 1LL << 24;

private:
    // Values left for the read in progress.
    long long keyValueBudget = MAX_KEY_VALUES;
    void chargeKeyValues(long long count, const std::string& animationName);
};
