#include "base/config/SettingKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/config/Config.h"

namespace {

using qvbase::Config;

TEST(SettingKeys, EachKeyIsDeclaredOnceWithASection) {
    std::set<std::string> keys;
    for (const qvbase::SettingInfo& info : qvbase::kAllSettings) {
        const std::string key = info.key;
        EXPECT_TRUE(keys.insert(key).second) << key << " is declared twice";
        const size_t dot = key.find('.');
        EXPECT_TRUE(dot != std::string::npos && dot > 0 && dot + 1 < key.size()) << key;
        EXPECT_EQ(Config::IsRunTimeKey(key), key.rfind("run.", 0) == 0) << key;
    }
}

TEST(SettingKeys, SeedDefaultsWritesWhatDoesNotReadAndKeepsTheRest) {
    Config config;
    config.Set(qvbase::kBossKey.key, "not a number");
    config.Set(qvbase::kSoundOff.key, true);
    config.Set(qvbase::kBossKeyEnabled.key, "");
    config.SeedDefaults();

    const std::map<std::string, std::string> expected = {
        {"main.boss-key", "589911"},      // unreadable: replaced
        {"main.soundoff", "1"},           // the user's choice stays
        {"main.boss-key-enabled", ""},    // present: stays, even empty
        {"main.enabled_bosskey", "1"},
        {"main.timeremindon", "1"},
    };
    EXPECT_EQ(config.Values(), expected);

    Config fresh;
    fresh.SeedDefaults();
    for (const qvbase::SettingInfo& info : qvbase::kAllSettings)
        EXPECT_EQ(fresh.Has(info.key), info.seed == qvbase::Seed::kWhenUnreadable) << info.key;
}

TEST(SettingKeys, TypedReadFallsBackAndWriteRoundTrips) {
    constexpr qvbase::Setting<bool> kFlag{"main.flag", true};
    constexpr qvbase::Setting<int> kCount{"main.count", 7};
    constexpr qvbase::Setting<std::string> kHost{"main.host", "http://h.site.test/"};
    Config config;
    EXPECT_TRUE(config.Read(kFlag));
    EXPECT_EQ(config.Read(kCount), 7);
    EXPECT_EQ(config.Read(kHost), "http://h.site.test/");

    config.Set(kCount.key, "12x");
    EXPECT_EQ(config.Read(kCount), 7) << "a value that is no number reads as the default";
    config.Set(kHost.key, "");
    EXPECT_EQ(config.Read(kHost), "http://h.site.test/") << "an empty text reads as the default";

    EXPECT_TRUE(config.Write(kFlag, false));
    EXPECT_TRUE(config.Write(kCount, -3));
    EXPECT_TRUE(config.Write(kHost, "http://other.site.test/"));
    EXPECT_FALSE(config.Read(kFlag));
    EXPECT_EQ(config.Read(kCount), -3);
    EXPECT_EQ(config.Read(kHost), "http://other.site.test/");
    EXPECT_EQ(config.GetString(kFlag.key), "0");
    EXPECT_TRUE(config.IsDirty());
}

}  // namespace
