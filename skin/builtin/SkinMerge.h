#pragma once
// A skin package's tree laid over the built-in one, value by value.
#include <functional>
#include <string>
#include <boost/property_tree/ptree_fwd.hpp>

namespace skin {

// Whether a picture named in a skin value ("x.png", without "@" and hot spots) can be had.
using PictureCheck = std::function<bool(const std::string& name)>;

// Lays overlay over base: a node of overlay replaces the value of base's first node of that
// name and merges its children; nodes base lacks are added. Values that name a picture
// has_picture denies, name a node neither tree has, or are malformed colours are not taken
// (base's value stays).
void MergeSkinTree(boost::property_tree::ptree& base, const boost::property_tree::ptree& overlay,
                   const PictureCheck& has_picture);

// The picture a value names ("@x.png[1,2]", "x.png" give "x.png"); empty when it names none.
std::string PictureNameOf(const std::string& value);

}  // namespace skin
