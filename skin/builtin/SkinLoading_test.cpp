// Loading skins: the built-in one, a text that does not parse, skin packages that are missing,
// damaged or incomplete, listing packages, and the menu style that follows the skin.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include "kit/ctrls/Button.h"
#include "kit/ctrls/MenuBar.h"
#include "kit/draw/Font.h"
#include "kit/draw/SColor.h"
#include "kit/image/Iml.h"
#include "kit/image/PNGEncoder.h"
#include "kit/image/ImageOps.h"
#include "skin/binding/SkinBinding.h"
#include "skin/builtin/SkinLoading.h"
#include "skin/builtin/SkinText.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"
#include "skin/styles/KitStyles.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipFile.h"

namespace {

using skin::GetSkinLoader;

// Parent folders are made first because an ofstream does not create them. Binary mode keeps the
// bytes as given, and the temporary stream is flushed and closed at the end of the statement, so a
// loader called next reads the whole file.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Png(kit::Color c, int w = 8, int h = 8) {
    return kit::PNGEncoder().SaveString(kit::CreateImage(kit::Size(w, h), c));
}

// Samples the centre of a picture, which for the solid pictures from Png is enough to tell whose
// picture it is. A look that holds no picture, or an empty one, gives the default colour, so a
// test fails on the comparison instead of reading a pixel that is not there.
kit::Color PixelOf(const kit::Value& look) {
    kit::Image img = look.Is<kit::Image>() ? look.To<kit::Image>() : kit::Image();
    if (img.IsEmpty()) return kit::Color();
    kit::RGBA p = img.GetPixel(img.GetWidth() / 2, img.GetHeight() / 2);
    return kit::Color(p.r, p.g, p.b);
}

// The loaded skin is shared by the whole process, so it is reset both before and after a test;
// without the second reset a package loaded by the last test would stay in force for other suites.
// InitSkinSystem runs once, ahead of the first SetUp.
class SkinLoading : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skin::InitSkinSystem(); }
    void SetUp() override { skin::LoadDefaultSkin(); }
    void TearDown() override { skin::LoadDefaultSkin(); }
    skin::SkinDataLoader& L() { return *GetSkinLoader(); }
};

TEST_F(SkinLoading, StartUpRegistersTheListsAndSetsTheStandardFont) {
    EXPECT_EQ(kit::StdFont().GetHeight(), 12);
    EXPECT_FALSE(kit::GetImlImage("SkinDefault:wclose1").IsEmpty());
    EXPECT_FALSE(kit::GetImlImage("AppImgs:tllogo").IsEmpty());
    EXPECT_FALSE(kit::GetImlImage("RoundRectImgs:r50").IsEmpty());
    EXPECT_EQ(skin::AppImgs::Iml().GetId(28), "tlgame_icon");
}

TEST_F(SkinLoading, DefaultSkinRegistersEveryPictureAndSetsTheColours) {
    const kit::Iml& list = skin::SkinDefault::Iml();
    // The number equals the count of SkinDefault entries that Catalog() in art/Catalog.cpp adds,
    // so adding or removing a picture there means changing it here. The loop then looks each one
    // up the way skin text names it, for example "@wclose1.png".
    ASSERT_EQ(list.GetCount(), 334);
    for (int i = 0; i < list.GetCount(); ++i) {
        const kit::Image* img = L().Find<kit::Image>("@" + list.GetId(i) + ".png");
        ASSERT_TRUE(img && !img->IsEmpty()) << list.GetId(i);
    }
    EXPECT_EQ(skin::GetSkinFolder(), "");
    EXPECT_EQ(kit::SColorMenu(), kit::Color(255, 255, 255));
    EXPECT_EQ(kit::SColorMark(), kit::Color(0x3B, 0x58, 0x88));
    // The menu style follows: the lobby's text and highlight colours and the "Menu" node.
    EXPECT_EQ(kit::SColorText(), kit::Color(51, 51, 51));
    EXPECT_EQ(kit::SColorHighlight(), kit::Color(60, 89, 152));
    const kit::MenuBar::Style& menu = kit::MenuBar::StyleDefault();
    EXPECT_EQ(menu.leftgap, 25);
    EXPECT_EQ(menu.itemtext, kit::Color(255, 255, 255));
    EXPECT_TRUE(menu.item.Is<kit::Image>());
}

