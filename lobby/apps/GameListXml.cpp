#include "lobby/apps/GameListXml.h"

namespace lobby {

void ReadAppFields(const XmlElement& element, AppItem& item, AppIdFrom idFrom) {
    for (const XmlElement& child : element.children) {
        if (child.name == "id" && idFrom == AppIdFrom::Element) item.id = ParseLeadingInt(child.text);
        else if (child.name == "name") item.name = child.text;
        else if (child.name == "logo") item.logo = child.text;
        else if (child.name == "logo75") item.logo75 = child.text;
        else if (child.name == "url") item.url = child.text;
    }
}

void ParseGameListNode(AppGroup& parent, const XmlElement& element) {
    if (element.name == "type") {
        AppGroup& group = parent.subgroups.emplace_back();
        const std::string* name = element.FindAttribute("name");
        group.name = name ? *name : "type_no_name";
        for (const XmlElement& child : element.children) ParseGameListNode(group, child);
        if (!group.subgroups.empty()) {
            group.count = 0;
            for (const AppGroup& sub : group.subgroups) group.count += sub.count;
        }
    } else if (element.name == "app") {
        ReadAppFields(element, parent.items.emplace_back(), AppIdFrom::Element);
        parent.count = int(parent.items.size());
    }
}

bool ParseGameListXml(std::string_view text, GameListModel& model) {
    std::optional<XmlElement> root = ParseXmlTree(text);
    if (!root || root->name != "gamelist") return false;
    model.root.items.clear();
    model.root.subgroups.clear();
    for (const XmlElement& child : root->children) ParseGameListNode(model.root, child);
    return true;
}

bool ParseAppMenuXml(std::string_view text, std::vector<AppItem>& menu) {
    std::optional<XmlElement> root = ParseXmlTree(text);
    if (!root || !root->FindAttribute("host")) return false;
    menu.clear();
    for (const XmlElement& child : root->children) {
        const std::string* id = child.FindAttribute("id");
        if (!id) continue;
        AppItem& item = menu.emplace_back();
        item.id = ParseLeadingInt(*id);
        ReadAppFields(child, item, AppIdFrom::Attribute);
    }
    return true;
}

}  // namespace lobby
