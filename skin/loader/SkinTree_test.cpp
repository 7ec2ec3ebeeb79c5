// A skin in the manner of the built-in one, read through the typed stores by dotted path.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <minizip/zip.h>
#include "kit/draw/ChPaint.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/PNGEncoder.h"
#include "skin/loader/SkinDataLoader.h"
#include "skin/values/ValueTypes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Logc = kit::Ctrl::Logc;
using LogPos = kit::Ctrl::LogPos;

constexpr const char* kSkin = R"(
Button { look0 "@btn1.png[3,3]" textcolor0 "#000000" }
NcCtrlBase
{
    has_nc false
    bg "@loginwindow.png[5,60][15,80]"
    logo_pos "[-100,-100]"
    title_color "#000000"
    borders "[4,4,4,4]"
    font { height 30 Bold true }
}
NcWindow @NcCtrlBase
{
    closebox @Button
    { posx "right[0,40]" look0 "@wclose1.png" look1 "@wclose1.png" }
}
main_head_menu { can_drag false can_drag true }
window_app @NcWindow
{
    bg "@window_app.png[100,105][444,270]"
    logo_pos [0, 0]
    closebox @Button
    { posx "right[0,40]" posy "top[0,29]" }
}
search_window @NcWindow
{
    closebox @Button
    { posx "right[5,40]" }
}
app_bg "@appbg.png[115,36][126,94]"
)";

kit::Image Picture(int cx, int cy) {
    kit::ImageBuffer b{cx, cy};
    b.Fill(kit::RGBA{10, 20, 30, 255});
    return kit::Image(b);
}

struct SkinTreeTest : ::testing::Test {
    skin::SkinDataLoader& l = *skin::GetSkinLoader();
    void SetUp() override {
        skin::SetSkinFolder("");
        std::istringstream in(kSkin);
        ASSERT_TRUE(l.LoadStream(in));
        l.ResetCaches();
        for (const char* name : {"@btn1.png", "@wclose1.png", "@window_app.png", "@appbg.png"})
            l.GetImage(name) = Picture(500, 300);
    }
};

TEST_F(SkinTreeTest, ReferencesAsTheBuiltInSkinUsesThem) {
    // A position written with a blank ("[0, 0]") does not parse and is taken through
    // window_app = @NcWindow = @NcCtrlBase.
    const LogPos* logo = l.Find<LogPos>("window_app.logo_pos");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(*logo, LogPos(Logc(1, -100, 0), Logc(1, -100, 0)));

    // search_window.closebox.look1: missing there and under Button, found under NcWindow.
    const kit::Image* look1 = l.FindImage("search_window.closebox.look1");
    ASSERT_NE(look1, nullptr);
    EXPECT_EQ(*look1, l.GetImage("@wclose1.png"));
    // look0 is given by both; the nearer reference (closebox = @Button) is applied later and wins.
    kit::Image btn;
    ASSERT_TRUE(l.TryGet<kit::Image>("search_window.closebox.look0", btn));
    EXPECT_EQ(btn.GetHotSpot(), kit::Point(3, 3));

    const Logc* posx = l.Find<Logc>("search_window.closebox.posx");
    ASSERT_NE(posx, nullptr);
    EXPECT_EQ(*posx, Logc(2, 5, 40));
    EXPECT_EQ(*l.Find<Logc>("window_app.closebox.posy"), Logc(1, 0, 29));

    EXPECT_FALSE(l.GetBool("main_head_menu.can_drag"));  // the first of two wins
    EXPECT_FALSE(l.GetBool("window_app.has_nc"));
    EXPECT_EQ(*l.Find<kit::Rect>("window_app.borders"), kit::Rect(4, 4, 4, 4));

    // Fonts: the lower-case height is not read; the block makes the standard font bold.
    const kit::Font* font = l.Find<kit::Font>("window_app.font");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(*font, kit::Font(qvbase::DataLoader::DefaultValue<kit::Font>()).Bold());

    // Pictures with nine-part spots; an unregistered picture with spots is no look.
    const kit::Value* bg = l.Find<kit::Value>("window_app.bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->To<kit::Image>().GetHotSpot(), kit::Point(100, 105));
    EXPECT_EQ(bg->To<kit::Image>().Get2ndSpot(), kit::Point(444, 270));
    EXPECT_EQ(l.Find<kit::Value>("NcCtrlBase.bg"), nullptr);
    EXPECT_EQ(l.FindImage("app_bg")->Get2ndSpot(), kit::Point(126, 94));
}

TEST_F(SkinTreeTest, ResetReloadsInPlaceAndKeepsRegisteredPictures) {
    const kit::Color* title = l.FindColor("window_app.title_color");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(*title, kit::Color(0, 0, 0));
    std::istringstream next(R"(NcCtrlBase { title_color "#FF0000" }
window_app @NcCtrlBase
)");
    ASSERT_TRUE(l.LoadStream(next));
    skin::ResetLoadedValues();
    EXPECT_EQ(l.FindColor("window_app.title_color"), title);
    EXPECT_EQ(*title, kit::Color(255, 0, 0));
    EXPECT_EQ(l.FindImage("@btn1.png")->GetSize(), kit::Size(500, 300));
}

constexpr const char* kPackage = R"(
panel { bg "face.png[2,2]" color "#123456" }
)";

void CheckPackage() {
    auto& l = *skin::GetSkinLoader();
    l.ResetCaches();
    const kit::Value* bg = l.Find<kit::Value>("panel.bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->To<kit::Image>().GetSize(), kit::Size(6, 5));
    EXPECT_EQ(bg->To<kit::Image>().GetHotSpot(), kit::Point(2, 2));
    EXPECT_EQ(*l.FindColor("panel.color"), kit::Color(0x12, 0x34, 0x56));
}

TEST(SkinPackage, LoadsFromAFolderOrItsZip) {
    testsupport::TempDir tmp("skintree");
    const fs::path folder = tmp.path / "pack";
    fs::create_directory(folder);
    const std::string png = kit::PNGEncoder().SaveString(Picture(6, 5));
    std::ofstream(folder / "skin.info", std::ios::binary) << kPackage;
    std::ofstream(folder / "face.png", std::ios::binary) << png;

    auto& l = *skin::GetSkinLoader();
    skin::SetSkinFolder(folder.string());
    ASSERT_TRUE(l.LoadFile(skin::SkinFilePath("skin.info")));
    CheckPackage();

    fs::remove_all(folder);
    zipFile z = zipOpen64((tmp.path / "pack.zip").c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    for (auto [name, bytes] : {std::pair<std::string, std::string>{"skin.info", kPackage}, {"face.png", png}}) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(z, bytes.data(), unsigned(bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
    }
    ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
    std::istringstream none;
    ASSERT_TRUE(l.LoadStream(none));
    std::ostringstream text;
    ASSERT_TRUE(skin::ReadFromSkinZip("skin.info", text));
    std::istringstream in(text.str());
    ASSERT_TRUE(l.LoadStream(in));
    CheckPackage();
    skin::SetSkinFolder("");
}

}  // namespace
