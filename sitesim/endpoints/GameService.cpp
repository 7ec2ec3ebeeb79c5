// The game service on gadget.site.test. Its form requests are POSTs signed as SignedForm.h says,
// with the cookies "id" and "t" of a live session; anything else gets 403 and the reason.
//   /zuviduzedu/config    <config><item><value>MINUTES</value></item></config>
//   /zuviduzedu/players   game=K&number=N&server=S: the first N players of data/players.json as
//                         <players><playerinfo><playerid/><nickname/><headurl/></playerinfo>…
//   /zuviduzedu/apply     applicant=ID&accepter=A&accepter=B…&game=K: "true" when the applicant
//                         is the session's user and every accepter a listed player, else "false"
//   /zuviduzedu/check     code=C&uid=ID: "Success" for the site's code, else the wrong-code text
//   /zuviduzedu/gamelist  the catalogue of data/games.json (Catalogue.h)
// GET /login.do: the session user's profile page as XHTML (spans "name" and "time", images
// "head" and "headurl": the account's "head" of accounts.json, else the site's default
// pictures); 403 without a session.
// Test controls, GET on any host:
//   /__gameservice/session?uid=U   a new session: "id=U; t=TICKET"
//   /__gameservice/config?minutes=N   the configuration's value (default 5)
//   /__gameservice/code?value=C       the verification code the check accepts (default "7Kq2")
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <charconv>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "sitesim/common/Escape.h"
#include "sitesim/endpoints/Catalogue.h"
#include "sitesim/endpoints/Endpoints.h"
#include "sitesim/endpoints/LoginState.h"
#include "sitesim/endpoints/SignedForm.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

constexpr char kGadgetHost[] = "gadget.site.test";
constexpr char kWrongCode[] = "Error,Message:The verification Code you provided is not correct";
constexpr char kHeadUrl[] = "http://img.site.test/heads/11.png";
constexpr char kBigHeadUrl[] = "http://img.site.test/heads/12.png";

using ptree = boost::property_tree::ptree;

// Shared by all handlers of this group. The mutex guards minutes and code, which the test controls
// change while other requests may be reading them; logins is set once, before the routes are
// added. Both values are plain text and are never parsed here.
struct ServiceState {
    std::shared_ptr<LoginState> logins;
    std::mutex mutex;
    std::string minutes = "5";
    std::string code = "7Kq2";
};
using State = std::shared_ptr<ServiceState>;

// False when the file cannot be read or is not valid JSON; the parser's exception is caught here
// so that it does not reach the handlers.
bool ReadJson(const Site& site, const char* file, ptree& tree) {
    std::string text;
    if (!site.ReadData(file, text)) return false;
    try {
        std::istringstream in(text);
        boost::property_tree::read_json(in, tree);
        return true;
    } catch (const boost::property_tree::json_parser_error&) {
        return false;
    }
}

// Gives an absent child as a static empty tree, so callers can loop over the result without a
// test. Otherwise the reference points into tree, which must outlive it.
const ptree& Child(const ptree& tree, const char* key) {
    static const ptree none;
    auto child = tree.get_child_optional(key);
    return child ? *child : none;
}

// The first field of that name wins and an absent one reads as empty. Fields that may repeat, such
// as accepter, have to be looped over instead.
std::string Field(const Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return {};
}

constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Expects a finished document, declaration included; a caller that wants another content type must
// set it after this call, as Profile does.
void Xml(Reply& reply, std::string document) {
    reply.Text(200, std::move(document));
    reply.content_type = "text/xml; charset=utf-8";
    reply.Header("Cache-Control", "no-store");
}

// Escapes the text but not the name, so names must be fixed tags: a nickname of a&b becomes
// a&amp;b inside its element.
std::string Element(const char* name, const std::string& text) {
    return std::string("<") + name + ">" + EscapeMarkup(text) + "</" + name + ">";
}

