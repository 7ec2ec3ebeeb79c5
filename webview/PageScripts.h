#pragma once
// The scripts the page layer runs in its isolated script world. Each is a function body; its
// arguments arrive as data, by name.
namespace webview {

inline constexpr const char* kScriptWorld = "tlbrowser";

// findElements(name, wanted, filterAttr, filterValue, depth): the values of attribute `wanted`
// of the nodes named `name` (any node when empty) whose attribute filterAttr equals filterValue
// exactly (no filter when null), in document order from the root element. Without a wanted
// attribute, the inner HTML of matching elements (other nodes' text). Depth 0 finds nothing,
// 1 the root element only, n the root and n - 1 levels below it; a negative depth has no
// limit. Frames' documents are not entered. Nothing while the document is still loading.
inline constexpr const char* kFindElementsFunction = R"JS(
function findElements(name, wanted, filterAttr, filterValue, depth) {
  const out = [];
  const state = document.readyState;
  if ((state !== "interactive" && state !== "complete") || !document.documentElement) return out;
  const tag = (name ?? "").toLowerCase();
  const attr = (el, n) => el.getAttribute(n) ?? "";
  const walk = (node, d) => {
    if (!node || d === 0) return;
    if (!tag || node.nodeName.toLowerCase() === tag) {
      const el = node.nodeType === 1;
      const pass = filterAttr === null || (el && attr(node, filterAttr) === filterValue);
      if (wanted) { if (el && pass) out.push(attr(node, wanted)); }
      else if (pass) out.push(el ? node.innerHTML : (node.nodeValue ?? ""));
    }
    if (d === 1) return;
    const next = d > 0 ? d - 1 : d;
    for (const c of node.childNodes) walk(c, next);
  };
  walk(document.documentElement, depth);
  return out;
}
)JS";

// One element query; arguments: name, wanted, filterOn ("1"/"0"), filterAttr, filterValue,
// depth (decimal), all text.
inline constexpr const char* kElementQueryScript = R"JS(
return findElements(name, wanted, filterOn === "1" ? filterAttr : null, filterValue, parseInt(depth, 10));
)JS";

// What the host reports of a document; arguments: applyScroll, hostFlags, overflowFlags
// (numbers). The game address and the icon links look near the root first, then everywhere.
inline constexpr const char* kPageFactsScript = R"JS(
const state = document.readyState;
const near = (a, b, c, d) => { const r = findElements(a, b, c, d, 3); return r.length ? r : findElements(a, b, c, d, -1); };
const game = near("input", "value", "id", "gameurl");
let links = findElements("link", "href", "rel", "shortcut icon", 3);
if (!links.length) links = findElements("link", "href", "rel", "icon", -1);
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

// A navigation started from inside the document: a form post (argument post: form fields, sent
// when hasPost is "1") into the frame named by frame (the document itself when empty), or a
// plain navigation of that frame. Answers ["1"] once started, [""] when no such frame exists.
inline constexpr const char* kScriptNavigationScript = R"JS(
const target = frame === "" || frame === "_top" ? "_self" : frame;
if (hasPost !== "1") {
  const w = window.frames[frame];
  if (!w) return [""];
  w.location.href = url;
  return ["1"];
}
if (target !== "_self" && !window.frames[target]) return [""];
const f = document.createElement("form");
f.method = "post";
f.action = url;
f.target = target;
f.style.display = "none";
for (const [k, v] of new URLSearchParams(post)) {
  const i = document.createElement("input");
  i.type = "hidden";
  i.name = k;
  i.value = v;
  f.appendChild(i);
}
(document.body || document.documentElement).appendChild(f);
f.submit();
f.remove();
return ["1"];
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