TEST_F(SkinLoading, BoundControlsFollowAReload) {
    kit::Button b;
    skin::BindSkin<kit::Button>(b, "cfgwnd_button");
    // The address is kept, not a copy: the control points at the loader's own record, so a reload
    // reaches it without binding again.
    const kit::Button::Style* before = &b.GetStyle();
    EXPECT_EQ(before, L().Find<kit::Button::Style>("cfgwnd_button"));
    skin::LoadSkinText("cfgwnd_button\n{\n look0 \"#FF0000\"\n}\n", skin::SkinDefault::Iml());
    EXPECT_EQ(&b.GetStyle(), before);   // the same record, refilled in place
    ASSERT_TRUE(b.GetStyle().look[0].Is<kit::Color>());
    EXPECT_EQ(b.GetStyle().look[0].To<kit::Color>(), kit::Color(255, 0, 0));
}

TEST_F(SkinLoading, TextThatDoesNotParseChangesNothing) {
    const kit::Button::Style* ok = L().Find<kit::Button::Style>("cfgwnd_button");
    ASSERT_TRUE(ok);
    // A folder is set first so that the empty result expected below can come only from
    // LoadSkinText itself, which clears it even when the text fails to parse.
    skin::SetSkinFolder("/some/skin");
    kit::Button b;
    skin::BindSkin<kit::Button>(b, "cfgwnd_button");
    b.SetStyle(kit::Button::StyleNormal());   // a re-application would put the node's style back
    skin::LoadSkinText("Button\n{\n look0 \"#FF0000\"\n", skin::SkinDefault::Iml());   // unclosed block
    EXPECT_EQ(skin::GetSkinFolder(), "");
    EXPECT_EQ(L().Find<kit::Button::Style>("cfgwnd_button"), ok);   // not reset: still loaded
    EXPECT_EQ(&b.GetStyle(), &kit::Button::StyleNormal());          // nothing re-applied
    EXPECT_TRUE(L().HasKey("window_app.closebox.look0"));          // the old tree
}

TEST_F(SkinLoading, ListSkinsNamesFoldersAndZipsOnly) {
    testsupport::TempDir dir("skins");
    WriteFile(dir.path / "blue.zip", "zip");
    WriteFile(dir.path / "Green.ZIP", "zip");
    WriteFile(dir.path / ".hidden.zip", "zip");
    WriteFile(dir.path / "notes.txt", "text");
    WriteFile(dir.path / "zip", "a file named zip");
    WriteFile(dir.path / "blue" / "skin.info", "");
    std::filesystem::create_directories(dir.path / ".git");
    std::vector<kit::String> got = skin::ListSkins(dir.path.string());
    std::sort(got.begin(), got.end());
    // "blue" is expected twice, once for the zip and once for the folder. The zip ending is
    // matched without regard to case and cut off, names starting with a dot are left out, and a
    // plain file called "zip" does not count. Sorting comes first because the order of a directory
    // listing is not fixed.
    EXPECT_EQ(got, (std::vector<kit::String>{"Green", "blue", "blue"}));
    EXPECT_TRUE(skin::ListSkins((dir.path / "absent").string()).empty());
}

// A package: "skin.info" and pictures in a folder (or zipped beside it).
struct Package {
    // dir has to stay declared before folder, since members are initialised in that order and
    // folder is built from dir.path. The folder itself does not exist until a test writes into it.
    testsupport::TempDir dir{"skinpkg"};
    std::filesystem::path folder = dir.path / "mine";
};

const char* const kPartialText =
    "cfgwnd_button\n{\n"
    "    look1 \"@own_hot.png\"\n"        // a picture the package has
    "    look2 \"@own_missing.png\"\n"    // one it lacks
    "    textcolor0 \"#102030\"\n"
    "    textcolor1 \"#GGGGGG\"\n"        // not a colour
    "}\n"
    "prompt_button \"@NoSuchNode\"\n"
    "bwr_home\n{\n    look0 \"@bwr_home2.png\"\n}\n";

