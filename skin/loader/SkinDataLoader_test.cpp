/*
 * Runs the process-wide skin loader against real folders, zips and PNG files written to a
 * temporary directory, and checks values, system colours and image lists on the same shared
 * objects. Since folder, loader, colour callback and picture source outlive a test, those that
 * change them put back what later tests could trip over. Source() and LoadSkin() are the short
 * ways to read a file and to load skin text.
 */
#include "skin/loader/SkinDataLoader.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <minizip/zip.h>
#include "kit/draw/SColor.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"
#include "kit/image/PNGEncoder.h"
#include "skin/loader/ImageLists.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::WriteText;

struct ZipEntry {
    std::string name;  // as stored (code page 936 bytes)
    std::string bytes;
    // Stored bytes appear unchanged in the archive, which lets a test find and alter them.
    bool stored = false;  // no compression
};

// A failed ASSERT leaves only this helper, not the test that called it; the same holds for
// LoadSkin.
void WriteZip(const fs::path& p, const std::vector<ZipEntry>& entries) {
    zipFile z = zipOpen64(p.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(z, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        e.stored ? 0 : Z_DEFLATED, e.stored ? 0 : Z_BEST_SPEED, 1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(z, e.bytes.data(), unsigned(e.bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
    }
    ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

void LoadSkin(const std::string& text) {
    std::istringstream in(text);
    ASSERT_TRUE(skin::GetSkinLoader()->LoadStream(in));
    // Values looked up under the previous skin text would otherwise still be served from the
    // cache.
    skin::GetSkinLoader()->ResetCaches();
}

std::string Source(const std::string& name, bool* ok = nullptr) {
    std::ostringstream out;
    bool r = skin::GetSkinLoader()->LoadSource(name, out);
    if (ok) *ok = r;
    // Failure becomes a text of its own, so one comparison checks both result and content, and
    // partly written output is dropped.
    return r ? out.str() : "<none>";
}

struct SkinLoaderTest : ::testing::Test {
    testsupport::TempDir tmp{"skinval"};
    fs::path folder = tmp.path / "myskin";
    void SetUp() override { fs::create_directory(folder); }
    // The folder is global, and the temporary one goes away with the fixture.
    void TearDown() override { skin::SetSkinFolder(""); }
};

TEST(SkinFolder, OneTrailingSeparatorIsRemoved) {
    struct Case {
        const char* in;
        const char* folder;
    } cases[] = {{"a/", "a"}, {"a//", "a/"}, {"a", "a"}, {"", ""}, {"a\\", "a"}};
    for (const Case& c : cases) {
        skin::SetSkinFolder(c.in);
        EXPECT_EQ(skin::GetSkinFolder(), c.folder) << c.in;
    }
    skin::SetSkinFolder("/x/skin/");
    EXPECT_EQ(skin::SkinFilePath("a.png"), "/x/skin/a.png");
    skin::SetSkinFolder("");
}

TEST_F(SkinLoaderTest, FilesFromTheFolderExactlyAndOnlyInsideIt) {
    std::string big(10000, '\0');
    // As 7 is odd, the bytes run through all 256 values, zero and line ends included, so a
    // text-mode read or a stop at zero would show. The 10000 bytes also take LoadSource three
    // rounds: 4096, 4096 and 1808.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
    WriteText(folder / "big.png", big);
    // This file does exist one level up, so the refusal of "../outside.png" comes from the name
    // check and not from a missing file.
    WriteText(tmp.path / "outside.png", "secret");
    fs::create_directory(folder / "dir.png");

    skin::SetSkinFolder("");
    EXPECT_EQ(Source("big.png"), "<none>");  // the built-in skin reads no files at all
    skin::SetSkinFolder(folder.string() + "/");
    EXPECT_EQ(Source("big.png"), big);
    for (const char* hostile : {"../outside.png", "/etc/passwd", "sub/x.png", "..", "", "a\\b"})
        EXPECT_EQ(Source(hostile), "<none>") << hostile;
    EXPECT_EQ(Source("dir.png"), "<none>");  // a folder is no file, and there is no zip
}

TEST_F(SkinLoaderTest, ZipBesideTheFolder) {
    const std::string gbkName = "\xC6\xA4\xB7\xF4.png";  // "皮肤.png" in code page 936
    // One byte over the limit. The repeated letter compresses to very little, so the refusal has
    // to rest on the unpacked size.
    std::string huge(skin::kMaxSkinEntryBytes + 1, 'z');
    WriteZip(tmp.path / "myskin.zip", {
                                          {"a.png", "from zip"},
                                          {gbkName, "chinese"},
                                          {"Case.PNG", "case"},
                                          {"/abs.png", "abs"},
                                          {"../up.png", "up"},
                                          {"huge.png", huge},
                                          {"crc.png", "stored content", true},
                                      });
    WriteText(folder / "a.png", "from folder");
    skin::SetSkinFolder(folder.string());

    EXPECT_EQ(Source("a.png"), "from folder");  // the folder comes first
    EXPECT_EQ(Source("皮肤.png"), "chinese");
    // The entry is stored as "Case.PNG", so the zip lookup ignores case.
    EXPECT_EQ(Source("case.png"), "case");
    EXPECT_EQ(Source("huge.png"), "<none>");
    // Entries named like paths are never reached: such names are refused before the zip.
    EXPECT_EQ(Source("../up.png"), "<none>");
    EXPECT_EQ(Source("/abs.png"), "<none>");
    EXPECT_EQ(Source("missing.png"), "<none>");

    // A damaged entry fails its checksum and is not served.
    EXPECT_EQ(Source("crc.png"), "stored content");
    std::string zip;
    {
        std::ifstream in(tmp.path / "myskin.zip", std::ios::binary);
        zip.assign(std::istreambuf_iterator<char>(in), {});
    }
    size_t at = zip.find("stored content");
    ASSERT_NE(at, std::string::npos);
    // One letter changes and the length stays, so the archive's offsets still hold and only the
    // checksum disagrees.
    zip[at] = 'S';
    WriteText(tmp.path / "myskin.zip", zip);
    EXPECT_EQ(Source("crc.png"), "<none>");
}

// A PNG header declaring w×h, with no pixels behind it.
std::string DeclaredPng(std::uint32_t w, std::uint32_t h) {
    std::string png = kit::PNGEncoder().SaveString(kit::CreateImage(kit::Size(1, 1), kit::Black()));
    for (int i = 0; i < 4; ++i) {
        // A PNG starts with an 8-byte signature, then 4 bytes of length and 4 of chunk type, which
        // puts the width at 16 and the height at 20, both with the high byte first.
        png[16 + i] = char(w >> (24 - 8 * i));
        png[20 + i] = char(h >> (24 - 8 * i));
    }
    // Signature, length, type, 13 bytes of header data and the checksum make 8 + 4 + 4 + 13 + 4 =
    // 33 bytes.
    return png.substr(0, 33);
}

TEST_F(SkinLoaderTest, PicturesOfAPackageStayWithinItsPixelBudget) {
    // 16 Mi / 4 / 4096 = 1024, so each picture is 4096 by 1024 and four of them fill the budget
    // exactly.
    const kit::Size quarter(4096, int(skin::kSkinPixelBudget / 4 / 4096));
    const std::string fits = kit::PNGEncoder().SaveString(kit::CreateImage(quarter, kit::LtBlue()));
    for (const char* name : {"q1.png", "q2.png", "q3.png", "q4.png", "q5.png"}) WriteText(folder / name, fits);
    // 16384 by 4096 is 64 Mi pixels, four times the whole budget.
    for (int i = 0; i < 12; ++i) WriteText(folder / ("huge" + std::to_string(i) + ".png"), DeclaredPng(16384, 4096));
    skin::SetSkinFolder(folder.string());
    auto* l = skin::GetSkinLoader();
    kit::Image img;
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(l->LoadPicture("huge" + std::to_string(i) + ".png", img)) << i;
    // Refused pictures must not use up budget, or the four that follow would not fit.
    EXPECT_EQ(l->PackagePixels(), 0);
    for (const char* name : {"q1.png", "q2.png", "q3.png", "q4.png"}) {
        ASSERT_TRUE(l->LoadPicture(name, img)) << name;
        EXPECT_EQ(img.GetSize(), quarter);
    }
    EXPECT_FALSE(l->LoadPicture("q5.png", img)) << "beyond the budget";
    EXPECT_TRUE(l->LoadPicture("q1.png", img)) << "decoded again, counted once";
    EXPECT_EQ(l->PackagePixels(), skin::kSkinPixelBudget);

    // Another package starts with the whole budget.
    fs::create_directory(tmp.path / "other");
    // The same picture that was just refused as the fifth now has to load, which shows that the
    // count restarted.
    WriteText(tmp.path / "other" / "q5.png", fits);
    skin::SetSkinFolder((tmp.path / "other").string());
    EXPECT_TRUE(l->LoadPicture("q5.png", img));
}

TEST(Utf8ToGbk, ConvertsAndMarksWhatItLacks) {
    std::string out;
    EXPECT_TRUE(skin::Utf8ToGbk("a皮b", out));
    // The literal is split because "b" is a hex digit and would be read as part of the escape
    // before it.
    EXPECT_EQ(out, "a\xC6\xA4" "b");
    EXPECT_TRUE(skin::Utf8ToGbk("x\xF0\x9F\x98\x80y", out));  // an emoji has no GBK form
    EXPECT_EQ(out, "x?y");
    // A byte that is not valid UTF-8 costs one '?' and leaves the next character intact.
    EXPECT_TRUE(skin::Utf8ToGbk("\xFFz", out));
    EXPECT_EQ(out, "?z");
}

TEST(SkinValues, ResetKeepsRegisteredPictures) {
    skin::SetSkinFolder("");
    LoadSkin("k \"[1,2]\"\n");
    auto* l = skin::GetSkinLoader();
    kit::ImageBuffer b{3, 3};
    // Writing through the returned reference registers the picture by hand; no file or built-in
    // picture is needed for it.
    l->GetImage("@reg.png") = kit::Image(b);
    ASSERT_NE(l->Find<kit::Size>("k"), nullptr);
    skin::ResetLoadedValues();
    EXPECT_EQ(l->GetData<kit::Image>().at("@reg.png").state, 1);
    // An ordinary value goes back to state 0, while the "@" picture above keeps state 1.
    EXPECT_EQ(l->GetData<kit::Size>().at("k").state, 0);
    ASSERT_NE(l->FindImage("@reg.png"), nullptr);
    EXPECT_EQ(l->FindImage("@reg.png")->GetSize(), kit::Size(3, 3));
}

TEST(SkinValues, SystemColorsFollowTheSkin) {
    struct Case {
        const char* skin;
        kit::Color face, menu, mark;
    } cases[] = {
        {"ColorMenu \"#ffffff\"\nColorMark \"#3B5888\"\n", kit::Color(1, 1, 1), kit::Color(255, 255, 255),
         kit::Color(0x3B, 0x58, 0x88)},
        {"ColorFace \"#102030\"\nColorMark nocolour\n", kit::Color(0x10, 0x20, 0x30), kit::Color(2, 2, 2),
         kit::Color(3, 3, 3)},
    };
    int fired = 0;
    skin::WhenSysColors() << [&] { ++fired; };
    for (const Case& c : cases) {
        kit::SColorFace_Write(kit::Color(1, 1, 1));
        kit::SColorMenu_Write(kit::Color(2, 2, 2));
        kit::SColorMark_Write(kit::Color(3, 3, 3));
        LoadSkin(c.skin);
        // Counting starts after the skin is loaded, so the single call expected comes from
        // ApplySystemColors.
        fired = 0;
        skin::ApplySystemColors();
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(kit::SColorFace(), c.face) << c.skin;
        EXPECT_EQ(kit::SColorMenu(), c.menu) << c.skin;
        EXPECT_EQ(kit::SColorMark(), c.mark) << c.skin;
    }
    // The callback refers to the local counter, so it has to leave the global chain before the
    // test returns.
    skin::WhenSysColors().Clear();
    kit::ResetSColors();
}

TEST(ImageLists, NamesOrderAndRegistration) {
    EXPECT_EQ(skin::SkinDefault::Iml().GetCount(), 334);
    EXPECT_EQ(skin::SkinDefault::Iml().GetId(0), "account_info");
    EXPECT_EQ(skin::SkinDefault::Iml().GetId(333), "wrestore3");
    EXPECT_LT(skin::SkinDefault::Iml().Find("sb_up3"), skin::SkinDefault::Iml().Find("sb1"));
    EXPECT_EQ(skin::AppImgs::Iml().GetCount(), 37);
    EXPECT_EQ(skin::AppImgs::Iml().GetId(28), "tlgame_icon");
    EXPECT_EQ(skin::AppImgs::Iml().GetId(29), "tllogo");
    EXPECT_EQ(skin::AccountRes::Iml().GetCount(), 14);
    EXPECT_EQ(skin::RoundRectImgs::Iml().GetId(1), "r50");

    skin::SetPictureSource([](const char* list, int i) {
        // The size gives away which picture was asked for: the width is the index plus one, and
        // the height is 2 for AppImgs alone. "warn" at index 19 is thus 20 by 2, and
        // navigateprogress() at 33 is 34 by 2.
        kit::ImageBuffer b{i + 1, std::string(list) == "AppImgs" ? 2 : 1};
        return kit::Image(b);
    });
    skin::RegisterImageLists();
    EXPECT_EQ(kit::FindIml("SkinDefault"), &skin::SkinDefault::Iml());
    EXPECT_EQ(kit::GetImlImage("AppImgs:warn").GetSize(), kit::Size(20, 2));
    EXPECT_EQ(skin::AppImgs::navigateprogress().GetSize(), kit::Size(34, 2));
    skin::SetPictureSource(nullptr);
}

}  // namespace