// The session's user of a signed request, or 0 after answering 403.
int32_t Admit(const State& state, const Request& request, Reply& reply, Site& site) {
    state->logins->EnsureLoaded(site);
    // The form is checked first and the session is looked up only when the form passed, so a
    // request failing both is told about the form. An empty reason means accepted. Since 0 stands
    // for "no user", callers must stop on it: the 403 is already in the reply.
    std::string why = CheckSignedForm(request);
    int32_t uid = why.empty() ? state->logins->SessionOf(request.Cookies()) : 0;
    if (why.empty() && uid == 0) why = "no session";
    if (!why.empty()) reply.Text(403, "sitesim: " + why + "\n");
    return uid;
}

void Config(const State& state, const Request& request, Reply& reply, Site& site) {
    if (!Admit(state, request, reply, site)) return;
    // Taken only after Admit, so the lock is not held while the signature and the session are
    // checked.
    std::lock_guard hold(state->mutex);
    // The brackets are needed: they make a std::string first, as two character arrays cannot be
    // added.
    Xml(reply, kXmlDeclaration + ("<config><item>" + Element("value", state->minutes) + "</item></config>\n"));
}

void Players(const State& state, const Request& request, Reply& reply, Site& site) {
    if (!Admit(state, request, reply, site)) return;
    ptree tree;
    ReadJson(site, "players.json", tree);
    // Stays 0 when the number is missing, not numeric or out of range for an int, and the list is
    // then empty. Only the leading digits count, so "2x" reads as 2.
    int limit = 0;
    std::string number = Field(request.FormFields(), "number");
    std::from_chars(number.data(), number.data() + number.size(), limit);
    std::string xml = "<players>";
    int count = 0;
    for (const auto& [unused, p] : Child(tree, "players")) {
        // Compares before counting up: with a limit of 2 the counts 0 and 1 pass and the third
        // player ends the loop. A negative limit ends it at once.
        if (count++ >= limit) break;
        xml += "<playerinfo>" + Element("playerid", p.get<std::string>("playerid", "")) +
               Element("nickname", p.get<std::string>("nickname", "")) +
               Element("headurl", p.get<std::string>("headurl", "")) + "</playerinfo>";
    }
    Xml(reply, kXmlDeclaration + xml + "</players>\n");
}

// A refused application is still a 200 with the text "false"; 403 is kept for requests that Admit
// turns away.
void Apply(const State& state, const Request& request, Reply& reply, Site& site) {
    int32_t uid = Admit(state, request, reply, site);
    if (!uid) return;
    ptree tree;
    ReadJson(site, "players.json", tree);
    std::set<std::string> known;
    for (const auto& [unused, p] : Child(tree, "players")) known.insert(p.get<std::string>("playerid", ""));
    // The id "0" never counts as a player, even if the file lists it, so accepter=0 always gives
    // "false".
    known.erase("0");
    Fields fields = request.FormFields();
    // Compared as text with the session's user, so the applicant must be written exactly as
    // std::to_string writes it: 10001 passes, 010001 does not.
    bool ok = Field(fields, "applicant") == std::to_string(uid);
    int accepters = 0;
    for (const auto& [n, v] : fields)
        if (n == "accepter") {
            ++accepters;
            // One unknown accepter spoils the whole application. For accepter=11&accepter=16 both
            // must be listed; the loop goes on after a miss, but ok can no longer turn true.
            ok = ok && known.count(v);
        }
    // The count matters because with no accepter at all the loop leaves ok as it was.
    reply.Text(200, ok && accepters > 0 ? "true" : "false");
}

void Check(const State& state, const Request& request, Reply& reply, Site& site) {
    int32_t uid = Admit(state, request, reply, site);
    if (!uid) return;
    Fields fields = request.FormFields();
    std::lock_guard hold(state->mutex);
    // The code must match exactly, including case, and the uid must be the session's user. A wrong
    // uid gets the same wrong-code text as a wrong code.
    bool right = Field(fields, "code") == state->code && Field(fields, "uid") == std::to_string(uid);
    reply.Text(200, right ? "Success" : kWrongCode);
}

void GameList(const State& state, const Request& request, Reply& reply, Site& site) {
    if (!Admit(state, request, reply, site)) return;
    Xml(reply, GameListXml(site));
}

