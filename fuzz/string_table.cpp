// Fuzzes the classic string-table reader (ENGLISH.DAT, GERMAN.DAT) and the
// alignment of short tables.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/error.h"
#include "text/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto entries = kst::readStringTable(std::span(data, size));
        std::vector<std::string> texts;
        for (auto& e : entries) texts.push_back(e.text);
        kst::alignStringTable(texts);
    } catch (const kst::Error&) {
    }
    return 0;
}
