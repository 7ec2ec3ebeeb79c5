/*
 * Exercises Config against real files in a temporary directory. The fixture supplies the settings
 * path and swaps the retry pause for a recorder, so a failed save costs no waiting and its retries
 * can be counted. Round-trip tests fill one object through Set, save it, and load the file into a
 * second object, so what is compared came from disk and not from memory. Tests of several programs
 * either keep several objects over one path or fork child processes that report through their exit
 * codes. The retry pause and the log file are process-wide, so the fixture puts both back after a
 * test.
 */
#include "base/config/Config.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "base/config/SettingKeys.h"
#include "base/util/InfoShape.h"
#include "sys/log/Logging.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Map = std::map<std::string, std::string>;

namespace {

using testsupport::ReadText;
using testsupport::WriteText;

// Slot object that copies what SignalChanged emits; the signal passes references, so the strings
// have to be copied to outlive the call. Tests declare it after the Config, so it is destroyed
// first, while the signal still exists.
struct Recorder : sigslot::has_slots<> {
    std::vector<std::pair<std::string, std::string>> changes;
    void OnChanged(const std::string& key, const std::string& value) { changes.emplace_back(key, value); }
};

// Gives a test its own directory, a settings path inside it that does not exist yet, and a record
// of the waits Save asked for.
class ConfigTest : public ::testing::Test {
protected:
    // The path is left without a file, so a test that loads before writing sees the missing-file
    // case. The pause installed here captures the fixture, and therefore must not outlive it.
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        path = (dir / "lobby.conf").string();
        qvbase::Config::SetRetryPause([this](std::chrono::milliseconds ms) { pauses.push_back(ms.count()); });
    }
    // The pause is held in a static inside Config.cpp, so the lambda that points at this fixture
    // is replaced before the fixture goes away. Closing the log here also covers a test that a
    // failed ASSERT ended while the log was open.
    void TearDown() override {
        qvbase::Config::SetRetryPause([](std::chrono::milliseconds) {});
        sys::CloseLogFile();
    }
    testsupport::TempDir tmp{"configtest"};
    // Initialised from tmp, so it has to be declared after it: members are initialised in
    // declaration order.
    fs::path dir = tmp.path;
    std::string path;
    // Milliseconds of each wait between the two attempts of a Save. One entry means the first
    // attempt failed; an empty list means that no save needed its retry.
    std::vector<long long> pauses;
};

TEST_F(ConfigTest, LoadFlattensSectionsBelowTheTopLevel) {
    struct Case {
        const char* name;
        std::string content;
        bool result;
        Map keys;
    };
    // Used with and without a byte-order mark; both cases expect the same two keys, since Load
    // removes the mark before it parses.
    const std::string mainTwo = "main\n{\n    a 1\n    b \"two words\"\n}\n";
    // A section is a key too: Flatten stores a node's own text before it descends, so "s { x 5 }"
    // under main gives "main.s" with empty text and "main.s.x" with 5. Top-level entries have no
    // parent to form a dotted key and are dropped, so a file of only those parses but Load still
    // returns false. With two main sections, emplace keeps the first "main.a", 1, and still adds
    // "main.b" from the second.
    const Case cases[] = {
        {"two entries", mainTwo, true, {{"main.a", "1"}, {"main.b", "two words"}}},
        {"utf-8 byte-order mark", "\xEF\xBB\xBF" + mainTwo, true, {{"main.a", "1"}, {"main.b", "two words"}}},
        {"nested section", "main\n{\n    s\n    {\n        x 5\n    }\n    c 3\n}\n", true,
         {{"main.s", ""}, {"main.s.x", "5"}, {"main.c", "3"}}},
        {"top-level values only", "a 1\nb 2\n", false, {}},
        {"first occurrence wins", "main\n{\n    a 1\n}\nmain\n{\n    a 2\n    b 3\n}\n", true,
         {{"main.a", "1"}, {"main.b", "3"}}},
        {"empty file", "", false, {}},
        {"unclosed section", "main\n{\n    a 1\n", false, {}},
        {"stray brace", "main\n{\n    a 1\n}\n}\n", false, {}},
        {"unterminated quote", "main\n{\n    a \"x\n}\n", false, {}},
        {"binary", std::string("main\n{\n    a 1\x00\x01\x02 b\n}\n", 20), false, {}},
    };
    qvbase::Config config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.Set("main.stale", "x");  // Load drops whatever was there, and the dirty flag
        WriteText(path, c.content);
        EXPECT_EQ(config.Load(path), c.result);
        EXPECT_EQ(config.Values(), c.keys);
        EXPECT_FALSE(config.IsDirty());
    }
}

