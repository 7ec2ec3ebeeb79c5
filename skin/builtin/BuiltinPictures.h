#pragma once
// The pictures of the compiled-in image lists, drawn at build time by skin_art (art/) and
// embedded in the program.
#include <string_view>
#include "kit/image/Image.h"

namespace skin {

// The picture of list ("SkinDefault", "AppImgs", "AccountRes", "RoundRectImgs") by name, with
// its hot spots; empty for a name the build drew no picture for.
kit::Image BuiltinPicture(std::string_view list, std::string_view name);

// Every picture the build drew, for checks: calls fn(list, name) in the order drawn.
template <class Fn>
void ForEachBuiltinPicture(Fn&& fn);

// Makes the image lists take their pictures from here (skin::SetPictureSource).
void InstallBuiltinPictures();

namespace detail {
int BuiltinPictureCount();
void BuiltinPictureName(int i, std::string_view& list, std::string_view& name);
}  // namespace detail

template <class Fn>
void ForEachBuiltinPicture(Fn&& fn) {
    for (int i = 0; i < detail::BuiltinPictureCount(); ++i) {
        std::string_view list, name;
        detail::BuiltinPictureName(i, list, name);
        fn(list, name);
    }
}

}  // namespace skin
