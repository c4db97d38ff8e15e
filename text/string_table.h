#pragma once
// The classic indexed string tables ENGLISH.DAT and GERMAN.DAT: an index of
// 36-byte entries (u32 offset, 32-byte description), a terminator entry whose
// offset is the file size, then the texts, each scrambled by a running XOR.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kst {

struct StringTableEntry {
    std::string text;         // UTF-8, unscrambled, without the single trailing newline
    std::string description;  // the index label, UTF-8
};

inline constexpr size_t kStringIndexEntrySize = 36;
inline constexpr size_t kEnglishTextCount = 1013;
inline constexpr size_t kGermanTextCount = 990;

std::vector<StringTableEntry> readStringTable(std::span<const uint8_t> bytes);

// Texts and descriptions must be code page 437 characters; others throw.
std::vector<uint8_t> writeStringTable(const std::vector<StringTableEntry>& entries);

// Byte k of a text of length L is XOR-ed with (L + k) mod 256; undoes itself.
void scrambleText(std::span<uint8_t> bytes);

// A table of exactly 990 texts gets empty texts at the indices the English file
// has and the German one lacks, so that indices agree. Other sizes stay as they are.
void alignStringTable(std::vector<std::string>& texts);

}  // namespace kst
