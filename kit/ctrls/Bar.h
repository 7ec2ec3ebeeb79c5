/*
 * Holds the items of a menu as plain data that a derived class can show. A builder function calls
 * Add, Sub and Separator, and each added item comes back by reference so that its check mark, key
 * or tip can be set in a chain. A sub-menu is stored as another such function, taking the Bar it
 * is to fill.
 */
#pragma once
// Menus are built by a function that adds items to a Bar: texts with access keys, images,
// checks, separators and sub-menus.
#include <vector>
#include "kit/core/Callback.h"
#include "kit/core/String.h"
#include "kit/ctrl/Keys.h"
#include "kit/image/Image.h"

namespace kit {

class Bar {
public:
    class Item {
    public:
        Item& Check(bool c = true) { checked = c; return *this; }
        // Sets the mark as well: Radio(false) also clears checked.
        Item& Radio(bool r = true) { radio = r; checked = r; return *this; }
        Item& Enable(bool e = true) { enabled = e; return *this; }
        Item& Key(dword k) { key = k; return *this; }
        Item& Image(const kit::Image& i) { img = i; return *this; }
        Item& Tip(const String& t) { tip = t; return *this; }

        String text;          // without the access-key marker
        int accesskey = 0;
        kit::Image img;
        String tip;
        Callback action;
        CallbackN<Bar&> submenu;
        dword key = 0;
        bool enabled = true;
        bool checked = false;
        bool radio = false;
        bool separator = false;
        bool IsSubMenu() const { return bool(submenu); }
    };

    virtual ~Bar() = default;

    // The reference points into the items vector, so use it before the next item is added; growth
    // can move the items.
    Item& Add(const String& text, Callback action);
    Item& Add(const String& text, const Image& img, Callback action);
    Item& Add(bool enable, const String& text, Callback action);
    Item& Add(bool enable, const String& text, const Image& img, Callback action);
    Item& Add(const String& text, CallbackN<Bar&> submenu);
    Item& Sub(const String& text, CallbackN<Bar&> submenu) { return Add(text, std::move(submenu)); }
    Item& Sub(const String& text, const Image& img, CallbackN<Bar&> submenu);
    void Separator();
    void Break() { Separator(); }

    int GetItemCount() const { return int(items.size()); }
    const Item& GetItem(int i) const { return items[i]; }
    // Doesn't call ItemsChanged, so a derived class isn't told that the list is now empty.
    void ClearItems() { items.clear(); }

protected:
    virtual void ItemsChanged() {}
    std::vector<Item> items;

private:
    Item& NewItem(const String& text);
};

}  // namespace kit
