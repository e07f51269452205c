/*
 * Checks the mapping between sprites and their text ids in both directions, and that a failed
 * lookup leaves the output alone and logs one error quoting the id.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Sprite.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Sprite;

class SpriteTest : public testsupport::EngineTest {};

TEST_F(SpriteTest, EverySpriteIsFoundByItsId) {
    const struct {
        Sprite sprite;
        const char* id;
    } cases[] = {
        {Sprite::None, ""},         {Sprite::RoundedPanel, "rounded-panel"},
        {Sprite::Circle, "circle"}, {Sprite::Ring, "ring"},
        {Sprite::Star, "star"},     {Sprite::Diamond, "diamond"},
        {Sprite::Heart, "heart"},   {Sprite::Fuel, "fuel"},
        {Sprite::Parcel, "parcel"}, {Sprite::Lock, "lock"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SpriteName(c.sprite), c.id);
        // Starts from a sprite other than the expected one, so a lookup that returns true without
        // writing its result is caught.
        Sprite found = c.sprite == Sprite::Star ? Sprite::Lock : Sprite::Star;
        EXPECT_TRUE(engine::SpriteFromName(c.id, found)) << c.id;
        EXPECT_EQ(found, c.sprite) << c.id;
    }
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(SpriteTest, UnknownIdIsAnErrorNamingIt) {
    ExpectErrorLines();
    // Near misses in case, separator and trailing space: ids must match exactly.
    for (const std::string id : {"Star", "rounded_panel", "heart "}) {
        // Cleared for each id, so the count of one below belongs to this lookup alone.
        log().Clear();
        Sprite sprite = Sprite::Heart;
        EXPECT_FALSE(engine::SpriteFromName(id, sprite)) << id;
        EXPECT_EQ(sprite, Sprite::Heart) << "left as it was";
        ASSERT_EQ(log().Lines().size(), 1u) << id;
        EXPECT_EQ(log().Lines()[0].level, engine::LogLevel::Error);
        // The quotes are part of the searched text, so the trailing space of the last id has to
        // show up in the message.
        EXPECT_NE(log().Lines()[0].text.find("\"" + id + "\""), std::string::npos) << log().Lines()[0].text;
    }
}

}  // namespace
