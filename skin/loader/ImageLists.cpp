/*
 * Builds four picture lists from the name tables and hands them to the kit. Each Iml() makes its
 * list on first use and returns the same object from then on. The lists hold names only; a picture
 * is fetched by list name and index through the one source that SetPictureSource stores for all of
 * them.
 */
#include "skin/loader/ImageLists.h"
#include "skin/loader/ImageNames.h"

namespace skin {

namespace {

PictureSource& Source() {
    static PictureSource source = nullptr;
    return source;
}

template <size_t N>
kit::Iml* MakeList(const char* list, const char* const (&names)[N]) {
    std::vector<kit::String> ids(std::begin(names), std::end(names));
    // Built once and kept to the end of the process: controls and the skin's stores hold
    // its pictures.
    return new kit::Iml(std::move(ids), [list](int i) {
        // The source is looked up at each request and not captured, so a list built before
        // SetPictureSource still uses the source installed later.
        PictureSource s = Source();
        return s ? s(list, i) : kit::Image();
    });
}

}  // namespace

void SetPictureSource(PictureSource source) { Source() = source; }

kit::Iml& SkinDefault::Iml() {
    static kit::Iml* list = MakeList("SkinDefault", kSkinDefaultNames);
    return *list;
}

kit::Iml& AppImgs::Iml() {
    static kit::Iml* list = MakeList("AppImgs", kAppImgsNames);
    return *list;
}

kit::Image AppImgs::Get(int i) { return Iml().Get(i); }

kit::Iml& AccountRes::Iml() {
    static kit::Iml* list = MakeList("AccountRes", kAccountResNames);
    return *list;
}

kit::Iml& RoundRectImgs::Iml() {
    static kit::Iml* list = MakeList("RoundRectImgs", kRoundRectImgsNames);
    return *list;
}

void RegisterImageLists() {
    kit::Register("AppImgs", AppImgs::Iml());
    kit::Register("SkinDefault", SkinDefault::Iml());
    kit::Register("AccountRes", AccountRes::Iml());
    kit::Register("RoundRectImgs", RoundRectImgs::Iml());
}

}  // namespace skin
