/*
 * Turns a tab-separated table into id and text entries for one language. Add splits the table into
 * lines, finds the language's column in the header, then checks, splits and unescapes each row on
 * its way into the caller's map. The pieces in between are views into the table's memory; strings
 * are made for the id and the finished text.
 */
#include "presentation/LocalizedTable.h"

#include <vector>

#include "platform/engine/Log.h"

namespace sparvo {

namespace {

// Keeps empty pieces, so two separators in a row yield an empty cell and column numbers stay
// aligned. Even an empty text yields one piece, which is why callers may use front() unchecked.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t end = text.find(separator, from);
        parts.push_back(text.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos) return parts;
        from = end + 1;
    }
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The continuation bytes a lead byte asks for, or -1 for a byte that cannot lead.
int ContinuationBytes(unsigned char lead) {
    if (lead < 0x80) return 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
}

}  // namespace

bool LocalizedTable::IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int more = ContinuationBytes(lead);
        // The lead and its continuation bytes must fit in what is left: more = 2 needs at least 3
        // bytes. This keeps the inner loop within the text.
        if (more < 0 || text.size() - i <= static_cast<size_t>(more)) return false;
        // Strips the length marker from the lead. For the bytes E4 B8 AD, more is 2 and the mask
        // 0x1F, leaving 0x04; the loop then builds 0x138 and finally 0x4E2D.
        unsigned code = lead & (0x7Fu >> more);
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Two-byte overlongs need no test here, as ContinuationBytes already refuses their leads.
        const bool overlong = (more == 2 && code < 0x800) || (more == 3 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

size_t LocalizedTable::LanguageColumn(std::string_view header, std::string_view language) {
    const std::vector<std::string_view> cells = Split(WithoutCarriageReturn(header), '\t');
    // Starts at 1 because column 0 holds the ids.
    for (size_t column = 1; column < cells.size(); ++column)
        if (!language.empty() && cells[column].starts_with(language)) return column;
    return 1;
}

std::string LocalizedTable::WithLineBreaks(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // Any other backslash, including one at the very end, is copied unchanged.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += cell[i];
        }
    }
    return text;
}

void LocalizedTable::Add(std::string_view tableName, std::string_view table,
                         std::string_view language, Texts& texts) {
    if (table.starts_with("\xEF\xBB\xBF")) table.remove_prefix(3);
    const std::vector<std::string_view> lines = Split(table, '\n');
    const size_t column = LanguageColumn(lines.front(), language);
    // LanguageColumn answers 1 even for a header with a single cell, so the column may not exist.
    if (Split(WithoutCarriageReturn(lines.front()), '\t').size() <= column) {
        Log::Warning("the text table ", tableName, " has no column for ", language);
        return;
    }
    for (size_t number = 1; number < lines.size(); ++number) {
        const std::string_view line = WithoutCarriageReturn(lines[number]);
        // Passes over blank lines silently, such as the empty piece after a final line break.
        if (line.size() <= 1) continue;
        if (!IsUtf8(line)) {
            Log::Warning("the text table ", tableName, " line ", number + 1,
                         " is not UTF-8; left out");
            continue;
        }
        const std::vector<std::string_view> cells = Split(line, '\t');
        const std::string id(cells.front());
        if (cells.size() <= column) {
            Log::Warning("the text table ", tableName, " line ", number + 1, " (", id,
                         ") has no text for ", language, "; left out");
            continue;
        }
        // emplace leaves an existing entry untouched and reports false, both for repeats in this
        // table and for ids from earlier ones.
        if (!texts.emplace(id, WithLineBreaks(cells[column])).second)
            Log::Warning("the text table ", tableName, " line ", number + 1, " repeats the id ", id,
                         "; the first text stays");
    }
}

}  // namespace sparvo
