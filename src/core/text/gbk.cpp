#include "core/text/gbk.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

#include "core/errors.h"

namespace {

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Converts the whole input; on a bad sequence either raises or, when lenient, writes the
// replacement and skips one byte.
std::string convert(std::string_view in, const char* to, const char* from, bool lenient,
                    std::string_view replacement) {
    // Plain ASCII reads the same in every encoding here; large number files are mostly that.
    if (is_ascii(in))
        return std::string(in);
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw file_error(std::string("无法使用字符编码 ") + from);
    std::string out;
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = out.data();
    size_t dst_left = out.size();
    while (src_left > 0) {
        size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            size_t used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dst_left = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL (a sequence cut at the end)
        size_t offset = in.size() - src_left;
        if (!lenient) {
            iconv_close(cd);
            throw convert_error("第 " + std::to_string(offset) + " 字节处的文字", "文字编码");
        }
        size_t used = dst - out.data();
        out.resize(used);
        out.append(replacement);
        out.resize(out.size() + src_left * 2 + 16);
        dst = out.data() + used + replacement.size();
        dst_left = out.size() - used - replacement.size();
        ++src;
        --src_left;
    }
    out.resize(dst - out.data());
    iconv_close(cd);
    return out;
}

} // namespace

std::string gbk_to_utf8(std::string_view gbk) {
    return convert(gbk, "UTF-8", "GB18030", false, {});
}

// Written as GB18030, the encoding files are read with: it holds every character a read can give
// (a four-byte sequence, a user-defined code, an XML character reference), so what was loaded can
// always be saved again, and it gives GBK's own bytes for every GBK character.
std::string utf8_to_gbk(std::string_view utf8) {
    return convert(utf8, "GB18030", "UTF-8", false, {});
}

std::string gbk_to_utf8_lenient(std::string_view gbk) {
    return convert(gbk, "UTF-8", "GB18030", true, "\xEF\xBF\xBD");
}

size_t gbk_prefix_length(std::string_view gbk, size_t max_bytes) {
    size_t i = 0;
    while (i < gbk.size()) {
        size_t len = static_cast<unsigned char>(gbk[i]) >= 0x81 ? 2 : 1;
        if (i + len > max_bytes || i + len > gbk.size())
            break;
        i += len;
    }
    return i;
}

std::string take_gbk_lenient(std::string&& gbk) {
    if (is_ascii(gbk))
        return std::move(gbk);
    return gbk_to_utf8_lenient(std::string_view(gbk));
}
