// The one GBK codec: files are GBK, everything inside the program is UTF-8.
#pragma once

#include <string>
#include <string_view>

// File bytes to UTF-8. Read as GB18030, a strict superset of GBK that rejects bad bytes;
// raises convert_error naming the byte offset of the first bad sequence.
std::string gbk_to_utf8(std::string_view gbk);
// UTF-8 to file bytes for writing: GB18030, so GBK text keeps its GBK bytes and anything else a
// read gave comes back as it was read; raises convert_error only for invalid UTF-8.
std::string utf8_to_gbk(std::string_view utf8);
// Like gbk_to_utf8, but a bad byte becomes U+FFFD instead of raising (for display of records
// whose text fields came from elsewhere).
std::string gbk_to_utf8_lenient(std::string_view gbk);
// gbk_to_utf8_lenient of bytes the caller gives up (a whole file): plain ASCII comes back without
// a copy.
std::string take_gbk_lenient(std::string&& gbk);
// Length in bytes of the longest prefix of at most max_bytes bytes that does not cut a GBK
// double-byte character in two.
size_t gbk_prefix_length(std::string_view gbk, size_t max_bytes);
