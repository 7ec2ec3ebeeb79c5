#pragma once
// The bound switch and check boxes. Each remembers the value last loaded or saved, so saving
// an unchanged control writes nothing and announces nothing.
#include <string>
#include "ctrls/config/ConfigCtrl.h"
#include "ctrls/config/Option.h"
#include "kit/ctrls/Switch.h"

namespace ctrls {

// A setting read as a flag and written as the switch's integer value.
class ConfigSwitch : public GenericConfigCtrl<kit::Switch> {
public:
    ConfigSwitch();
    void Load() override;
    void Save() override;

private:
    int stored = 0;
};

// A boolean setting.
class ConfigOption : public GenericConfigCtrl<Option> {
public:
    ConfigOption();
    void Load() override;
    void Save() override;

protected:
    bool stored = false;
};

// The negation of a boolean setting.
class ConfigOptionN : public GenericConfigCtrl<Option> {
public:
    ConfigOptionN();
    void Load() override;
    void Save() override;

private:
    bool stored = false;
};

// Whether the program starts with the desktop session, under a start-up entry name.
class AutoRunConfigOption : public ConfigCtrl, public Option {
public:
    AutoRunConfigOption();
    void Load() override;
    void Save() override;

    std::wstring name;   // the entry's name, set by the page ("lobby")

private:
    int stored = -1;     // state found by the last Load; -1 before any
};

}  // namespace ctrls
