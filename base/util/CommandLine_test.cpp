#include "base/util/CommandLine.h"

#include <gtest/gtest.h>

#include "kit/core/App.h"

namespace {

TEST(CommandLine, SwitchesAcceptAnyLeadOfDashesAndSlashes) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"logoff", "--logoff", true},    {"logoff", "logoff2", false},      {"uninstall", "uninstall", true},
        {"uninstall", "-uninstall", true}, {"uninstall", "/uninstall", true}, {"uninstall", "-/-uninstall", true},
        {"uninstall", "xuninstall", false}, {"uninstall", "-x-uninstall", false}, {"logoff", "/LOGOFF", false},
    };
    for (const auto& [name, arg, expected] : cases)
        EXPECT_EQ(qvbase::HasCommandLineSwitch(name, {"first", arg}), expected) << arg;
    EXPECT_FALSE(qvbase::HasCommandLineSwitch("logoff", {}));
}

TEST(CommandLine, ValuesNeedASlashPrefix) {
    const kit::Vector<kit::String> args = {"-seq=1", "/seq=2", "/seq=3", "/name=a=b", "/empty="};
    EXPECT_EQ(qvbase::GetCommandLineValue("seq", args), "2");
    EXPECT_EQ(qvbase::GetCommandLineValue("name", args), "a=b");
    EXPECT_EQ(qvbase::GetCommandLineValue("empty", args), "");
    EXPECT_EQ(qvbase::GetCommandLineValue("se", args), "");
    EXPECT_EQ(qvbase::GetCommandLineValue("seq", {"-seq=2"}), "");
}

TEST(CommandLine, ReadsTheProgramArguments) {
    const char* argv[] = {"/usr/bin/lobby", "/background", "/seq=4"};
    kit::SetCommandLine(3, argv);
    EXPECT_TRUE(qvbase::HasCommandLineSwitch("background"));
    EXPECT_FALSE(qvbase::HasCommandLineSwitch("lobby"));  // the program name is not an argument
    EXPECT_EQ(qvbase::GetCommandLineValue("seq"), "4");
}

}  // namespace
