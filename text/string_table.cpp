/*
 * Reads and writes the indexed, scrambled string tables, and pads a short German table to English
 * indices. Reading walks the 36-byte index until too few bytes remain or an offset reaches the
 * file end. It then slices each text between consecutive offsets, descrambles it, cuts it at the
 * first zero byte and one trailing newline, and converts it from code page 437. Writing encodes
 * every text first so that offsets can be summed. It then writes the index plus a terminator
 * entry, followed by the scrambled texts.
 */
#include "text/string_table.h"

#include <array>
#include <cstdio>

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace kst {

namespace {

// Indices, in insertion order, that a 990-text table lacks.
constexpr std::array<int, 23> kMissingInShortTable = {149, 150, 172, 173, 174, 175, 176, 177,
                                                      178, 179, 180, 181, 182, 183, 184, 185,
                                                      267, 269, 270, 271, 284, 295, 305};

// Throws on the first character without a code page 437 code, naming it as U+ and at least four
// hex digits.
std::string encodeCp437(const std::string& utf8) {
    std::string out;
    for (char32_t c : utf8ToU32(utf8)) {
        auto code = unicodeToCp437(c);
        if (!code) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
            throw Error(std::string("String table: character U+") + hex + " has no code page 437 code");
        }
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

}  // namespace

// The key starts at the length mod 256, so a 300-byte text starts at 44.
void scrambleText(std::span<uint8_t> bytes) {
    keyStream(bytes, static_cast<uint8_t>(bytes.size() & 0xFF));
}

std::vector<StringTableEntry> readStringTable(std::span<const uint8_t> bytes) {
    BinaryReader r(bytes);
    std::vector<uint32_t> offsets;
    std::vector<std::string> descriptions;
    uint32_t end = static_cast<uint32_t>(bytes.size());
    while (r.remaining() >= static_cast<int64_t>(kStringIndexEntrySize)) {
        uint32_t offset = r.u32();
        std::string description = r.fixedStr(32);
        // The terminator entry, whose offset is the file size, ends the scan here, as does any
        // other offset at or past the end.
        if (offset >= bytes.size()) break;
        offsets.push_back(offset);
        descriptions.push_back(cp437ToUtf8(description));
    }
    std::vector<StringTableEntry> entries;
    entries.reserve(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
        // Offsets come from the file: a text must not end before it starts, and the
        // terminator (which may point past the end) is held to the file size.
        uint32_t next = i + 1 < offsets.size() ? offsets[i + 1] : end;
        if (next < offsets[i])
            throw Error("String table: text " + std::to_string(i) + " ends before it starts (" +
                        std::to_string(offsets[i]) + " > " + std::to_string(next) + ")");
        r.seek(offsets[i]);
        auto raw = r.bytes(next - offsets[i]);
        std::vector<uint8_t> text(raw.begin(), raw.end());
        scrambleText(text);
        std::string s;
        // Text ends at the first zero byte after descrambling, and any bytes after it are dropped.
        for (uint8_t b : text) {
            if (b == 0) break;
            s.push_back(static_cast<char>(b));
        }
        if (!s.empty() && s.back() == '\n') s.pop_back();
        entries.push_back({cp437ToUtf8(s), std::move(descriptions[i])});
    }
    return entries;
}

std::vector<uint8_t> writeStringTable(const std::vector<StringTableEntry>& entries) {
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (auto& e : entries) texts.push_back(encodeCp437(e.text));
    BinaryWriter w;
    // Texts start after all entries plus the terminator, so with 2 entries the first text is at 3
    // * 36 = 108.
    size_t offset = (entries.size() + 1) * kStringIndexEntrySize;
    for (size_t i = 0; i < entries.size(); ++i) {
        w.u32(static_cast<uint32_t>(offset));
        w.fixedStr(encodeCp437(entries[i].description), 32);
        offset += texts[i].size();
    }
    // The terminator carries the running offset, which by now is the file size, with an all-zero
    // description.
    w.u32(static_cast<uint32_t>(offset));
    w.fill(0, 32);
    for (auto& t : texts) {
        std::vector<uint8_t> bytes(t.begin(), t.end());
        scrambleText(bytes);
        w.bytes(bytes);
    }
    return w.take();
}

void alignStringTable(std::vector<std::string>& texts) {
    // Only an exact 990-text table is padded. Inserting in ascending order makes each listed index
    // a final position, giving 990 + 23 = 1013 texts.
    if (texts.size() != kGermanTextCount) return;
    for (int index : kMissingInShortTable) texts.insert(texts.begin() + index, std::string());
}

}  // namespace kst
