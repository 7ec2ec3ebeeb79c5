#include "skin/binding/SkinBinding.h"
#include <algorithm>
#include <vector>

namespace skin {

namespace {

// Text of the node's own key (never inherited): whether it is exactly "true".
bool OwnFlag(const std::string& key) {
    const SkinDataLoader* l = GetSkinLoader();
    return l->HasKey(key) && l->GetText(key) == "true";
}

// The windows of the controls a pass applied, each once.
class TouchedWindows {
public:
    void Add(kit::Ctrl* ctrl) {
        if (!ctrl) return;
        kit::Ctrl* top = ctrl->GetTopCtrl();
        if (std::none_of(tops.begin(), tops.end(), [top](const kit::Ptr<kit::Ctrl>& t) { return t.Get() == top; }))
            tops.emplace_back(top);
    }
    // A record refilled in place reaches its controls at the same address, so their setters
    // see no change: each window lays out and paints again as a whole (a frame's size or a
    // parent's layout can follow a record as well as the control's own paint).
    void Refresh() {
        for (const kit::Ptr<kit::Ctrl>& t : tops)
            if (kit::Ctrl* c = t.Get()) c->RefreshLayoutDeep();
    }

private:
    std::vector<kit::Ptr<kit::Ctrl>> tops;
};

// Applies the chosen bindings over a snapshot of the registry: an apply may rebind controls
// (a layout that binds its scroll bars), which must neither invalidate the walk nor run a
// binding that is gone. The windows of the applied controls show the result.
template <class Pred>
void Reapply(Pred chosen) {
    SkinItemMap& items = GetSkinItems();
    std::vector<std::pair<kit::Ctrl*, std::uint64_t>> snapshot;
    snapshot.reserve(items.size());
    for (const auto& [ctrl, item] : items) snapshot.emplace_back(ctrl, item.GetId());
    TouchedWindows touched;
    for (const auto& [ctrl, id] : snapshot) {
        auto [from, to] = items.equal_range(ctrl);
        auto it = std::find_if(from, to, [id](const auto& e) { return e.second.GetId() == id; });
        if (it == to || !chosen(it->second)) continue;
        const SkinItem item = it->second;  // the entry may be erased while it applies
        item.Apply();
        touched.Add(item.GetCtrl());
    }
    touched.Refresh();
}

}  // namespace

std::uint64_t SkinItem::NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

SkinItem::SkinItem(const SkinItem& b)
    : ctrl(b.ctrl), applier(b.applier ? b.applier->Clone() : nullptr), name(b.name), id(b.id) {}

SkinItem& SkinItem::operator=(const SkinItem& b) {
    if (this != &b) *this = SkinItem(b);
    return *this;
}

SkinItem::~SkinItem() = default;

bool SkinItem::Apply() const { return ctrl && applier && applier->Apply(name); }
bool SkinItem::IsColorized() const { return !IsNoColorizeItem(name); }
bool SkinItem::IsAnimateColorize() const { return skin::IsAnimateColorize(name); }

SkinItemMap& GetSkinItems() {
    static SkinItemMap* items = new SkinItemMap;  // outlives every control
    return *items;
}

bool IsNoColorizeItem(const std::string& name) { return OwnFlag(name + ".nocolorize-item"); }
bool IsAnimateColorize(const std::string& name) { return OwnFlag(name + ".animate-colorize"); }

void UnbindSkin(kit::Ctrl* ctrl) { GetSkinItems().erase(ctrl); }

void InstallCtrlStateHook() {
    static const bool installed = [] {
        kit::Ctrl::InstallStateHook(OnCtrlState);
        return true;
    }();
    (void)installed;
}

void RecordSkinItem(kit::Ctrl* ctrl, const SkinItem& item) {
    InstallCtrlStateHook();
    GetSkinItems().emplace(ctrl, item);
}

void ReapplyAll() {
    Reapply([](const SkinItem&) { return true; });
}

void ReapplyColorized() {
    Reapply([](const SkinItem& i) { return i.IsColorized(); });
}

void ReapplyAnimated() {
    Reapply([](const SkinItem& i) { return i.IsAnimateColorize(); });
}

bool OnCtrlState(kit::Ctrl* ctrl, int reason) {
    if (reason == kit::Ctrl::DESTROY && ctrl) UnbindSkin(ctrl);
    return false;
}

}  // namespace skin