TEST_F(ConfigTest, UnreadableFileIsKeptAsBadCopyAndMissingFileFails) {
    qvbase::Config config;
    EXPECT_FALSE(config.Load(path));  // missing
    // Load returns as soon as the read fails, before the step that keeps a copy, so a missing file
    // leaves no ".bad" behind.
    EXPECT_FALSE(fs::exists(path + ".bad"));
    // The section is never closed, which makes the INFO parser throw; Load turns that into a false
    // result and a kept copy.
    const std::string broken = "main\n{\n    boss-key 589911\n";
    WriteText(path, broken);
    EXPECT_FALSE(config.Load(path));
    EXPECT_TRUE(config.Values().empty());
    EXPECT_EQ(ReadText(path + ".bad"), broken);
    // The copy holds the user's settings, so it must be readable and writable by the owner alone:
    // mode 0600, with the mask keeping just the permission bits for the comparison.
    EXPECT_EQ(fs::status(path + ".bad").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ConfigTest, SetAnnouncesPersistentKeysOnly) {
    struct Case {
        const char* key;
        bool persistent;
    };
    // The test for run-time keys is a substring search for "run." anywhere in the key.
    // "main.rerun.x" therefore counts as run-time because of the end of "rerun.", while "main.run"
    // is persistent because no dot follows it.
    const Case cases[] = {{"main.boss-key", true}, {"run.app", false}, {"main.rerun.x", false},
                          {"main.run", true}, {"nodot", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new object for each key, because Set never clears the dirty flag and one persistent
        // key would hide the result for the next.
        qvbase::Config config;
        Recorder r;
        config.SignalChanged.connect(&r, &Recorder::OnChanged);
        EXPECT_TRUE(config.Set(c.key, "v"));
        EXPECT_TRUE(config.Set(c.key, std::string("v")));  // unchanged value: announced again
        EXPECT_EQ(config.GetString(c.key), "v");
        EXPECT_EQ(config.IsDirty(), c.persistent);
        // Two calls to Set give two signals for a persistent key, although the second stores the
        // same text: Set does not compare with the old value.
        EXPECT_EQ(r.changes.size(), c.persistent ? 2u : 0u);
    }
}

TEST_F(ConfigTest, SetConvertsValuesToText) {
    qvbase::Config config;
    Recorder r;
    config.SignalChanged.connect(&r, &Recorder::OnChanged);
    EXPECT_TRUE(config.Set("main.i", -42));
    EXPECT_TRUE(config.Set("main.t", true));
    EXPECT_TRUE(config.Set("main.f", false));
    // Takes the const char* overload. Without it the literal would convert to bool in preference
    // to std::string, and the table would hold "1" in place of "text".
    EXPECT_TRUE(config.Set("main.lit", "text"));
    const char* nothing = nullptr;
    EXPECT_FALSE(config.Set("main.null", nothing));
    EXPECT_FALSE(config.Has("main.null"));
    EXPECT_EQ(config.Values(), (Map{{"main.i", "-42"}, {"main.t", "1"}, {"main.f", "0"}, {"main.lit", "text"}}));
    // Five calls but four signals: the null pointer is turned away before the table is touched, so
    // it neither creates a key nor announces one.
    EXPECT_EQ(r.changes.size(), 4u);
    EXPECT_EQ(r.changes[0], (std::pair<std::string, std::string>{"main.i", "-42"}));
}

TEST_F(ConfigTest, GettersConvertStrictly) {
    qvbase::Config config;
    const std::pair<const char*, bool> bools[] = {{"1", true}, {"true", true}, {"TRUE", false}, {"yes", false},
                                                  {"2", false}, {"", false}, {" 1", false}};
    for (auto [text, expected] : bools) {
        config.Set("main.b", text);
        EXPECT_EQ(config.GetBool("main.b"), expected) << text;
    }
    EXPECT_FALSE(config.GetBool("main.absent"));

    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    // The limits are tried from both sides: 2147483648 fits the long long used for parsing but
    // fails the int range check, while twenty nines already fail in from_chars. "+-1" needs the
    // separate digit check, since from_chars would accept the minus left after the plus is
    // skipped. The smallest int is written as a subtraction because 2147483648 is not an int
    // literal.
    const IntCase ints[] = {{"12", true, 12}, {"-3", true, -3}, {"+4", true, 4}, {"2147483647", true, 2147483647},
                            {"-2147483648", true, -2147483647 - 1}, {"2147483648", false, 0}, {"99999999999999999999", false, 0},
                            {" 1", false, 0}, {"1 ", false, 0}, {"1a", false, 0}, {"", false, 0}, {"-", false, 0},
                            {"+-1", false, 0}, {"0x10", false, 0}};
    for (const IntCase& c : ints) {
        config.Set("main.n", c.text);
        // A value none of the cases produces, so a failed conversion that wrote to its output
        // would show.
        int out = 777;
        EXPECT_EQ(config.Get("main.n", out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 777) << c.text;
    }
    int out = 5;
    EXPECT_FALSE(config.Get("main.absent", out));
    std::string s = "keep";
    EXPECT_FALSE(config.Get("main.absent", s));
    EXPECT_EQ(s, "keep");
    int typed = 0;
    config.Set("main.n", "15");
    // Naming the type selects the template, which forwards to the plain int overload; without the
    // template argument the plain overload would be chosen directly.
    EXPECT_TRUE(config.Get<int>("main.n", typed));
    EXPECT_EQ(typed, 15);
    config.Set("main.s", " spaced ");
    EXPECT_TRUE(config.Get("main.s", s));
    EXPECT_EQ(s, " spaced ");
    EXPECT_EQ(config.GetString("main.absent"), "");
}

TEST_F(ConfigTest, SaveAndLoadRoundTripWithoutRunTimeKeys) {
    qvbase::Config config;
    // Keys and values that put the INFO syntax under strain: spaces, quotes, braces, semicolons,
    // line breaks, control bytes and empty names. "main.section" is both a value and the parent of
    // "main.section.inner", so one node has to carry text and children together.
    const Map persistent = {
        {"main.boss-key", "589911"},
        {"main.section", ""},
        {"main.section.inner", "x"},
        {"main.a b", "two words"},
        {"main.quote\"{;}", "\t\\ \"q\""},
        {"main..empty-name", ""},
        {"main.newline", "line1\nline2"},
        {"main.padded", "  both  "},
        {"main.utf8", "澜星 游戏"},
        {"main.empty", ""},
        {".leading-dot", "v"},
        {"main.control\x01\x7f", "\x01\xff"},
    };
    for (const auto& [k, v] : persistent) config.Set(k, v);
    config.Set("run.config-file", path);
    // Run-time by its "rerun." part. The value is a word used nowhere else here, so searching the
    // saved text for it shows whether the key leaked into the file.
    config.Set("main.rerun.x", "runtime");
    // A key without a dot becomes a top-level node in the file. Load reads only what lies below
    // the top level, which is why neither this key nor the empty one is in the expected table.
    config.Set("nodot", "top-level");
    config.Set("", "empty key");
    ASSERT_TRUE(config.Save(path));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    const std::string text = ReadText(path);
    EXPECT_EQ(text.find("runtime"), std::string::npos);
    EXPECT_EQ(text.find("config-file"), std::string::npos);
    EXPECT_NE(text.find("top-level"), std::string::npos);  // written, but not read back

    qvbase::Config reloaded;
    EXPECT_TRUE(reloaded.Load(path));
    Map expected = persistent;
    expected["main."] = "";  // the empty-named node that groups "empty-name" gets its own key
    EXPECT_EQ(reloaded.Values(), expected);
    // No recorded wait means the save succeeded at its first attempt; a success on the retry would
    // otherwise look the same.
    EXPECT_TRUE(pauses.empty());
}

TEST_F(ConfigTest, FlushSavesOnlyWhenDirtyAndTargetKnown) {
    qvbase::Config config;
    config.Set("main.a", "1");
    // GetString gives empty text for a key that is absent, so an unset target and an empty one
    // take the same path through Flush: nothing is written and the table stays dirty.
    config.Flush();  // dirty, no run.config-file
    config.Set("run.config-file", "");
    config.Flush();
    EXPECT_TRUE(fs::is_empty(dir));

    WriteText(path, "main\n{\n    a 0\n}\n");
    ASSERT_TRUE(config.Load(path));
    // Set after Load, which would have cleared it with the rest of the table. Being a run-time key
    // it leaves the dirty flag alone, so the next Flush still has nothing to save.
    config.Set("run.config-file", path);
    config.Flush();  // not dirty after Load
    EXPECT_EQ(ReadText(path), "main\n{\n    a 0\n}\n");
    config.Set("main.a", 2);
    config.Flush();
    EXPECT_TRUE(config.IsDirty());  // only Load clears it
    qvbase::Config check;
    ASSERT_TRUE(check.Load(path));
    EXPECT_EQ(check.GetString("main.a"), "2");
}

TEST_F(ConfigTest, FailedSaveRetriesOnceAndLeavesTheOldFile) {
    qvbase::Config config;
    config.Set("main.a", "new");
    // The directory is missing, so no file can be made beside the target. Both attempts fail, with
    // a single 80 ms wait between them.
    EXPECT_FALSE(config.Save((dir / "missing" / "lobby.conf").string()));
    EXPECT_EQ(pauses, std::vector<long long>{80});

    // A target that cannot be replaced: the error is logged and nothing is left behind.
    ASSERT_TRUE(sys::OpenLogFile((dir / "test.log").string()));
    const fs::path blocked = dir / "blocked";
    // A file cannot be renamed over a directory, so this target fails at the last step, after the
    // new text has been written beside it.
    fs::create_directories(blocked / "inside");
    pauses.clear();
    EXPECT_FALSE(config.Save(blocked.string()));
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_FALSE(fs::exists(blocked.string() + ".tmp"));
    sys::CloseLogFile();
    const std::string log = ReadText(dir / "test.log");
    size_t first = log.find("Save Config error,");
    ASSERT_NE(first, std::string::npos);
    // Each attempt logs its own error, so one failed Save leaves two such entries.
    EXPECT_NE(log.find("Save Config error,", first + 1), std::string::npos);
    EXPECT_NE(log.find("Error(Config.cpp:"), std::string::npos);
    // The failed save changed nothing in memory: the flag and the value are still there for a
    // later attempt.
    EXPECT_TRUE(config.IsDirty());
    EXPECT_EQ(config.GetString("main.a"), "new");
}

TEST_F(ConfigTest, StaleTemporaryFileCannotRedirectTheSave) {
    const fs::path victim = dir / "victim";
    WriteText(victim, "untouched");
    // A link sits at the temporary name and points to another file. A save that opened it and
    // wrote through it would change that file instead of making a new one.
    fs::create_symlink(victim, path + ".tmp");
    WriteText(path, "main\n{\n    a old\n}\n");
    qvbase::Config config;
    config.Set("main.a", "new");
    ASSERT_TRUE(config.Save(path));
    EXPECT_EQ(ReadText(victim), "untouched");
    qvbase::Config check;
    ASSERT_TRUE(check.Load(path));
    EXPECT_EQ(check.GetString("main.a"), "new");
}

// Files that include other files or nest without end: the load fails as for any malformed file,
// quickly, and the file is kept aside.
TEST_F(ConfigTest, HostileFilesFailAndAreKeptAside) {
    // Builds "main" with the given number of further sections inside it, so the depth is one more
    // than the argument: kMaxInfoNesting goes one level over the limit, and kMaxInfoNesting - 1
    // lands exactly on it. The name is inserted as it is, so a caller can pass it quoted or with a
    // quote inside.
    auto nested = [](int levels, const std::string& name) {
        std::string text = "main\n{\n";
        for (int i = 0; i < levels; ++i) text += name + " {\n";
        text += "leaf 1\n";
        for (int i = 0; i < levels; ++i) text += "}\n";
        return text + "}\n";
    };
    const std::string good = "main\n{\n    a 1\n}\n";
    // The include cases name a device that never ends, so a loader that followed the directive
    // would not return. They vary what comes before the "#": nothing, white space with a vertical
    // tab, or a byte-order mark. The nesting cases vary the quotes in the name, which must not
    // hide the brace that follows from the depth count.
    const struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"include", good + "#include \"/dev/zero\"\n"},
        {"indented include", good + "  \v#include \"/dev/zero\"\n"},
        {"include after a byte-order mark", "\xEF\xBB\xBF#include \"/dev/zero\"\n" + good},
        {"deep nesting", nested(qvbase::kMaxInfoNesting, "n")},
        {"deep nesting of quoted names", nested(qvbase::kMaxInfoNesting, "\"n\"")},
        {"deep nesting of names holding quotes", nested(qvbase::kMaxInfoNesting, "n\"x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(path, c.content);
        fs::remove(path + ".bad");
        qvbase::Config config;
        // Gives the failing Load something to drop: the table must end up empty, not with its
        // earlier content.
        config.Set("main.stale", "x");
        EXPECT_FALSE(config.Load(path));
        EXPECT_TRUE(config.Values().empty());
        EXPECT_EQ(ReadText(path + ".bad"), c.content);
        EXPECT_EQ(ReadText(path), c.content);
    }
    // Just within the limit still loads.
    WriteText(path, nested(qvbase::kMaxInfoNesting - 1, "n"));
    qvbase::Config config;
    EXPECT_TRUE(config.Load(path));
}

// Every key and value the table can hold comes back from the file as it was, each alone (so also
// at the very start of the file) and all together; none breaks the keys beside it.
TEST_F(ConfigTest, HostileKeysAndValuesRoundTrip) {
    // Used both as names and inside values. The explicit length keeps the NUL byte, which a plain
    // literal would end at. The two byte-order marks matter most as the first name, where they
    // stand at the start of the file and could be taken for a real mark.
    const std::string hostile[] = {
        "#hash", "#include \"/dev/zero\"", "", " ", "two words", ";semi", "{", "}", "\"", "back\\",
        "\\\"", "tab\t", "line\nbreak", std::string("nul\0", 4), "\xEF\xBB\xBF", "\xFF\xFE", "\x01\x7f", "澜星",
    };
    // Each key with the keys Load gives for the sections its path creates.
    auto expectedFor = [](const Map& set) {
        Map expected;
        for (const auto& [key, value] : set) {
            if (key.find('.') == std::string::npos) continue;  // top-level entries are not read back
            // Assignment here but emplace for the parents below: a key may be the parent of
            // another and also have its own value, and its value has to win whichever of the two
            // comes first.
            expected[key] = value;
            // Starts at the second dot, because the text before the first is a top-level name and
            // gets no key. For "a.b.c" it adds "a.b" with empty text; "a.b" itself has no second
            // dot and adds nothing.
            for (size_t dot = key.find('.', key.find('.') + 1); dot != std::string::npos; dot = key.find('.', dot + 1))
                expected.emplace(key.substr(0, dot), "");
        }
        return expected;
    };
    Map all;
    for (const std::string& name : hostile) {
        // Puts the name in each position: as the top-level section, as the last name, as a section
        // in the middle, and alone. For the empty name these are ".x", "main.", "main..deeper" and
        // the empty key.
        for (const std::string& key : {name + ".x", "main." + name, "main." + name + ".deeper", name}) {
            // The value contains its own key, so a value that came back under a different key
            // would be noticed.
            const std::string value = name + "|" + key;
            all[key] = value;
            qvbase::Config alone;
            alone.Set(key, value);
            fs::remove(path);  // a save writes onto what the file holds
            ASSERT_TRUE(alone.Save(path));
            qvbase::Config back;
            // The result is not checked: when the name is a top-level key on its own, nothing is
            // read back and Load returns false, which the empty expected table already covers.
            back.Load(path);
            EXPECT_EQ(back.Values(), expectedFor({{key, value}})) << "key [" << key << "]";
        }
    }
    // Keys made of empty names: "." is two of them, and "a..b" also yields the section key "a.".
    // "main." is already in the table from the empty name above and has its value replaced here.
    for (const char* key : {"main.", ".", "a..b", "a.b."}) all[key] = "dots";
    qvbase::Config together;
    for (const auto& [k, v] : all) together.Set(k, v);
    fs::remove(path);
    ASSERT_TRUE(together.Save(path));
    qvbase::Config back;
    EXPECT_TRUE(back.Load(path));
    EXPECT_EQ(back.Values(), expectedFor(all));
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

// A key with more names than a file may nest is left out of the file (and logged); the rest is
// saved and loads.
TEST_F(ConfigTest, KeysTooDeepForTheFileAreLeftOut) {
    ASSERT_TRUE(sys::OpenLogFile((dir / "test.log").string()));
    // The last name is an entry and not a section, so one name more than the nesting limit still
    // fits. NodeFor accepts kMaxInfoNesting + 1 names and returns null for the next, which is the
    // key with one more ".n".
    std::string deep = "main";
    for (int i = 0; i < qvbase::kMaxInfoNesting; ++i) deep += ".n";  // 101 names: 100 levels
    qvbase::Config config;
    config.Set("main.a", "1");
    config.Set(deep, "at the limit");
    config.Set(deep + ".n", "too deep");
    // A key that is left out does not make the save fail; it is logged and the others are written.
    ASSERT_TRUE(config.Save(path));
    qvbase::Config back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.GetString("main.a"), "1");
    EXPECT_EQ(back.GetString(deep), "at the limit");
    EXPECT_FALSE(back.Has(deep + ".n"));
    sys::CloseLogFile();
    EXPECT_NE(ReadText(dir / "test.log").find("Save Config error,key nested too deeply"), std::string::npos);
}

// Several processes saving one file while another loads it: every save succeeds and every load
// sees one writer's whole table.
TEST_F(ConfigTest, ConcurrentWriterProcessesAndAReader) {
    constexpr int kWriters = 4, kSaves = 25;
    {
        // Puts a complete file in place before any process starts, so the reader has no excuse for
        // a failed load. It follows the writers' formula with 0: 20000 characters of '0'.
        qvbase::Config first;
        first.Set("main.writer", "0");
        first.Set("main.filler", std::string(20000, '0'));
        ASSERT_TRUE(first.Save(path));
    }
    std::vector<pid_t> writers;
    for (int w = 1; w <= kWriters; ++w) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            qvbase::Config mine;
            mine.Set("main.writer", std::to_string(w));
            // Length and digit both follow from the writer's number: writer 2 stores 22000
            // characters of '2'. A file mixed from two writers, or cut short, cannot match the
            // filler worked out from its "main.writer".
            mine.Set("main.filler", std::string(20000 + w * 1000, char('0' + w)));
            int failed = 0;
            for (int i = 0; i < kSaves; ++i) {
                mine.Set("main.count", i);
                if (!mine.Save(path)) ++failed;
            }
            // Leaves without running destructors or the rest of the test, so the child does not
            // remove the temporary directory that the parent still uses. The exit code is how a
            // failed save reaches the parent.
            _exit(failed == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int loads = 0, bad = 0, running = kWriters;
    while (running > 0 || loads < 10) {
        qvbase::Config reader;
        ++loads;
        if (!reader.Load(path)) {
            ++bad;
        } else {
            const int w = std::stoi(reader.GetString("main.writer"));
            if (reader.GetString("main.filler") != std::string(20000 + w * 1000, char('0' + w))) ++bad;
        }
        running = 0;
        for (pid_t pid : writers)
            if (waitpid(pid, nullptr, WNOHANG | WNOWAIT) == 0) ++running;
    }
    for (pid_t pid : writers) EXPECT_EQ(testsupport::WaitChild(pid), 0) << "a writer's save failed";
    EXPECT_EQ(bad, 0) << "of " << loads << " loads";
    EXPECT_FALSE(fs::exists(path + ".bad"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"lobby.conf", "lobby.conf.lock"})) << "no temporary file left";
}

// One program's settings as start-up leaves them: the file loaded, or the two start defaults
// when it could not be; the folder stored; the seeded defaults filled in.
std::unique_ptr<qvbase::Config> StartedProgram(const std::string& path) {
    // The order matters. Load comes first because it clears the table, and would wipe the target
    // key that Flush needs. SeedDefaults comes last because it passes over keys that already read
    // as their type. The object is held by pointer since Config cannot be copied.
    auto config = std::make_unique<qvbase::Config>();
    // Also taken when there is no file at all, as in a first start.
    if (!config->Load(path)) {
        config->WriteDefault(qvbase::kNoTrayIcon);
        config->WriteDefault(qvbase::kNoCloseTip);
    }
    config->Write(qvbase::kUserDataFolder, fs::path(path).parent_path().string());
    config->Set(qvbase::kRunConfigFile.key, path);
    config->SeedDefaults();
    return config;
}

// Programs sharing one settings file, each started, changed, saved (the settings window's OK)
// and quit in some order: every choice saved survives the others' saves and quits, and a
// default never overwrites a choice another program saved.
TEST_F(ConfigTest, ProgramsSharingOneFileKeepEachOthersChoices) {
    enum Op { kStart, kSet, kSave, kQuit };
    // One action of one program; who is its index. Key and value stay null for the actions that do
    // not set anything.
    struct Step {
        int who;
        Op op;
        const char* key = nullptr;
        const char* value = nullptr;
    };
    struct Case {
        const char* name;
        std::string initial;  // the file before any start; empty: none
        std::vector<Step> steps;
        Map expected;  // keys the file holds at the end
    };
    // This file loads, so the start defaults for an unreadable file are not used. "junk" is
    // present but does not convert to a number, which is the condition under which SeedDefaults
    // replaces an integer setting.
    const std::string seeded = "main\n{\n    boss-key junk\n    soundoff 0\n}\n";
    // In these cases the programs start before any of them changes a value, so each holds a table
    // older than what the others save later. The expected map lists only the keys that matter to
    // the case; other keys in the file are not compared.
    const Case cases[] = {
        {"save/save", "",
         {{0, kStart}, {1, kStart}, {0, kSet, "main.exit_mode", "1"}, {0, kSave}, {1, kSet, "main.soundoff", "1"},
          {1, kSave}, {0, kQuit}, {1, kQuit}},
         {{"main.exit_mode", "1"}, {"main.soundoff", "1"}, {"main.notip_closewnd", "0"}}},
        {"save/quit", "",
         {{0, kStart}, {1, kStart}, {0, kSet, "main.exit_mode", "1"}, {0, kSave}, {1, kSet, "main.soundoff", "1"},
          {1, kQuit}, {0, kQuit}},
         {{"main.exit_mode", "1"}, {"main.soundoff", "1"}}},
        {"quit/quit", "",
         {{0, kStart}, {1, kStart}, {0, kSet, "main.exit_mode", "1"}, {1, kSet, "main.soundoff", "1"}, {0, kQuit},
          {1, kQuit}},
         {{"main.exit_mode", "1"}, {"main.soundoff", "1"}}},
        {"quit/save/quit", "",
         {{0, kStart}, {1, kStart}, {1, kSet, "main.notip_closewnd", "1"}, {1, kSave}, {0, kSet, "main.exit_mode", "1"},
          {0, kQuit}, {1, kSet, "main.soundoff", "1"}, {1, kQuit}},
         {{"main.exit_mode", "1"}, {"main.soundoff", "1"}, {"main.notip_closewnd", "1"}}},
        {"one key: the last save wins", seeded,
         {{0, kStart}, {1, kStart}, {0, kSet, "main.soundoff", "1"}, {0, kSave}, {1, kSet, "main.soundoff", "0"},
          {1, kSave}, {0, kQuit}, {1, kQuit}},
         {{"main.soundoff", "0"}, {"main.boss-key", "589911"}}},
        {"a seeded default yields to a saved choice", seeded,
         {{0, kStart}, {1, kStart}, {1, kSet, "main.boss-key", "65601"}, {1, kQuit}, {0, kQuit}},
         {{"main.boss-key", "65601"}, {"main.soundoff", "0"}}},
        {"three programs", "",
         {{0, kStart}, {1, kStart}, {2, kStart}, {0, kSet, "main.exit_mode", "1"}, {1, kSet, "main.soundoff", "1"},
          {2, kSet, "main.no-trayicon", "1"}, {2, kSave}, {1, kQuit}, {0, kSave}, {2, kQuit}, {0, kQuit}},
         {{"main.exit_mode", "1"}, {"main.soundoff", "1"}, {"main.no-trayicon", "1"}, {"main.notip_closewnd", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        if (!c.initial.empty()) WriteText(path, c.initial);
        // Empty slots for each case; a program exists from its kStart step until kQuit destroys
        // it, and a case with two programs leaves the third slot null.
        std::unique_ptr<qvbase::Config> programs[3];
        for (const Step& step : c.steps) {
            std::unique_ptr<qvbase::Config>& program = programs[step.who];
            switch (step.op) {
            case kStart:
                program = StartedProgram(path);
                break;
            case kSet:
                // The conversion to std::string needs a non-null pointer, so a kSet step has to
                // supply its value.
                program->Set(step.key, std::string(step.value));
                break;
            case kSave:
                EXPECT_TRUE(program->Flush());
                break;
            case kQuit:
                EXPECT_TRUE(program->Flush());
                program.reset();
                break;
            }
        }
        qvbase::Config file;
        ASSERT_TRUE(file.Load(path));
        // GetString returns empty text for an absent key, so a key lost from the file fails here
        // as well as one with the wrong value.
        for (const auto& [key, value] : c.expected) EXPECT_EQ(file.GetString(key), value) << key;
    }
    // The list is not cleared between cases, so this covers all the saves above: none needed its
    // retry.
    EXPECT_TRUE(pauses.empty());
}

// Processes saving one file at once, each its own keys, one save per key: none is lost.
TEST_F(ConfigTest, ConcurrentProcessesLoseNoSavedKey) {
    constexpr int kProcesses = 3, kKeys = 20;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            qvbase::Config mine;
            // The file may not exist yet, or may already hold keys from a sibling, so the result
            // is ignored.
            mine.Load(path);
            mine.Set(qvbase::kRunConfigFile.key, path);
            int failed = 0;
            for (int k = 0; k < kKeys; ++k) {
                // The process number is part of the key, as in "main.p1-7" with value 7, so no two
                // processes write the same key and a missing one points to a lost save.
                mine.Set("main.p" + std::to_string(p) + "-" + std::to_string(k), k);
                if (!mine.Flush()) ++failed;
            }
            _exit(failed == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    // All children are waited for before the file is read, so the count below is taken after the
    // last save.
    for (pid_t pid : children) EXPECT_EQ(testsupport::WaitChild(pid), 0) << "a save failed";
    qvbase::Config file;
    ASSERT_TRUE(file.Load(path));
    // Counted over all 60 keys and checked once, so a failure reports one number and not a message
    // per key.
    int missing = 0;
    for (int p = 0; p < kProcesses; ++p)
        for (int k = 0; k < kKeys; ++k)
            if (file.GetString("main.p" + std::to_string(p) + "-" + std::to_string(k)) != std::to_string(k)) ++missing;
    EXPECT_EQ(missing, 0);
}

// A settings file the loader refuses stays as the user had it, through saves and the quit;
// the log says why. Once it is gone, the next save writes what is pending.
TEST_F(ConfigTest, RefusedFileIsNeverOverwritten) {
    ASSERT_TRUE(sys::OpenLogFile((dir / "test.log").string()));
    // A hundred thousand braces that are opened and never closed: far past the nesting limit, and
    // enough to exhaust the stack of a parser that recursed into them.
    std::string deep = "main\n";
    for (int i = 0; i < 100000; ++i) deep += "{\n";
    // Too deep, unclosed, and holding a NUL byte. The length of 15 is the whole literal including
    // the NUL, where a plain conversion would stop after "a 1".
    const std::string refused[] = {deep, "main\n{\n    soundoff 1\n", std::string("main\n{\n a 1\0\n}\n", 15)};
    for (const std::string& content : refused) {
        WriteText(path, content);
        auto program = StartedProgram(path);
        program->Set(qvbase::kExitMode.key, 1);
        EXPECT_FALSE(program->Flush());
        EXPECT_FALSE(program->Save(path));
        EXPECT_EQ(ReadText(path), content);
        EXPECT_EQ(ReadText(path + ".bad"), content);
        EXPECT_TRUE(program->HasPendingChanges());
    }
    sys::CloseLogFile();
    const std::string log = ReadText(dir / "test.log");
    EXPECT_NE(log.find("Load Config error,not a settings file"), std::string::npos);
    EXPECT_NE(log.find("Save Config error,the file cannot be read, left as it was: " + path), std::string::npos);

    // The path still holds the last of the refused texts, so this start fails to load too; the
    // file is removed only afterwards, before the save.
    auto program = StartedProgram(path);
    program->Set(qvbase::kExitMode.key, 1);
    fs::remove(path);
    EXPECT_TRUE(program->Flush());
    EXPECT_FALSE(program->HasPendingChanges());
    qvbase::Config file;
    ASSERT_TRUE(file.Load(path));
    EXPECT_EQ(file.GetString(qvbase::kExitMode.key), "1");
    EXPECT_EQ(file.GetString(qvbase::kNoTrayIcon.key), "0");
}

// Needs no fixture: it compares the addresses of the function's static object and touches neither
// files nor the retry pause.
TEST(ConfigInstance, IsOneObject) {
    EXPECT_EQ(&qvbase::Config::Instance(), &qvbase::Config::Instance());
}

}  // namespace
