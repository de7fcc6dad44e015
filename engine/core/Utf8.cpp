/*
 * Turns UTF-8 bytes into code points in one pass that reports no failure: bytes that do not fit
 * the lead and continuation pattern give a replacement character.
 */
#include "engine/core/Utf8.h"

namespace lg {

namespace {

// How many bytes follow a lead byte of UTF-8; -1 for a byte that cannot lead.
int continuationBytes(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead >> 5) == 0x6) return 1;
    if ((lead >> 4) == 0xe) return 2;
    if ((lead >> 3) == 0x1e) return 3;
    return -1;
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = continuationBytes(lead);
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits, 0x1f for a two-byte sequence. Bytes 0xc3 0xa9
        // give 0x03, then (0x03 << 6) | 0x29 = 0xe9.
        char32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3f);
        }
        out.push_back(valid ? code : kReplacementCharacter);
        // After a bad sequence only its lead is skipped, so a good character right behind it is
        // still decoded.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

} // namespace lg
