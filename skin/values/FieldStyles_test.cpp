/*
 * Checks the field lists of the button, scroll-bar and multi-button styles, first by their keys
 * and then by reading small skins through the loader's Find.
 */
#include "skin/values/FieldStyles.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using qvbase::DataLoader;

// A failed ASSERT leaves only this helper; the calling test runs on with whatever was loaded.
void Load(DataLoader& l, const std::string& text) {
    std::istringstream in(text);
    ASSERT_TRUE(l.LoadStream(in)) << text;
}

TEST(KitStyleRecords, EveryKeyIsReadOnce) {
    struct Case {
        std::vector<std::string> keys;
        // Written out by hand, not derived from the lists, so a dropped field shows up. Buttons
        // have three arrays of four and ten single members: 12 + 10 = 22.
        size_t count;
    } cases[] = {
        {skin::FieldKeys(skin::ButtonStyleFields()), 22},
        {skin::FieldKeys(skin::ScrollBarStyleFields()), 41},
        {skin::FieldKeys(skin::MultiButtonStyleFields()), 52},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.keys.size(), c.count);
        // A set drops repeats, so it comes out smaller than the count if two fields share a key.
        EXPECT_EQ(std::set<std::string>(c.keys.begin(), c.keys.end()).size(), c.count) << "a key read twice";
    }
}

TEST(KitStyleRecords, ScrollBarAndMultiButtonFindersStartFromTheKitDefaults) {
    DataLoader l;
    Load(l, R"(
Bar { vthumb1 "#FF0000" up { look0 "#00FF00" } isup2 true }
Drop { margin "[1,2]" stdwidth 17 }
)");
    // A missing node answers null, not the type's default.
    EXPECT_EQ(l.Find<kit::ScrollBar::Style>("Missing"), nullptr);
    EXPECT_EQ(l.Find<kit::MultiButton::Style>("Missing"), nullptr);

    const kit::ScrollBar::Style* bar = l.Find<kit::ScrollBar::Style>("Bar");
    ASSERT_NE(bar, nullptr);
    const kit::ScrollBar::Style& plain = kit::ScrollBar::StyleDefault();
    EXPECT_EQ(bar->vthumb[1].To<kit::Color>(), kit::Color(255, 0, 0));
    // Elements of an array are read separately, so setting vthumb1 leaves vthumb0 at its default.
    EXPECT_EQ(bar->vthumb[0], plain.vthumb[0]);
    EXPECT_EQ(bar->barsize, plain.barsize);
    EXPECT_TRUE(bar->isup2);
    // An arrow key replaces that arrow's style whole: the normal button with the new look.
    const kit::Button::Style& normal = kit::Button::StyleNormal();
    EXPECT_EQ(bar->up.look[0].To<kit::Color>(), kit::Color(0, 255, 0));
    EXPECT_EQ(bar->up.look[1], normal.look[1]);
    EXPECT_EQ(bar->down.look[0], plain.down.look[0]);

    const kit::MultiButton::Style* drop = l.Find<kit::MultiButton::Style>("Drop");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->stdwidth, 17);
    EXPECT_EQ(drop->margin, kit::MultiButton::StyleFrame().margin) << "a rectangle needs four numbers";
    EXPECT_EQ(drop->look[0], kit::MultiButton::StyleFrame().look[0]);
    // The same pointer shows that the second call does not build another entry.
    EXPECT_EQ(l.Find<kit::MultiButton::Style>("Drop"), drop) << "served from the store";
}

}  // namespace
