#pragma once
// Controls bound to one settings key each, and the page that loads, saves and chains them.
#include <string>
#include "base/config/Config.h"
#include "kit/core/Callback.h"
#include "kit/core/String.h"
#include "kit/ctrl/Ctrl.h"

namespace ctrls {

class ConfigCtrl {
public:
    virtual ~ConfigCtrl() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;

    // Runs on every change the user makes to the bound control.
    kit::Callback WhenChange;
};

// One kit control bound to one key of a settings object (the process-wide one unless set).
template <class T>
class GenericConfigCtrl : public T, public ConfigCtrl {
public:
    // Binds the key (a null key keeps the one bound) and loads it.
    void SetKey(const char* k) {
        config = nullptr;
        if (k) key = k;
        Load();
    }
    const kit::String& GetKey() const { return key; }

protected:
    qvbase::Config& Settings() const { return config ? *config : qvbase::Config::Instance(); }
    bool IsBound() const { return !key.IsEmpty(); }

    kit::String key;
    qvbase::Config* config = nullptr;
};

// A page of bound controls: loads and saves its direct children that are bound, and reports
// every change of theirs through its own WhenChange.
template <class T>
class ConfigContainer : public T, public ConfigCtrl {
public:
    ConfigContainer() {
        for (kit::Ctrl* c = this->GetFirstChild(); c; c = c->GetNext()) Chain(c);
    }
    void ChildAdded(kit::Ctrl* child) override {
        Chain(child);
        T::ChildAdded(child);
    }
    void Load() override {
        for (kit::Ctrl* c = this->GetFirstChild(); c; c = c->GetNext())
            if (auto* cc = dynamic_cast<ConfigCtrl*>(c)) cc->Load();
    }
    void Save() override {
        for (kit::Ctrl* c = this->GetFirstChild(); c; c = c->GetNext())
            if (auto* cc = dynamic_cast<ConfigCtrl*>(c)) cc->Save();
    }

private:
    void Chain(kit::Ctrl* c) {
        if (auto* cc = dynamic_cast<ConfigCtrl*>(c)) cc->WhenChange << [this] { WhenChange(); };
    }
};

}  // namespace ctrls
