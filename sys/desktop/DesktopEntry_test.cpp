#include "sys/desktop/DesktopEntry.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopEntry, ExecValuesSplitBackIntoTheirArguments) {
    const std::vector<std::vector<std::string>> lines = {
        {"/opt/lobby", "/url=http://g.site.test/101/"},
        {"/opt/my games/lobby", "/url=http://h/?a=1&b=%20#x"},
        {"/a\"b$c`d\\e", "100% %u", "", "tab\there"},
    };
    for (const auto& args : lines) EXPECT_EQ(sys::SplitExecValue(sys::MakeExecValue(args)), args);

    struct Case {
        const char* exec;
        std::optional<std::vector<std::string>> args;
    } cases[] = {
        {"lobby  /background", std::vector<std::string>{"lobby", "/background"}},
        {"\"/a b\"c d", std::vector<std::string>{"/a bc", "d"}},
        {"x %% %u", std::vector<std::string>{"x", "%", "%u"}},
        {"\"unclosed", std::nullopt},
        {"", std::vector<std::string>{}},
    };
    for (const Case& c : cases) EXPECT_EQ(sys::SplitExecValue(c.exec), c.args) << c.exec;
}

TEST(DesktopEntry, ValuesOfTheEntryGroupOnly) {
    const std::string text = "[Other]\nExec=no\n[Desktop Entry]\nName = A\\sB\\nC\\\\\r\nExec=x\n";
    EXPECT_EQ(sys::DesktopEntryValue(text, "Name"), "A B\nC\\");
    EXPECT_EQ(sys::DesktopEntryValue(text, "Exec"), "x");
    EXPECT_EQ(sys::DesktopEntryValue(text, "Icon"), std::nullopt);
    EXPECT_EQ(sys::EscapeDesktopValue("a\\b\nc\td\re"), "a\\\\b\\nc\\td\\re");
}

}  // namespace
