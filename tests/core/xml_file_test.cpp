/*
 * Checks the XML helpers built on pugixml: how nodes and attributes are added, how typed
 * attributes are read with a default, and how files are written and read as GBK. Reading converts
 * the bytes first and parses afterwards, so bad bytes raise convert_error while a bad, empty or
 * absent file raises file_error.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/xml_file.h"
#include "test_env.h"

TEST(xml_file, writes_gbk_after_the_gb2312_declaration_without_indentation) {
    temp_folder dir;
    pugi::xml_document doc;
    pugi::xml_node root = xml_add(doc, "root");
    pugi::xml_node child = xml_add(root, xml_numbered("item", 3));
    // 镕 exists in GBK but not in GB2312, so it shows that the bytes follow GBK although the
    // declaration names GB2312.
    xml_write_attr(child, "str", "镕 <&>\"");
    xml_write_attr(child, "n", -12);
    xml_write_attr(child, "b", true);
    xml_write_attr(child, "n", 7); // replaces, never a second attribute
    xml_write_file(dir.file("a.xml"), doc);
    // In the attribute only <, & and the quote are escaped, and > stays as it is. The replaced n
    // keeps its first position, before b, and true is written as True.
    EXPECT_EQ(read_file_bytes(dir.file("a.xml")),
              utf8_to_gbk("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"
                          "<root><item3 str=\"镕 &lt;&amp;>&quot;\" n=\"7\" b=\"True\"/></root>\r\n"));
}

TEST(xml_file, reads_typed_attributes_with_their_defaults) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<r s=\"x\" i=\"-5\" t=\"true\" f=\"False\" bad=\"5a\"/>"));
    const pugi::xml_node r = doc.child("r");
    EXPECT_EQ(xml_read_attr(r, "s", "d"), "x");
    EXPECT_EQ(xml_read_attr(r, "none", "d"), "d");
    EXPECT_EQ(xml_read_attr(r, "i", 3), -5);
    EXPECT_EQ(xml_read_attr(r, "none", 3), 3);
    EXPECT_TRUE(xml_read_attr(r, "t", false));
    EXPECT_FALSE(xml_read_attr(r, "f", true));
    EXPECT_TRUE(xml_read_attr(r, "none", true));
    // The default stands in only for an absent attribute. One that is present but unreadable, such
    // as 5a for a number, raises instead.
    EXPECT_THROW(xml_read_attr(r, "bad", 0), convert_error);
    EXPECT_THROW(xml_read_attr(r, "s", false), convert_error);
}

TEST(xml_file, a_lookup_by_name_creates_the_missing_child_and_ignores_prefixes) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<r xmlns:p=\"u\"><p:a k=\"1\"/><b/></r>"));
    pugi::xml_node r = doc.child("r");
    // The name a finds p:a, so no new child appears and the count stays at 2. Looking up c then
    // appends one at the end.
    EXPECT_STREQ(xml_child(r, "a").attribute("k").value(), "1");
    EXPECT_EQ(xml_elements(r).size(), 2u);
    pugi::xml_node c = xml_child(r, "c");
    EXPECT_EQ(xml_elements(r).size(), 3u);
    EXPECT_EQ(xml_elements(r).back(), c);
}

TEST(xml_file, a_missing_file_is_written_as_its_skeleton_before_it_is_read) {
    temp_folder dir;
    pugi::xml_document doc;
    // The callback builds the skeleton in the document, and the file must exist on disk once the
    // call returns.
    xml_open_file(dir.file("s.xml"), doc, [](pugi::xml_document& d) { xml_add(xml_add(d, "top"), "one"); });
    EXPECT_TRUE(doc.child("top").child("one"));
    EXPECT_TRUE(file_exists(dir.file("s.xml")));
}

TEST(xml_file, bad_bytes_and_bad_documents_raise) {
    temp_folder dir;
    write_file_atomic(dir.file("t.xml"), "<r><a></r>");
    // 0xFF cannot start a GBK character, so the conversion fails before any parsing.
    write_file_atomic(dir.file("g.xml"), "<r a=\"\xff\xfe\"/>");
    write_file_atomic(dir.file("e.xml"), "");
    pugi::xml_document doc;
    EXPECT_THROW(xml_read_file(dir.file("t.xml"), doc), file_error);
    EXPECT_THROW(xml_read_file(dir.file("g.xml"), doc), convert_error);
    EXPECT_THROW(xml_read_file(dir.file("e.xml"), doc), file_error);
    EXPECT_THROW(xml_read_file(dir.file("missing.xml"), doc), file_error);
}
