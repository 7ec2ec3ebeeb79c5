#pragma once
// Document queries run in the page's isolated script world. Arguments arrive as strings by
// name; each function returns an array (null when there is nothing to answer).
namespace ctrls {

// name, wanted, filterOn ("1"/"0"), filterAttr, filterValue, depth.
inline constexpr const char* kQueryElementsScript = R"JS(
const out = [];
const state = document.readyState;
if ((state !== "interactive" && state !== "complete") || !document.documentElement) return out;
const tag = name.toLowerCase();
const filter = filterOn === "1";
const attr = (el, n) => el.getAttribute(n) ?? "";
const walk = (node, d) => {
  if (!node || d === 0) return;
  if (!tag || node.nodeName.toLowerCase() === tag) {
    const el = node.nodeType === 1;
    const pass = !filter || (el && attr(node, filterAttr) === filterValue);
    if (wanted) { if (el && pass) out.push(attr(node, wanted)); }
    else if (pass) out.push(el ? node.innerHTML : (node.nodeValue ?? ""));
  }
  if (d === 1) return;
  const next = d > 0 ? d - 1 : d;
  for (const c of node.childNodes) walk(c, next);
};
walk(document.documentElement, parseInt(depth, 10));
return out;
)JS";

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
