#include "ctrls/config/ConfigControls.h"
#include "base/sysutil/SysUtil.h"

namespace ctrls {

ConfigSwitch::ConfigSwitch() { WhenAction << [this] { WhenChange(); }; }

void ConfigSwitch::Load() {
    if (!IsBound()) return;
    stored = qvbase::Config::Instance().GetBool(key) ? 1 : 0;
    SetData(stored);
}

void ConfigSwitch::Save() {
    if (!IsBound()) return;
    kit::Value data = GetData();
    int v = data.IsNullInstance() ? 0 : data.To<int>();
    if (v == stored) return;
    stored = v;
    qvbase::Config::Instance().Set(key, v);
}

ConfigOption::ConfigOption() { WhenAction << [this] { WhenChange(); }; }

void ConfigOption::Load() {
    if (!IsBound()) return;
    stored = Settings().GetBool(key);
    Set(stored);
}

void ConfigOption::Save() {
    if (!IsBound()) return;
    bool v = Get() == 1;
    if (v == stored) return;
    stored = v;
    Settings().Set(key, v);
}

ConfigOptionN::ConfigOptionN() { WhenAction << [this] { WhenChange(); }; }

void ConfigOptionN::Load() {
    if (!IsBound()) return;
    stored = !Settings().GetBool(key);
    Set(stored);
}

void ConfigOptionN::Save() {
    if (!IsBound()) return;
    bool v = Get() == 1;
    if (v == stored) return;
    stored = v;
    Settings().Set(key, !v);
}

AutoRunConfigOption::AutoRunConfigOption() { WhenAction << [this] { WhenChange(); }; }

void AutoRunConfigOption::Load() {
    stored = qvbase::IsAutoRunEnabled(name) ? 1 : 0;
    Set(stored);
}

void AutoRunConfigOption::Save() {
    int v = Get() == 1 ? 1 : 0;
    if (v != stored) qvbase::SetAutoRun(v == 1, name);
}

}  // namespace ctrls
