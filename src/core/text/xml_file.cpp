/*
 * Reads and writes XML files stored as GBK while the document in memory is UTF-8, and gives access
 * to elements and attributes. Reading converts the bytes, parses them aside and hands the document
 * over only on success; writing converts the whole text before the atomic writer gets it. Opening
 * for update ties in with the unreadable-file record, so a damaged file is set aside before a
 * fresh skeleton takes its place. Attribute reads use the default only when the attribute is
 * missing.
 */
#include "core/text/xml_file.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "core/convert.h"
#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/unreadable_file.h"

namespace {

// Written by hand in front of the document, because the saved text is UTF-8 until the final
// conversion.
constexpr std::string_view xml_declaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n";

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Collects the output in memory, so it can be converted as a whole before anything reaches the
// disk.
struct string_writer : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

} // namespace

void xml_read_file(const std::string& path, pugi::xml_document& doc) {
    const std::string text = gbk_to_utf8(read_file_bytes(path));
    // Parsing into a separate document leaves the caller's doc as it was when an error is raised
    // below.
    pugi::xml_document parsed;
    // The encoding is given outright because the text is already converted, whatever its
    // declaration says.
    const pugi::xml_parse_result result =
        parsed.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // The user is told where, in words of their own language, not the parser's English.
    if (!result) {
        const size_t end = std::min(text.size(), static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)));
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(end), '\n');
        throw file_error("文件第" + std::to_string(line) + "行格式有误");
    }
    if (!parsed.document_element())
        throw file_error("XML 文件没有根元素");
    // Moved, not copied: a plan file runs to megabytes.
    doc = std::move(parsed);
}

void xml_write_file(const std::string& path, const pugi::xml_document& doc) {
    string_writer writer;
    // Raw format adds no indentation or line breaks, and the library's own declaration is left out
    // so the file does not get two.
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string text(xml_declaration);
    text += writer.out;
    text += "\r\n";
    write_file_atomic(path, utf8_to_gbk(text));
}

void xml_create_file(const std::string& path, const xml_skeleton& make) {
    pugi::xml_document doc;
    make(doc);
    xml_write_file(path, doc);
}

void xml_open_file(const std::string& path, pugi::xml_document& doc, const xml_skeleton& make) {
    // A new file is written and then read back, so doc comes from the disk in both cases.
    if (!file_exists(path))
        xml_create_file(path, make);
    xml_read_file(path, doc);
}

void xml_open_for_update(const std::string& path, pugi::xml_document& doc, const xml_skeleton& make) {
    // A path already marked is not read again, even if the file would now parse; it goes straight
    // to the replacement below.
    if (file_exists(path) && !is_unreadable(path)) {
        try {
            xml_read_file(path, doc);
            return;
        } catch (const file_error&) {
            mark_unreadable(path);
        } catch (const convert_error&) {
            mark_unreadable(path);
        }
    }
    // This comes after the marking, since it acts only on marked paths. If the rename fails it
    // raises before doc is reset. The new skeleton exists only in memory until the caller writes
    // it.
    keep_unreadable(path);
    doc.reset();
    make(doc);
}

std::string xml_numbered(std::string_view base, int index) {
    return std::string(base) + std::to_string(index);
}

std::string_view xml_local_name(pugi::xml_node node) {
    std::string_view name = node.name();
    // "x:item" gives "item". The view points into the node's own name, so it must not outlive the
    // node or a rename.
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node xml_child(pugi::xml_node parent, std::string_view name) {
    // The first match wins and letter case counts. Without a match the child is added, so even a
    // lookup can change the document.
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && xml_local_name(child) == name)
            return child;
    return xml_add(parent, name);
}

std::vector<pugi::xml_node> xml_elements(pugi::xml_node parent) {
    std::vector<pugi::xml_node> out;
    // Text and comments are left out. The list holds handles of its own, so a caller can add or
    // remove siblings while going through it.
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element)
            out.push_back(child);
    return out;
}

void xml_clear(pugi::xml_node node) {
    // The node and its attributes stay.
    node.remove_children();
}

pugi::xml_node xml_add(pugi::xml_node parent, std::string_view name) {
    // A string_view need not end in NUL, so the name is copied for the library call.
    return parent.append_child(std::string(name).c_str());
}

std::string xml_read_attr(pugi::xml_node node, const char* name, std::string_view def) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? std::string(a.value()) : std::string(def);
}

// Without this overload a literal default would choose the bool form, because the language prefers
// pointer to bool over a conversion to string_view.
std::string xml_read_attr(pugi::xml_node node, const char* name, const char* def) {
    return xml_read_attr(node, name, std::string_view(def));
}

int32_t xml_read_attr(pugi::xml_node node, const char* name, int32_t def) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? str_to_int(a.value()) : def;
}

bool xml_read_attr(pugi::xml_node node, const char* name, bool def) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a)
        return def;
    if (same_text_ignoring_case(a.value(), "True"))
        return true;
    if (same_text_ignoring_case(a.value(), "False"))
        return false;
    // Any other text, such as "1", raises an error instead of quietly giving the default.
    throw convert_error(a.value(), "布尔值");
}

void xml_write_attr(pugi::xml_node node, const char* name, std::string_view value) {
    pugi::xml_attribute a = node.attribute(name);
    // An existing attribute is changed in place and keeps its position; a new one goes last.
    if (!a)
        a = node.append_attribute(name);
    a.set_value(std::string(value).c_str());
}

// Keeps string literals away from the bool form, which would write "True" for them.
void xml_write_attr(pugi::xml_node node, const char* name, const char* value) {
    xml_write_attr(node, name, std::string_view(value));
}

void xml_write_attr(pugi::xml_node node, const char* name, bool value) {
    xml_write_attr(node, name, std::string_view(value ? "True" : "False"));
}

// The separate name matters: given to the bool form, a number such as 5 would be written as
// "True".
void xml_write_attr_int(pugi::xml_node node, const char* name, int64_t value) {
    xml_write_attr(node, name, std::string_view(int_to_str(value)));
}
