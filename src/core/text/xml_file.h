// The one XML layer: every XML file of the program is read and written here, over pugixml.
//
// File form: GBK bytes whatever the declaration says; written without indentation after the
// declaration version "1.0" encoding "GB2312", through the atomic writer. Values are attributes;
// integers are decimal text, booleans "True" or "False". Child elements carry their number in
// their name ("data0", "data1", ...). Namespace prefixes and declarations are ignored on read:
// names are compared without their prefix and xmlns attributes are never read as values.
#pragma once

#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using xml_skeleton = std::function<void(pugi::xml_document&)>;

// Reads path into doc. Bad GBK bytes or a document that is not well formed raise file_error
// naming the problem; a missing file raises file_error too.
void xml_read_file(const std::string& path, pugi::xml_document& doc);
// Writes doc to path (GBK, declaration first, no indentation). Text GBK cannot hold raises
// convert_error, a failed write file_error; the old file then stays as it was.
void xml_write_file(const std::string& path, const pugi::xml_document& doc);
// Writes the empty skeleton that make builds to path.
void xml_create_file(const std::string& path, const xml_skeleton& make);
// The document of path for reading or updating: the skeleton is written first when the file is
// missing, then the file is read.
void xml_open_file(const std::string& path, pugi::xml_document& doc, const xml_skeleton& make);
// The same for an update that rewrites the file: a file that cannot be read is not overwritten
// but kept aside (see unreadable_file.h), and the update starts from the skeleton.
void xml_open_for_update(const std::string& path, pugi::xml_document& doc, const xml_skeleton& make);

// base + decimal index: "cp" and 3 give "cp3".
std::string xml_numbered(std::string_view base, int index);
// The element's name without a namespace prefix.
std::string_view xml_local_name(pugi::xml_node node);
// The first child element named name; a missing one is created empty at the end of the children
// (in memory; it reaches the file when the document is written).
pugi::xml_node xml_child(pugi::xml_node parent, std::string_view name);
// The child elements in document order (readers take children by position).
std::vector<pugi::xml_node> xml_elements(pugi::xml_node parent);
// Removes every child of node.
void xml_clear(pugi::xml_node node);
// Appends a child element named name.
pugi::xml_node xml_add(pugi::xml_node parent, std::string_view name);

// The attribute's text, or def when the element has no such attribute. Integers are read from
// decimal text and booleans from "True"/"False" (letter case ignored); another text raises
// convert_error.
std::string xml_read_attr(pugi::xml_node node, const char* name, std::string_view def);
std::string xml_read_attr(pugi::xml_node node, const char* name, const char* def);
int32_t xml_read_attr(pugi::xml_node node, const char* name, int32_t def);
bool xml_read_attr(pugi::xml_node node, const char* name, bool def);

// Sets the attribute (appending it when missing) to the value's text form.
void xml_write_attr(pugi::xml_node node, const char* name, std::string_view value);
void xml_write_attr(pugi::xml_node node, const char* name, const char* value);
void xml_write_attr(pugi::xml_node node, const char* name, bool value);
void xml_write_attr_int(pugi::xml_node node, const char* name, int64_t value);
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void xml_write_attr(pugi::xml_node node,
                                                                                const char* name, T value) {
    xml_write_attr_int(node, name, static_cast<int64_t>(value));
}