TEST_F(SkinLoading, PackageValuesItLacksOrCannotReadKeepTheBuiltInOnes) {
    for (bool zipped : {false, true}) {
        SCOPED_TRACE(zipped ? "zip" : "folder");
        // SetUp runs once per test, not once per turn of this loop, so the second turn would
        // otherwise start from the skin the first one loaded.
        skin::LoadDefaultSkin();
        Package p;
        if (zipped) {
            ASSERT_TRUE(testsupport::WriteZip(p.dir.path / "mine.zip",
                                              {{"skin.info", kPartialText}, {"own_hot.png", Png(kit::Color(0, 200, 0))}}));
        } else {
            WriteFile(p.folder / "skin.info", kPartialText);
            WriteFile(p.folder / "own_hot.png", Png(kit::Color(0, 200, 0)));
        }
        kit::Button b;
        skin::BindSkin<kit::Button>(b, "cfgwnd_button");
        // The same path serves both turns: in the zip turn no folder "mine" exists, and the loader
        // has to find "mine.zip" beside it.
        skin::LoadSkin(p.folder.string());
        const kit::Button::Style& s = b.GetStyle();
        EXPECT_EQ(PixelOf(s.look[1]), kit::Color(0, 200, 0));                    // the package's picture
        EXPECT_EQ(s.textcolor[0], kit::Color(0x10, 0x20, 0x30));                  // the package's colour
        const kit::Image* builtin_pressed = L().Find<kit::Image>("@confwnd_button3.png");
        ASSERT_TRUE(builtin_pressed);
        EXPECT_TRUE(s.look[2].Is<kit::Image>() && s.look[2].To<kit::Image>().IsSame(*builtin_pressed));
        EXPECT_EQ(s.textcolor[1], kit::Color(51, 51, 51));                         // built-in, not unskinned
        EXPECT_FALSE(s.look[0].IsVoid());                                          // a key the package lacks
        const kit::Button::Style* prompt = L().Find<kit::Button::Style>("prompt_button");
        ASSERT_TRUE(prompt);
        EXPECT_FALSE(prompt->look[0].IsVoid());                                    // a reference to nothing dropped
        EXPECT_TRUE(L().HasKey("window_app.bg"));                                  // nodes it lacks
    }
}

TEST_F(SkinLoading, MissingOrDamagedPackagesLeaveTheSkinInForce) {
    kit::Button b;
    skin::BindSkin<kit::Button>(b, "cfgwnd_button");
    const kit::Button::Style* s = &b.GetStyle();
    // Copied by value because style records are refilled in place; reading the look through s
    // after a load would compare the record with itself.
    kit::Value normal = s->look[0];
    Package p;
    WriteFile(p.folder / "skin.info", "cfgwnd_button\n{\n look0 \"#FF0000\"\n");   // does not parse
    WriteFile(p.dir.path / "broken" / "skin.info", "#include \"/etc/passwd\"\n");  // directives refused
    WriteFile(p.dir.path / "empty.zip", "not a zip");
    // Four ways to fail: nothing at the path, a block left open, a directive in the text, and a
    // zip that is no archive, again named without its ending. The control must keep both its
    // record and its first look after each.
    for (std::string path : {(p.dir.path / "absent").string(), p.folder.string(), (p.dir.path / "broken").string(),
                             (p.dir.path / "empty").string()}) {
        SCOPED_TRACE(path);
        skin::LoadSkin(path);
        EXPECT_EQ(&b.GetStyle(), s);
        EXPECT_TRUE(b.GetStyle().look[0] == normal);
        EXPECT_TRUE(L().HasKey("window_app.closebox.look0"));
    }
}

TEST_F(SkinLoading, DamagedPicturesOfAPackageFallBackToTheBuiltInOnes) {
    Package p;
    WriteFile(p.folder / "skin.info", "cfgwnd_button\n{\n    look0 \"@broken.png\"\n}\n");
    WriteFile(p.folder / "broken.png", "\x89PNG but not really");
    // skin.info never mentions this file; it matters because a package picture takes the place of
    // a built-in one of the same name. As it does not decode, the lookup below must still give a
    // picture that is not empty.
    WriteFile(p.folder / "confwnd_button2.png", "garbage");   // shadows a built-in name, does not decode
    skin::LoadSkin(p.folder.string());
    const kit::Button::Style* s = L().Find<kit::Button::Style>("cfgwnd_button");
    ASSERT_TRUE(s);
    const kit::Image* normal = L().Find<kit::Image>("@confwnd_button1.png");
    const kit::Image* hot = L().Find<kit::Image>("@confwnd_button2.png");
    ASSERT_TRUE(normal && hot);
    EXPECT_FALSE(hot->IsEmpty());
    EXPECT_TRUE(s->look[0].Is<kit::Image>() && s->look[0].To<kit::Image>().IsSame(*normal));
}

}  // namespace
