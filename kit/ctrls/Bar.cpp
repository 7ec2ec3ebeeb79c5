/*
 * Appends menu items to a list: the Add and Sub forms end in NewItem, which splits off the access
 * key, and then fill in the rest.
 */
#include "kit/ctrls/Bar.h"
#include "kit/draw/TextUtil.h"

namespace kit {

Bar::Item& Bar::NewItem(const String& text) {
    items.emplace_back();
    Item& m = items.back();
    m.text = ExtractAccessKey(text, m.accesskey);
    // The hook runs while the item has only its text and access key; enabled state, image and
    // action are set after NewItem returns.
    ItemsChanged();
    return m;
}

Bar::Item& Bar::Add(const String& text, Callback action) { return Add(true, text, Image(), std::move(action)); }
Bar::Item& Bar::Add(const String& text, const Image& img, Callback action) { return Add(true, text, img, std::move(action)); }
Bar::Item& Bar::Add(bool enable, const String& text, Callback action) { return Add(enable, text, Image(), std::move(action)); }

Bar::Item& Bar::Add(bool enable, const String& text, const Image& img, Callback action) {
    Item& m = NewItem(text);
    m.enabled = enable;
    m.img = img;
    m.action = std::move(action);
    return m;
}

Bar::Item& Bar::Add(const String& text, CallbackN<Bar&> submenu) { return Sub(text, Image(), std::move(submenu)); }

Bar::Item& Bar::Sub(const String& text, const Image& img, CallbackN<Bar&> submenu) {
    Item& m = NewItem(text);
    m.img = img;
    m.submenu = std::move(submenu);
    return m;
}

void Bar::Separator() {
    // A separator at the start or right after another is dropped, so two calls in a row leave one
    // line.
    if (items.empty() || items.back().separator) return;
    items.emplace_back();
    items.back().separator = true;
    ItemsChanged();
}

}  // namespace kit