// Needs the session cookies but no signature, as it is a plain GET, so it looks the session up
// itself and does not go through Admit.
void Profile(const State& state, const Request& request, Reply& reply, Site& site) {
    state->logins->EnsureLoaded(site);
    int32_t uid = state->logins->SessionOf(request.Cookies());
    if (!uid) {
        reply.Text(403, "sitesim: no session\n");
        return;
    }
    std::string name = state->logins->NameOf(uid);
    std::string own = state->logins->HeadOf(uid);
    // An account's own portrait fills both pictures; the two defaults differ, so an account
    // without one shows two different addresses.
    const std::string head = own.empty() ? kHeadUrl : own, big = own.empty() ? kBigHeadUrl : own;
    const std::string page = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>" + EscapeMarkup(name) +
                             "</title></head><body><span class=\"name\">" + EscapeMarkup(name) +
                             "</span><span class=\"time\">" + std::to_string(std::time(nullptr)) +
                             "</span><img class=\"head\" src=\"" + EscapeMarkup(head) + "\"/><img class=\"headurl\" src=\"" +
                             EscapeMarkup(big) + "\"/></body></html>\n";
    Xml(reply, kXmlDeclaration + page);
    // Must follow Xml, which sets text/xml.
    reply.content_type = "application/xhtml+xml; charset=utf-8";
}

void Control(const State& state, const Request& request, Reply& reply, Site& site) {
    state->logins->EnsureLoaded(site);
    reply.Header("Cache-Control", "no-store");
    // sizeof counts the literal's terminating zero, hence the minus one: 15 characters are cut,
    // and /__gameservice/config leaves "config".
    const std::string command = request.path.substr(sizeof "/__gameservice/" - 1);
    std::lock_guard hold(state->mutex);
    if (command == "session") {
        int32_t uid = 0;
        std::string text = request.Param("uid");
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), uid);
        // The whole text must be a number that fits int32_t, so "12x" and an empty value are
        // refused. So is 0, which SessionOf's callers take as no session.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || uid == 0) {
            reply.Text(400, "uid missing\n");
            return;
        }
        // The body has the form of a Cookie header's value, so a test can send it back unchanged.
        reply.Text(200, "id=" + text + "; t=" + state->logins->OpenSession(uid));
    } else if (command == "config") {
        // Stored unchecked, which lets a test make the service send any text as its value.
        state->minutes = request.Param("minutes");
        reply.Text(200, "ok");
    } else if (command == "code") {
        state->code = request.Param("value");
        reply.Text(200, "ok");
    } else {
        reply.Text(404, "unknown game-service control: " + command + "\n");
    }
}

// Binds the state to a handler so that it fits the router's three-argument form. The lambda holds
// its own shared_ptr, which keeps the state alive as long as the route exists.
Handler With(const State& state, void (*handler)(const State&, const Request&, Reply&, Site&)) {
    return [state, handler](const Request& request, Reply& reply, Site& site) { handler(state, request, reply, site); };
}

}  // namespace

// One ServiceState is made per call and shared by all the routes, so a value set through a control
// is seen by the next config or check request.
void RegisterGameService(Router& router, const std::shared_ptr<LoginState>& logins) {
    auto state = std::make_shared<ServiceState>();
    state->logins = logins;
    router.Add("POST", kGadgetHost, "/zuviduzedu/config", With(state, Config));
    router.Add("POST", kGadgetHost, "/zuviduzedu/players", With(state, Players));
    router.Add("POST", kGadgetHost, "/zuviduzedu/apply", With(state, Apply));
    router.Add("POST", kGadgetHost, "/zuviduzedu/check", With(state, Check));
    router.Add("POST", kGadgetHost, "/zuviduzedu/gamelist", With(state, GameList));
    router.Add("GET", kGadgetHost, "/login.do", With(state, Profile));
    // The empty host makes the controls answer on every host, unlike the service routes above.
    router.Add("GET", "", "/__gameservice/*", With(state, Control));
}

}  // namespace sitesim
