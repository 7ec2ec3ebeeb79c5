#include "lobby/settings/ConfigRes.h"

#include "skin/loader/ImageLists.h"

namespace lobby {

// The same 14 pictures as the account window's list, in the same order.
kit::Iml& ConfigRes::Iml() {
    static kit::Iml* list = [] {
        kit::Iml& source = skin::AccountRes::Iml();
        std::vector<kit::String> names;
        for (int i = 0; i < source.GetCount(); ++i) names.push_back(source.GetId(i));
        auto* made = new kit::Iml(std::move(names), [](int i) { return skin::AccountRes::Iml().Get(i); });
        kit::Register("ConfigRes", *made);
        return made;
    }();
    return *list;
}

}  // namespace lobby
