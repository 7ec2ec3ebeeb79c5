#pragma once
// Re-tinting the skin: colours and pictures drawn in a base colour are shifted towards a
// current colour (hue, saturation and intensity). When the current colour changes, cached
// skin values are dropped and the bound controls load their nodes again.
#include "kit/core/Callback.h"
#include "kit/core/Color.h"
#include "kit/core/Value.h"
#include "kit/image/Image.h"
#include "skin/colorize/ColorModel.h"

namespace skin {

// RGB(27,111,180).
kit::Color DefaultBaseColor();

// Sets the base colour; no event.
void SetBaseColor(kit::Color c);
// The base colour becomes the prevailing colour of the picture.
void SetBaseColorFromImage(const kit::Image& img);
// Sets the current colour, clears the base image, fires WhenColorize.
void SetCurColor(kit::Color c);
// Sets the base-image mode, the current colour and the base image; fires WhenColorize.
void SetColorize(const kit::Image& img, kit::Color c, int mode);
// One step of an animated change: the current colour and base image; fires WhenAnimateColorize.
void SetAnimateColorize(kit::Color c, const kit::Image& img);
// Sets the current colour without any event.
void PreviewColor(kit::Color c);

kit::Color GetBaseColor();
kit::Color GetCurColor();
const kit::Image& GetBaseImage();
int GetBaseImageMode();
const imgutil::Shifts& GetShifts();

// True when the colours differ, so values are shifted.
bool IsColorizing();
// The value shifted when colorizing, else returned as it is (an image: the same handle). A
// Null colour stays Null; an image keeps its size and both hot spots.
kit::Color Colorize(kit::Color c);
kit::Image Colorize(const kit::Image& img);
kit::Value Colorize(const kit::Value& v);

// The prevailing colour of a picture (black for one without pixels), and of the picture
// scaled down so that neither side exceeds size.
kit::Color DominantColor(const kit::Image& img);
kit::Color DominantColorScaled(const kit::Image& img, int size);

// Reads "BaseColor", "BaseImage" and "CurColor" of the skin (a skin load calls it after its
// caches were reset). A current colour set once stays across later loads.
void LoadBaseColors();

kit::Callback& WhenColorize();
kit::Callback& WhenAnimateColorize();
// ResetLoadedValues, ApplySystemColors, ReapplyColorized.
void OnColorize();
// ResetLoadedValues, ReapplyAnimated.
void OnAnimateColorize();

// Lets the skin loader's colour and picture readers colorize what they read, and joins
// OnColorize and OnAnimateColorize to their events. Start-up calls it once; later calls do
// nothing.
void InitColorizing();

}  // namespace skin
