/*
 * Checks the built-in table twice: first its raw bytes, read by a small parser of the test's own,
 * then the dictionary built from it. The parser's groups serve both tests, so the dictionary is
 * compared with what the bytes say and not with its own reading of them. The format test compares
 * keys by position, so a syllable added to or taken from the table needs the same change in the
 * list here and in the group count.
 */
#include "lobby/search/PinyinTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "lobby/search/PinyinDict.h"

namespace lobby {
namespace {

// The literals join into one text, so each row but the last ends with a blank; without it ce and
// cen would become the single word cecen and every later key would be compared with the wrong
// group.
const char kSyllables[] =
    "a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can cang cao ce "
    "cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chuai chuan chuang chui chun chuo ci "
    "cong cou cu cuan cui cun cuo da dai dan dang dao de dei den deng di dia dian diao die ding diu dong dou "
    "du duan dui dun duo e ei en eng er fa fan fang fei fen feng fo fou fu ga gai gan gang gao ge gei gen geng "
    "gong gou gu gua guai guan guang gui gun guo ha hai han hang hao he hei hen heng hong hou hu hua huai huan "
    "huang hui hun huo ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao ke "
    "kei ken keng kong kou ku kua kuai kuan kuang kui kun kuo la lai lan lang lao le lei leng li lia lian "
    "liang liao lie lin ling liu lo long lou lu luan lue lun luo lv m ma mai man mang mao me mei men meng mi "
    "mian miao mie min ming miu mo mou mu n na nai nan nang nao ne nei nen neng ni nian niang niao nie nin "
    "ning niu nong nou nu nuan nue nuo nv o ou pa pai pan pang pao pei pen peng pi pian piao pie pin ping po "
    "pou pu qi qia qian qiang qiao qie qin qing qiong qiu qu quan que qun ran rang rao re ren reng ri rong rou "
    "ru ruan rui run ruo sa sai san sang sao se sen seng sha shai shan shang shao she shei shen sheng shi shou "
    "shu shua shuai shuan shuang shui shun shuo si song sou su suan sui sun suo ta tai tan tang tao te teng ti "
    "tian tiao tie ting tong tou tu tuan tui tun tuo wa wai wan wang wei wen weng wo wu xi xia xian xiang xiao "
    "xie xin xing xiong xiu xu xuan xue xun ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun za zai "
    "zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai "
    "zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui zun zuo";

struct Group {
    std::string key;
    std::string chars;
};

// Reads the table by its byte format alone.
std::vector<Group> ReadGroups(std::string_view table) {
    std::vector<Group> groups;
    size_t at = 0;
    // A NUL where a key would start is the one that closes the table.
    while (at < table.size() && table[at] != '\0') {
        size_t keyEnd = table.find('\0', at);
        size_t charsEnd = table.find('\0', keyEnd + 1);
        // Checking after both searches is enough: when the first finds nothing, npos + 1 wraps to
        // 0 and the second just searches from the start.
        if (keyEnd == std::string_view::npos || charsEnd == std::string_view::npos) break;
        groups.push_back({std::string(table.substr(at, keyEnd - at)), std::string(table.substr(keyEnd + 1, charsEnd - keyEnd - 1))});
        at = charsEnd + 1;
    }
    // For a table of the one group a with 阿, the group takes bytes 0 to 5, so the loop stops at 6
    // and the size must be 7. EXPECT, because ASSERT cannot return from a function that has a
    // result.
    EXPECT_EQ(at + 1, table.size()) << "one NUL ends the table";
    return groups;
}

TEST(PinyinTable, ByteFormatKeysAndDigitGroups) {
    std::string_view table = PinyinTable();
    // The literal is split because a hex escape takes in every hex digit that follows, so the 0
    // would become part of the last byte.
    ASSERT_TRUE(table.starts_with("\xEF\xBB\xBF" "0"));
    ASSERT_EQ(table.back(), '\0');
    std::vector<Group> groups = ReadGroups(table);
    ASSERT_EQ(groups.size(), 420u);

    // Numbers from 10 up stand under their last digit: ⑩ and ⒇ under 0, ⑾ under 1. The comparison
    // is by bytes, so the order within a group counts too.
    const char* digits[] = {"０⒑⒛⑽⒇⑩㈩Ⅹ", "１⒈⒒⑴⑾①㈠Ⅰ", "２⒉⒓⑵⑿②㈡Ⅱ", "３⒊⒔⑶⒀③㈢Ⅲ", "４⒋⒕⑷⒁④㈣Ⅳ",
                            "５⒌⒖⑸⒂⑤㈤Ⅴ", "６⒍⒗⑹⒃⑥㈥Ⅵ", "７⒎⒘⑺⒄⑦㈦Ⅶ", "８⒏⒙⑻⒅⑧㈧Ⅷ", "９⒐⒚⑼⒆⑨㈨Ⅸ"};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(groups[size_t(d)].key, (d == 0 ? "\xEF\xBB\xBF" : "") + std::to_string(d));
        EXPECT_EQ(groups[size_t(d)].chars, digits[d]) << d;
    }
    std::istringstream words(kSyllables);
    std::string word;
    // Declared outside the loop so that its end value can be checked: 10 digit groups and 410
    // words make 420, and a list that ends early shows there.
    size_t i = 10;
    for (; words >> word; ++i) {
        ASSERT_LT(i, groups.size());
        EXPECT_EQ(groups[i].key, word);
        EXPECT_FALSE(groups[i].chars.empty()) << word;
    }
    EXPECT_EQ(i, 420u);

