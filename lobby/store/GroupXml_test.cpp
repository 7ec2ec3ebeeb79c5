#include "lobby/store/GroupXml.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "lobby/store/test/StoreFixture.h"

namespace lobby {
namespace {

class GroupXml : public test::StoreTest {};

TEST_F(GroupXml, SaveAndLoad) {
    EXPECT_EQ(GetGroupXmlPath(), dataHome + "/lobby/group.xml");
    std::string text;
    EXPECT_FALSE(LoadGroupXml(text));  // missing

    std::string block(10240, 'x');
    std::string withZero = std::string("<a>") + '\0' + "</a>";
    for (const std::string& content : {std::string(), block, block + block + "tail", withZero}) {
        ASSERT_TRUE(SaveGroupXml(content));
        text = "old";
        EXPECT_TRUE(LoadGroupXml(text));
        EXPECT_EQ(text, content) << content.size();  // byte for byte, a zero byte included
    }
    struct stat st {};
    ASSERT_EQ(stat(GetGroupXmlPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataHome + "/lobby"), {}), 1);
}

TEST_F(GroupXml, FailuresKeepTheOldFile) {
    ASSERT_TRUE(SaveGroupXml("<gamelist/>"));
    EXPECT_EQ(test::InChild([] {  // a full disk: the write comes up short
        test::LimitFileSize(8);
        return SaveGroupXml("<gamelist><app/></gamelist>") ? 1 : 0;
    }), 0);
    std::string text;
    ASSERT_TRUE(LoadGroupXml(text));
    EXPECT_EQ(text, "<gamelist/>");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataHome + "/lobby"), {}), 1);

    std::filesystem::remove_all(dataHome + "/lobby");
    EXPECT_FALSE(SaveGroupXml("<gamelist/>"));  // the folder is not made here
    EXPECT_FALSE(LoadGroupXml(text));
}

}  // namespace
}  // namespace lobby
