/*
 * Turns the ending and cut-scene texts into the pages the scenes show, one string per page.
 */
#include "scenes/ending_texts.h"

#include "fight/career_record.h"

namespace kst {

std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A CRLF break leaves a carriage return at the end of the line, which is cut here, so
        // "A\r\n\r\nB" gives the two lines A and B.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> cutscenePages(const CareerRecord& career) {
    std::vector<std::string> pages;
    for (const std::string& t : career.cutsceneText) {
        if (t.empty()) break;
        pages.push_back(t);
    }
    return pages;
}

}  // namespace kst
