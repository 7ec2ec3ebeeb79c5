#pragma once
// The control's own document queries, run in the page's isolated script world (element
// queries are the page layer's). Arguments arrive as strings by name; each function returns an
// array (null when there is nothing to answer).
namespace ctrls {

inline constexpr const char* kBodySizeScript = R"JS(
const b = document.body;
return b ? [b.offsetWidth, b.offsetHeight] : [0, 0];
)JS";

// The largest plug-in area (one both wider and taller than the largest so far), plus room for
// the window's frame; the page then shows a vertical scroll bar only when needed.
inline constexpr const char* kFlashSizeScript = R"JS(
if (!(document instanceof HTMLDocument)) return null;
let w = 0, h = 0;
for (const el of document.querySelectorAll("object, embed")) {
  const r = el.getBoundingClientRect();
  if (r.width > w && r.height > h) { w = Math.round(r.width); h = Math.round(r.height); }
}
if (document.documentElement) {
  document.documentElement.style.overflowX = "hidden";
  document.documentElement.style.overflowY = "auto";
}
return [w + 30, h + 200];
)JS";

inline constexpr const char* kBodyTextScript = R"JS(
const b = document.body;
return b ? [b.outerText ?? ""] : null;
)JS";

inline constexpr const char* kDocumentHtmlScript = R"JS(
if (!(document instanceof HTMLDocument) || !document.documentElement) return null;
const states = { loading: 1, interactive: 3, complete: 4 };
const dt = document.doctype ? new XMLSerializer().serializeToString(document.doctype) + "\n" : "";
return [states[document.readyState] ?? 0, dt + document.documentElement.outerHTML];
)JS";

}  // namespace ctrls
