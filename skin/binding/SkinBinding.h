#pragma once
// Binding controls to skin nodes: a bound control takes its node's settings at once and is
// recorded, so that it loads the node again when the skin or its colours change. A destroyed
// control leaves the registry by itself.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "kit/core/Ptr.h"
#include "kit/ctrl/Ctrl.h"
#include "skin/loader/SkinDataLoader.h"

namespace skin {

// One binding: the control (a weak pointer), the typed applier that loads a node into it and
// the node's name.
class SkinItem {
public:
    struct ACtrlBase {
        virtual ~ACtrlBase() = default;
        virtual ACtrlBase* Clone() const = 0;
        // Loads the node name into the control; whether anything was loaded.
        virtual bool Apply(const std::string& name) = 0;
    };
    // The applier of control type T: Load<T> of the skin loader on the control.
    template <class T>
    struct ACtrl final : ACtrlBase {
        explicit ACtrl(T* c) : ctrl(c) {}
        ACtrlBase* Clone() const override { return new ACtrl(ctrl); }
        bool Apply(const std::string& name) override { return GetSkinLoader()->Load<T>(name, *ctrl); }
        T* ctrl;
    };

    // Binds t, whose kit::Ctrl part is ctrl, to the node name.
    template <class T>
    SkinItem(T* t, const std::string& name, kit::Ctrl* ctrl)
        : ctrl(ctrl), applier(new ACtrl<T>(t)), name(name), id(NextId()) {}
    SkinItem(const SkinItem& b);
    SkinItem& operator=(const SkinItem& b);
    SkinItem(SkinItem&&) = default;
    SkinItem& operator=(SkinItem&&) = default;
    ~SkinItem();

    // Loads the node into the control; false, and nothing done, once the control is gone.
    bool Apply() const;
    const std::string& GetName() const { return name; }
    kit::Ctrl* GetCtrl() const { return ctrl; }
    bool IsColorized() const;
    bool IsAnimateColorize() const;
    // The same for every copy of one binding.
    std::uint64_t GetId() const { return id; }

private:
    static std::uint64_t NextId();
    kit::Ptr<kit::Ctrl> ctrl;
    std::unique_ptr<ACtrlBase> applier;
    std::string name;
    std::uint64_t id;
};

// Every binding by control, in address order; one control's entries in the order recorded.
using SkinItemMap = std::multimap<kit::Ctrl*, SkinItem>;
SkinItemMap& GetSkinItems();

// The node itself (not a node it refers to) has ".nocolorize-item" (".animate-colorize")
// with the text "true".
bool IsNoColorizeItem(const std::string& name);
bool IsAnimateColorize(const std::string& name);

// Erases every binding of the control.
void UnbindSkin(kit::Ctrl* ctrl);
// Records a binding of ctrl after the ones it has.
void RecordSkinItem(kit::Ctrl* ctrl, const SkinItem& item);

// Loads every bound control again (after a new skin), only those whose node is not marked
// "nocolorize-item" (after the colour changed), or only those marked "animate-colorize".
// Applies may bind or unbind controls meanwhile: bindings made during a pass wait for the
// next one, and a binding gone or replaced is skipped.
void ReapplyAll();
void ReapplyColorized();
void ReapplyAnimated();

// The control state hook: a destroyed control (reason DESTROY) is unbound. Always false, so
// the kit goes on to its other hooks.
bool OnCtrlState(kit::Ctrl* ctrl, int reason);
// Installs OnCtrlState with the kit, once; the skin system's start-up and every binding call it.
void InstallCtrlStateHook();

// The general form: the control is cast to T (nothing happens when it is no T), takes the
// node at once, and replaces its bindings with this one unless the node is marked
// "nocolorize-item" (then earlier bindings stay).
template <class T>
void BindGeneral(kit::Ctrl& ctrl, const std::string& name) {
    T* t = dynamic_cast<T*>(&ctrl);
    if (!t) return;
    SkinItem item(t, name, &ctrl);
    item.Apply();
    if (IsNoColorizeItem(name)) return;
    UnbindSkin(&ctrl);
    RecordSkinItem(&ctrl, item);
}

// The window form: the window's own loader (W: position, caption buttons) replaces its
// bindings and applies, then its frame-style loader (Frame, a base of W) is added and
// applies. A window is always recorded, with these two entries.
template <class W, class Frame>
void BindWindow(kit::Ctrl& ctrl, const std::string& name) {
    W* w = dynamic_cast<W*>(&ctrl);
    if (!w) return;
    SkinItem a(w, name, &ctrl);
    UnbindSkin(&ctrl);
    RecordSkinItem(&ctrl, a);
    a.Apply();
    SkinItem b(static_cast<Frame*>(w), name, &ctrl);
    RecordSkinItem(&ctrl, b);
    b.Apply();
}

// How BindSkin<T> binds: the general form unless T's skin header specialises this (windows
// with a frame style use BindWindow).
template <class T>
struct BindForm {
    static void Bind(kit::Ctrl& ctrl, const std::string& name) { BindGeneral<T>(ctrl, name); }
};

// Binds ctrl, a T, to the top-level skin node name. Include the header that declares T's
// loader (its DataTraits) before calling.
template <class T>
void BindSkin(kit::Ctrl& ctrl, const std::string& name) {
    BindForm<T>::Bind(ctrl, name);
}

}  // namespace skin
