#pragma once
// Static texts and panels: StaticText, Label (with an access key), StaticRect, ImageCtrl and
// the plain ParentCtrl that holds other controls.
#include "kit/core/Value.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/draw/Font.h"
#include "kit/image/Image.h"

namespace kit {

class StaticText : public Ctrl {
public:
    StaticText();
    void Paint(Draw& w) override;
    Size GetStdSize() const override;
    void SetData(const Value& v) override { SetText(v.ToString()); }
    Value GetData() const override { return text; }

    StaticText& SetText(const String& t);
    StaticText& SetText(const char* t) { return SetText(String(t)); }
    StaticText& SetFont(Font f);
    StaticText& SetInk(Color c);
    StaticText& SetAlign(int align);   // ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT
    StaticText& SetVAlign(int align);
    StaticText& SetImage(const Image& img);
    const String& GetText() const { return text; }
    Font GetFont() const { return font; }
    Color GetInk() const { return ink; }
    int GetAlign() const { return align; }

protected:
    // The colour the text is painted in (disabled controls use the disabled colour).
    virtual Color TextInk() const;
    String text;
    Font font;
    Color ink;            // Null: the system text colour
    Image img;
    int align;
    int valign;
    int accesskey = 0;
};

// A static text whose '&' marks an access key that focuses the next control.
class Label : public StaticText {
public:
    Label& SetLabel(const String& text);
    Label& SetLabel(const char* text) { return SetLabel(String(text)); }
    bool HotKey(dword key) override;
};

// A panel filled with a look.
class StaticRect : public Ctrl {
public:
    StaticRect();
    void Paint(Draw& w) override;
    StaticRect& Background(const Value& look);
    StaticRect& Color(kit::Color c) { return Background(c); }
    const Value& GetBackground() const { return bg; }

private:
    Value bg;
};

class ImageCtrl : public Ctrl {
public:
    ImageCtrl() { Transparent(); }
    void Paint(Draw& w) override;
    Size GetStdSize() const override { return img.GetSize(); }
    Size GetMinSize() const override { return img.GetSize(); }
    ImageCtrl& SetImage(const Image& i);
    const Image& GetImage() const { return img; }

private:
    Image img;
};

// A container without a look of its own.
class ParentCtrl : public Ctrl {
public:
    ParentCtrl() { Transparent(); }
};

}  // namespace kit
