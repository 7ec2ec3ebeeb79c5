#include "base/loader/DataLoader.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include "base/util/InfoShape.h"

namespace qvbase {

namespace pt = boost::property_tree;

int NextTypeId() {
    static int counter = 0;
    return ++counter;
}

std::string TrailingIdentifier(const std::string& text) {
    size_t i = text.size();
    while (i > 0) {
        unsigned char c = static_cast<unsigned char>(text[i - 1]);
        if (!(std::isalnum(c) && c < 0x80) && c != '_') break;
        --i;
    }
    return text.substr(i);
}

DataLoader::DataLoader() : tree(std::make_unique<pt::ptree>()) {}

DataLoader::~DataLoader() = default;

bool DataLoader::LoadSource(const std::string&, std::ostream&) { return false; }

bool DataLoader::SetTree(std::istream& in) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    InfoShape shape = ScanInfoShape(text);
    if (shape.directive || shape.depth > kMaxInfoNesting) return false;
    auto fresh = std::make_unique<pt::ptree>();
    try {
        std::istringstream src(text);
        pt::read_info(src, *fresh);
    } catch (const pt::ptree_error&) {
        return false;
    }
    tree = std::move(fresh);
    return true;
}

bool DataLoader::LoadFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    return SetTree(in);
}

bool DataLoader::LoadStream(std::istream& in) { return SetTree(in); }

const pt::ptree* DataLoader::GetChild(const std::string& path) const {
    auto child = tree->get_child_optional(pt::ptree::path_type(path, '.'));
    return child ? &*child : nullptr;
}

bool DataLoader::HasValue(const std::string& path) const { return GetChild(path) != nullptr; }

std::string DataLoader::GetValue(const std::string& path) const {
    std::string v;
    GetValue(path, v);
    return v;
}

bool DataLoader::GetValue(const std::string& path, std::string& out) const {
    const pt::ptree* node = GetChild(path);
    if (!node) return false;
    out = node->data();
    return true;
}

void DataLoader::ResetCaches() {
    for (auto& [id, store] : stores) store->Reset();
}

bool& DataLoader::GetBool(const std::string& path) {
    auto& e = Get<bool>(path, false);
    e.state = 1;
    return e.value;
}

const std::string* DataLoader::FindString(const std::string& path) { return Find<std::string>(path); }
const kit::Color* DataLoader::FindColor(const std::string& path) { return Find<kit::Color>(path); }
const kit::Image* DataLoader::FindImage(const std::string& path) { return Find<kit::Image>(path); }

const kit::Color* DataLoader::FindColorByRef(const std::string& path) {
    const std::string* name = FindString(path);
    return name ? FindColor("@" + *name) : nullptr;
}

const kit::Image* DataLoader::FindImageByRef(const std::string& path) {
    const std::string* name = FindString(path);
    return name ? FindImage("@" + *name) : nullptr;
}

kit::Image& DataLoader::GetImage(const std::string& name) {
    auto& e = Get<kit::Image>(name, NullImage());
    e.state = 1;
    return e.value;
}

const kit::Color& DataLoader::NullColor() {
    static const kit::Color c;
    return c;
}

const kit::Image& DataLoader::NullImage() {
    static const kit::Image img;
    return img;
}

void DataLoader::SetColorizer(ColorHook color, ImageHook image) {
    colorizeColor = std::move(color);
    colorizeImage = std::move(image);
}


const bool& DataTraits<bool>::Default() {
    static const bool v = false;
    return v;
}
const int& DataTraits<int>::Default() {
    static const int v = 0;
    return v;
}
const unsigned char& DataTraits<unsigned char>::Default() {
    static const unsigned char v = 0;
    return v;
}
const std::string& DataTraits<std::string>::Default() {
    static const std::string v;
    return v;
}
const kit::String& DataTraits<kit::String>::Default() {
    static const kit::String v;
    return v;
}
const kit::Size& DataTraits<kit::Size>::Default() {
    static const kit::Size v;
    return v;
}
const kit::Point& DataTraits<kit::Point>::Default() {
    static const kit::Point v;
    return v;
}
const kit::Rect& DataTraits<kit::Rect>::Default() {
    static const kit::Rect v;
    return v;
}
const kit::Value& DataTraits<kit::Value>::Default() {
    static const kit::Value v;
    return v;
}

}  // namespace qvbase
