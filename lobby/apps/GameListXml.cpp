#include "lobby/apps/GameListXml.h"

#include <cstring>

#include "lobby/apps/SiteXmlParser.h"

namespace lobby {
namespace {

constexpr int kMaxDepth = 256;

// What an open element is to the reader.
enum class Frame { Group, App, Field, Skip };

// Reads a catalogue answer as it streams through expat and keeps only the groups and games,
// so memory follows what is kept, not the size of the text.
struct CatalogueReader : XmlReaderState {
    enum Mode { GameList, MenuList } mode;
    explicit CatalogueReader(Mode m) : mode(m) {}
    AppGroup root;                   // game list
    std::vector<AppItem> menu;       // menu list
    std::vector<Frame> frames;
    std::vector<AppGroup*> groups;   // the open groups, innermost last
    AppItem app;                     // the game being read
    bool appHasField = false;
    std::string* field = nullptr;    // where the open field's text goes
    size_t fieldChars = 0;           // characters in *field
    std::string idText;
    size_t gamesKept = 0, groupsKept = 0;

    void StartRoot(const XML_Char* name, const XML_Char** attrs);
    void StartInGroup(const XML_Char* name, const XML_Char** attrs);
    void StartInApp(const XML_Char* name);
    void StartApp(int id);
    void EndApp();
    void EndGroup();
};

const char* FindAttr(const XML_Char** attrs, const char* name) {
    for (int i = 0; attrs[i]; i += 2)
        if (std::strcmp(attrs[i], name) == 0) return attrs[i + 1];
    return nullptr;
}

void CatalogueReader::StartRoot(const XML_Char* name, const XML_Char** attrs) {
    if (mode == GameList) {
        if (std::strcmp(name, "gamelist") != 0) return Stop();
        groups.push_back(&root);
        frames.push_back(Frame::Group);
        return;
    }
    if (!FindAttr(attrs, "host")) return Stop();
    frames.push_back(Frame::Group);  // the menu's games are its children with an "id"
}

void CatalogueReader::StartApp(int id) {
    app = AppItem{};
    app.id = id;
    appHasField = false;
    frames.push_back(Frame::App);
}

void CatalogueReader::StartInGroup(const XML_Char* name, const XML_Char** attrs) {
    if (mode == MenuList) {
        const char* id = FindAttr(attrs, "id");
        if (id && gamesKept < kMaxCatalogueGames) return StartApp(ParseLeadingInt(id));
        frames.push_back(Frame::Skip);
        return;
    }
    if (std::strcmp(name, "type") == 0 && groupsKept < kMaxCatalogueGroups) {
        ++groupsKept;
        AppGroup& group = groups.back()->subgroups.emplace_back();
        const char* groupName = FindAttr(attrs, "name");
        size_t chars = 0;
        AppendCappedUtf8(group.name, chars, groupName ? groupName : "type_no_name", kMaxCatalogueNameChars);
        groups.push_back(&group);
        frames.push_back(Frame::Group);
    } else if (std::strcmp(name, "app") == 0 && gamesKept < kMaxCatalogueGames) {
        StartApp(0);
    } else {
        frames.push_back(Frame::Skip);
    }
}

void CatalogueReader::StartInApp(const XML_Char* name) {
    field = nullptr;
    if (std::strcmp(name, "id") == 0 && mode == GameList) field = &idText;
    else if (std::strcmp(name, "name") == 0) field = &app.name;
    else if (std::strcmp(name, "logo") == 0) field = &app.logo;
    else if (std::strcmp(name, "logo75") == 0) field = &app.logo75;
    else if (std::strcmp(name, "url") == 0) field = &app.url;
    if (!field) {
        frames.push_back(Frame::Skip);
        return;
    }
    field->clear();  // the last element of a name wins
    fieldChars = 0;
    appHasField = true;
    frames.push_back(Frame::Field);
}

// A game-list game without a single field is no game: it is dropped without a record.
void CatalogueReader::EndApp() {
    if (mode == MenuList) {
        menu.push_back(std::move(app));
        ++gamesKept;
        return;
    }
    if (!appHasField) return;
    AppGroup& parent = *groups.back();
    parent.items.push_back(std::move(app));
    parent.count = int(parent.items.size());
    ++gamesKept;
}

// A group with sub-groups counts their games.
void CatalogueReader::EndGroup() {
    AppGroup* group = groups.back();
    groups.pop_back();
    if (group == &root || group->subgroups.empty()) return;
    group->count = 0;
    for (const AppGroup& sub : group->subgroups) group->count += sub.count;
}

void OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
    auto* r = &ReaderOf<CatalogueReader>(data);
    if (r->stopped) return;  // expat may still report what it had read
    if (int(r->frames.size()) >= kMaxDepth) return r->Stop();
    if (r->frames.empty()) return r->StartRoot(name, attrs);
    switch (r->frames.back()) {
    case Frame::Group: return r->StartInGroup(name, attrs);
    case Frame::App: return r->StartInApp(name);
    case Frame::Field:
    case Frame::Skip: r->frames.push_back(Frame::Skip); return;
    }
}

void OnEnd(void* data, const XML_Char*) {
    auto* r = &ReaderOf<CatalogueReader>(data);
    if (r->stopped || r->frames.empty()) return;
    Frame closed = r->frames.back();
    r->frames.pop_back();
    if (closed == Frame::Field) {
        if (r->field == &r->idText) r->app.id = ParseLeadingInt(r->idText);
        r->field = nullptr;
    } else if (closed == Frame::App) {
        r->EndApp();
    } else if (closed == Frame::Group && r->mode == CatalogueReader::GameList) {
        r->EndGroup();
    }
}

void OnText(void* data, const XML_Char* s, int len) {
    auto* r = &ReaderOf<CatalogueReader>(data);
    if (r->stopped || r->frames.empty() || r->frames.back() != Frame::Field) return;
    std::string_view text(s, size_t(len));
    if (r->field == &r->app.name) AppendCappedUtf8(*r->field, r->fieldChars, text, kMaxCatalogueNameChars);
    else r->field->append(text);
}

// True when the whole text is well-formed and the reader took it.
bool Read(std::string_view text, CatalogueReader& reader) {
    XmlParserPtr parser = NewSiteXmlParser(reader);
    if (!parser) return false;
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    return ParseWholeText(reader, text);
}

}  // namespace

bool ParseGameListXml(std::string_view text, GameListModel& model) {
    CatalogueReader reader{CatalogueReader::GameList};
    if (!Read(text, reader)) return false;
    model.root.items = std::move(reader.root.items);
    model.root.subgroups = std::move(reader.root.subgroups);
    if (!model.root.items.empty()) model.root.count = reader.root.count;
    return true;
}

bool ParseAppMenuXml(std::string_view text, std::vector<AppItem>& menu) {
    CatalogueReader reader{CatalogueReader::MenuList};
    if (!Read(text, reader)) return false;
    menu = std::move(reader.menu);
    return true;
}

}  // namespace lobby
