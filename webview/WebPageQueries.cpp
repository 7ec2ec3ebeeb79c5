// Queries of the page's documents in the isolated script world.
#include "sys/log/Logging.h"
#include "webview/PageScripts.h"
#include "webview/WebPageImpl.h"

namespace webview {

namespace {
const std::string& PageFactsScript() {
    static const std::string script = std::string(kFindElementsFunction) + kPageFactsScript;
    return script;
}
}  // namespace

namespace {
struct FrameErrorCall {
    std::weak_ptr<Impl> page;
    std::string url;
    int status;
};
}  // namespace

// WebKit does not name the frame of a response; the top document's frame elements do.
void WebPage::Impl::ReportFrameError(const std::string& url, int status) {
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    g_variant_dict_insert(&args, "url", "s", url.c_str());
    webkit_web_view_call_async_javascript_function(
        view, kFrameNameScript, -1, g_variant_dict_end(&args), kScriptWorld, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            std::unique_ptr<FrameErrorCall> call(static_cast<FrameErrorCall*>(p));
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
            std::string name;
            if (value && jsc_value_is_string(value)) {
                char* s = jsc_value_to_string(value);
                name = Str(s);
                g_free(s);
            }
            if (value) g_object_unref(value);
            auto self = call->page.lock();
            if (self && self->events.navigateError) self->events.navigateError(call->url, name, call->status);
        },
        new FrameErrorCall{weak_from_this(), url, status});
}

namespace {
std::string PropString(JSCValue* obj, const char* name) {
    JSCValue* v = jsc_value_object_get_property(obj, name);
    std::string out;
    if (v && jsc_value_is_string(v)) {
        char* s = jsc_value_to_string(v);
        out = Str(s);
        g_free(s);
    }
    if (v) g_object_unref(v);
    return out;
}
int PropInt(JSCValue* obj, const char* name) {
    JSCValue* v = jsc_value_object_get_property(obj, name);
    int out = v && jsc_value_is_number(v) ? jsc_value_to_int32(v) : 0;
    if (v) g_object_unref(v);
    return out;
}
PageFacts ReadFacts(JSCValue* obj) {
    PageFacts f;
    if (!obj || !jsc_value_is_object(obj)) return f;
    f.readyState = PropString(obj, "readyState");
    f.cookie = PropString(obj, "cookie");
    f.gameUrl = PropString(obj, "gameUrl");
    f.bodyWidth = PropInt(obj, "bodyWidth");
    f.bodyHeight = PropInt(obj, "bodyHeight");
    f.pluginWidth = PropInt(obj, "pluginWidth");
    f.pluginHeight = PropInt(obj, "pluginHeight");
    JSCValue* links = jsc_value_object_get_property(obj, "links");
    if (links && jsc_value_is_array(links)) {
        int n = PropInt(links, "length");
        for (int i = 0; i < n; ++i) {
            JSCValue* item = jsc_value_object_get_property_at_index(links, guint(i));
            char* s = item && jsc_value_is_string(item) ? jsc_value_to_string(item) : nullptr;
            f.iconLinks.push_back(Str(s));
            g_free(s);
            if (item) g_object_unref(item);
        }
    }
    if (links) g_object_unref(links);
    return f;
}

struct QueryCall {
    std::weak_ptr<Impl> page;
    std::function<void(const PageFacts&)> done;
};
}  // namespace

void WebPage::Query(bool applyScrollStyle, std::function<void(const PageFacts&)> done) {
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    g_variant_dict_insert(&args, "applyScroll", "i", gint32(applyScrollStyle ? 1 : 0));
    g_variant_dict_insert(&args, "hostFlags", "i", gint32(impl->hostFlags));
    g_variant_dict_insert(&args, "overflowFlags", "i", gint32(impl->overflowFlags));
    auto* call = new QueryCall{impl, std::move(done)};
    webkit_web_view_call_async_javascript_function(
        impl->view, PageFactsScript().c_str(), -1, g_variant_dict_end(&args), kScriptWorld, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            std::unique_ptr<QueryCall> call(static_cast<QueryCall*>(p));
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                WEBKIT_WEB_VIEW(source), result, &error);
            if (error) {
                LOG(LS_WARNING) << "page query failed: " << error->message;
                g_error_free(error);
            }
            PageFacts facts = ReadFacts(value);
            if (value) g_object_unref(value);
            if (call->page.lock() && call->done) call->done(facts);
        },
        call);
}

namespace {
struct ScriptCall {
    std::weak_ptr<Impl> page;
    std::function<void(bool, std::vector<std::string>)> done;
};

std::string ItemText(JSCValue* item) {
    if (!item || jsc_value_is_null(item) || jsc_value_is_undefined(item)) return "";
    char* s = jsc_value_to_string(item);
    std::string out = Str(s);
    g_free(s);
    return out;
}
}  // namespace

void WebPage::RunScript(const std::string& body, const std::vector<std::pair<std::string, std::string>>& args,
                        std::function<void(bool, std::vector<std::string>)> done) {
    impl->RunScript(body, args, std::move(done));
}

void WebPage::Impl::RunScript(const std::string& body, const std::vector<std::pair<std::string, std::string>>& args,
                              std::function<void(bool, std::vector<std::string>)> done) {
    GVariantDict dict;
    g_variant_dict_init(&dict, nullptr);
    for (const auto& [name, value] : args) g_variant_dict_insert(&dict, name.c_str(), "s", value.c_str());
    auto* call = new ScriptCall{weak_from_this(), std::move(done)};
    webkit_web_view_call_async_javascript_function(
        view, body.c_str(), -1, g_variant_dict_end(&dict), kScriptWorld, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(p));
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
            bool ok = value && jsc_value_is_array(value);
            std::vector<std::string> items;
            if (ok) {
                int n = PropInt(value, "length");
                for (int i = 0; i < n; ++i) {
                    JSCValue* item = jsc_value_object_get_property_at_index(value, guint(i));
                    items.push_back(ItemText(item));
                    if (item) g_object_unref(item);
                }
            }
            if (value) g_object_unref(value);
            if (call->page.lock() && call->done) call->done(ok, std::move(items));
        },
        call);
}

void WebPage::QueryElements(const ElementQuery& q, std::function<void(std::vector<std::string>)> done) {
    static const std::string script = std::string(kFindElementsFunction) + kElementQueryScript;
    RunScript(script,
              {{"name", q.name}, {"wanted", q.wanted}, {"filterOn", q.filterAttr ? "1" : "0"},
               {"filterAttr", q.filterAttr.value_or("")}, {"filterValue", q.filterValue},
               {"depth", std::to_string(q.depth)}},
              [done = std::move(done)](bool ok, std::vector<std::string> items) {
                  if (done) done(ok ? std::move(items) : std::vector<std::string>());
              });
}

void WebPage::Impl::StartScripted() {
    if (loading || scripted.empty()) return;
    while (!scripted.empty()) {
        Request r = std::move(scripted.front());
        scripted.pop_front();
        RunScript(kScriptNavigationScript,
                       {{"url", r.url}, {"frame", r.targetFrame}, {"post", r.postData},
                        {"hasPost", r.postData.empty() ? "0" : "1"}},
                       [url = r.url](bool ok, std::vector<std::string> items) {
                           if (!ok || items.empty() || items[0] != "1")
                               LOG(LS_WARNING) << "page: no frame took the navigation to " << url;
                       });
    }
}

}  // namespace webview
