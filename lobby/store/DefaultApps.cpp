#include "lobby/store/DefaultApps.h"

namespace lobby {
namespace {

AppItem Game(int id, const char* name, const char* url) {
    std::string icons = "http://img.site.test/icons/" + std::to_string(id);
    return AppItem{id, icons + "s.png", icons + "l.png", name, url};
}

}  // namespace

const std::vector<AppItem>& DefaultApps() {
    static const std::vector<AppItem> apps = {
        Game(101, "星海传说", "http://g.site.test/101/"),
        Game(102, "Dragon Road", "http://dragon.game.site.test/"),
        Game(103, "三国风云", "http://s1.sanguo.site.test/"),
        Game(104, "Farm Days", "http://apps.site.test/farm/"),
        Game(105, "仙剑奇缘", "http://g.site.test/105/"),
        Game(106, "Pirate Bay Battle", "http://pirate.game.site.test/"),
        Game(108, "Jpeg Kingdom", "http://g.site.test/108/"),
        Game(109, "开心农场", "http://g.site.test/109/"),
        Game(110, "武林英雄", "http://g.site.test/110/"),
        Game(111, "梦幻西游记", "http://g.site.test/111/"),
        Game(112, "星际争霸战", "http://g.site.test/112/"),
        Game(113, "水浒群英", "http://g.site.test/113/"),
        Game(114, "魔法学院", "http://g.site.test/114/"),
        Game(115, "海岛大亨", "http://g.site.test/115/"),
        Game(116, "赛车小镇", "http://g.site.test/116/"),
    };
    return apps;
}

}  // namespace lobby
