/*
 * Holds JavaScript as C++ string constants. The first script collects a page's state in one pass
 * (load state, cookie, game address, icon links, body and plugin size) and returns it as one
 * object, setting the scroll bars on the way when asked. The second turns a frame's address back
 * into its name.
 */
#pragma once
// The document query run in the host's isolated script world. Arguments arrive as data:
// applyScroll (bool), hostFlags and overflowFlags (numbers).
namespace webview {

inline constexpr const char* kScriptWorld = "tlbrowser";

// A function body, hence the return at its end. In find the root element is level 1, so depth 3
// reaches html, head and the links in head, while -1 walks the whole tree; before "interactive" it
// finds nothing. The plugin size changes only for an element larger in both directions: 0x0,
// 300x200, 640x100 in document order give 300x200. Bit 8 of hostFlags leaves the overflow styles
// alone.
inline constexpr const char* kPageQueryScript = R"JS(
const state = document.readyState;
const ready = state === "interactive" || state === "complete";
function find(tag, wanted, filterName, filterValue, depth) {
  const out = [];
  const walk = (node, level) => {
    if (node.nodeType !== 1) return;
    if (node.nodeName.toLowerCase() === tag &&
        (!filterName || (node.getAttribute(filterName) ?? "") === filterValue))
      out.push(node.getAttribute(wanted) ?? "");
    if (depth !== -1 && level >= depth) return;
    for (let c = node.firstChild; c; c = c.nextSibling) walk(c, level + 1);
  };
  if (ready && document.documentElement) walk(document.documentElement, 1);
  return out;
}
const near = (a, b, c, d, e) => { const r = find(a, b, c, d, 3); return r.length ? r : find(a, b, c, d, -1); };
const game = near("input", "value", "id", "gameurl");
let links = find("link", "href", "rel", "shortcut icon", 3);
if (!links.length) links = find("link", "href", "rel", "icon", -1);
let pw = 0, ph = 0, first = true;
for (const el of document.querySelectorAll("object, embed, canvas")) {
  const r = el.getBoundingClientRect();
  const w = Math.round(r.width), h = Math.round(r.height);
  if (first) { if (w > 0 && h > 0) { pw = w; ph = h; } first = false; }
  else if (w > pw && h > ph) { pw = w; ph = h; }
}
if (applyScroll && !(hostFlags & 8) && document.documentElement) {
  const st = document.documentElement.style;
  st.overflowX = (overflowFlags & 1) ? "hidden" : "auto";
  st.overflowY = (overflowFlags & 2) ? "hidden" : "auto";
}
const body = document.body;
return { readyState: state, cookie: state === "complete" ? document.cookie : "",
         gameUrl: game.length ? game[0] : "", links: links,
         bodyWidth: body ? body.offsetWidth : 0, bodyHeight: body ? body.offsetHeight : 0,
         pluginWidth: pw, pluginHeight: ph };
)JS";

// The name of the frame element showing an address (argument url), or "".
inline constexpr const char* kFrameNameScript = R"JS(
for (const el of document.querySelectorAll("iframe, frame")) {
  let src = "";
  try { src = new URL(el.getAttribute("src") ?? "", document.baseURI).href; } catch (e) { continue; }
  if (src === url) return el.getAttribute("name") ?? "";
}
return "";
)JS";

}  // namespace webview