    for (const Group& g : groups) {
        // Fatal, because the loop below reads three bytes at a time and would run past the end of
        // a group with a broken length.
        ASSERT_EQ(g.chars.size() % 3, 0u) << g.key;
        for (size_t c = 0; c < g.chars.size(); c += 3) {
            auto lead = static_cast<unsigned char>(g.chars[c]);
            // Accepts the lead bytes 0xE0 to 0xEF, those of 3-byte sequences, the only ones the
            // dictionary keeps slots for.
            EXPECT_EQ(lead & 0xF0, 0xE0) << g.key;
            EXPECT_EQ(static_cast<unsigned char>(g.chars[c + 1]) & 0xC0, 0x80) << g.key;
            EXPECT_EQ(static_cast<unsigned char>(g.chars[c + 2]) & 0xC0, 0x80) << g.key;
        }
    }
}

TEST(PinyinTable, DictionaryHoldsEveryReading) {
    const PinyinDict& dict = PinyinDict::Instance();
    auto readings = [&](std::string_view c) {
        std::vector<std::string> out;
        PinyinDict::Readings found = dict.Find(c);
        for (size_t r = 0; r < found.size(); ++r) out.emplace_back(dict.Key(found[r]));
        // Readings come in table order, but std::includes needs both of its ranges sorted; the key
        // lists passed to holds must therefore be alphabetical as well.
        std::sort(out.begin(), out.end());
        return out;
    };
    auto holds = [&](std::string_view c, std::vector<std::string> keys) {
        std::vector<std::string> all = readings(c);
        return std::includes(all.begin(), all.end(), keys.begin(), keys.end());
    };
    EXPECT_TRUE(holds("行", {"hang", "heng", "xing"}));
    EXPECT_TRUE(holds("长", {"chang", "zhang"}));
    EXPECT_TRUE(holds("乐", {"le", "yue"}));
    EXPECT_TRUE(holds("重", {"chong", "zhong"}));
    EXPECT_TRUE(holds("绿", {"lv"}));  // u-umlaut as v
    EXPECT_EQ(readings("①"), std::vector<std::string>{"1"});
    // None of these is a whole 3-byte character: one ASCII byte, a sequence cut after two bytes,
    // and a 2-byte letter.
    EXPECT_TRUE(readings("a").empty());
    EXPECT_TRUE(readings("\xE4\xB8").empty());
    EXPECT_TRUE(readings("é").empty());

    // Every character of every group is found under that group's key.
    for (const Group& g : ReadGroups(PinyinTable()))
        for (size_t c = 0; c < g.chars.size(); c += 3) {
            std::string_view key = g.key;
            if (key.starts_with("\xEF\xBB\xBF")) key.remove_prefix(3);  // the mark is no part of the key
            PinyinDict::Readings found = dict.Find(std::string_view(g.chars).substr(c, 3));
            // A character may stand in several groups, as 行 does under hang, heng and xing, so the
            // key may turn up at any place among its readings.
            bool listed = false;
            for (size_t r = 0; r < found.size(); ++r) listed |= dict.Key(found[r]) == key;
            EXPECT_TRUE(listed) << key;
            // MayStartWith takes a-z only; for a digit key the shift count would be negative.
            if (key.front() >= 'a') {
                EXPECT_TRUE(found.MayStartWith(key.front())) << key;
            }
        }
}

}  // namespace
}  // namespace lobby
