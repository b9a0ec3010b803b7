#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"

namespace {

// The speech box shows a line in at most two rows: a line wider than the
// limit is split at its last space before the limit, and the rest is drawn
// cut at the limit too. With the shipped font's real advance widths every
// line of every shipped dialogue script keeps all its words, and the rows,
// drawn 35 pixels apart, do not overlap.
TEST(DialogueTextFitsTest, EveryScriptLineFitsTheSpeechBoxsTwoRows) {
    ASSERT_TRUE(Assets::init());
    BitmapFont font("conversationfont", std::make_shared<TexturePack>(std::vector<std::string>{}));
    EXPECT_LE(font.height, 35);
    int lines = 0;
    const std::filesystem::path scripts = Files::assetRoot() + "scripts";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scripts)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        // Path tables and arena rounds share the folder; they hold no lines.
        const std::string folder = entry.path().parent_path().filename().string();
        if (folder == "paths" || folder == "arena") continue;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
        for (const pugi::xpath_node found : document.select_nodes("//script[@text]")) {
            for (const std::string& line : NPCTalk::split(found.node().attribute("text").as_string(), "/")) {
                ++lines;
                if (font.getWidth(line) <= Conversation::MAX_LINE_WIDTH) continue;
                const std::size_t n = Conversation::splitIndex(font, line);
                const std::string rest = line.substr(n);
                EXPECT_EQ(font.maxWidth(rest, Conversation::MAX_LINE_WIDTH), rest)
                    << entry.path().filename() << ": \"" << line << "\" loses its end";
            }
        }
    }
    EXPECT_GT(lines, 100);
}

}  // namespace
