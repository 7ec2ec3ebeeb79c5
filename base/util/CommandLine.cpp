#include "base/util/CommandLine.h"

#include "kit/core/App.h"

namespace qvbase {

bool HasCommandLineSwitch(const kit::String& name, const kit::Vector<kit::String>& args) {
    for (const kit::String& arg : args) {
        if (!arg.EndsWith(name)) continue;
        const size_t lead = arg.size() - name.size();
        if (arg.find_first_not_of("-/") >= lead) return true;
    }
    return false;
}

bool HasCommandLineSwitch(const kit::String& name) { return HasCommandLineSwitch(name, kit::CommandLine()); }

kit::String GetCommandLineValue(const kit::String& name, const kit::Vector<kit::String>& args) {
    const std::string prefix = "/" + name + "=";
    for (const kit::String& arg : args)
        if (arg.StartsWith(prefix)) return arg.Mid(int(prefix.size()));
    return kit::String();
}

kit::String GetCommandLineValue(const kit::String& name) { return GetCommandLineValue(name, kit::CommandLine()); }

}  // namespace qvbase
