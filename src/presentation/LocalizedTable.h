#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace sparvo {

// The texts of one language read from tab-separated tables: a header line "ID<TAB>Chinese<TAB>
// English", then one id and its texts per line; a backslash followed by n in a text is a line
// break. Faulty lines are logged and left out, so one bad row never costs the others.
class LocalizedTable {
public:
    using Texts = std::unordered_map<std::string, std::string>;

    // Adds the texts of `table` in the column of `language` (the first header cell from 1 on
    // that starts with it, column 1 when none does). An id already known keeps its first text.
    static void Add(std::string_view tableName, std::string_view table, std::string_view language,
                    Texts& texts);

    // The language column for `language` in a header line.
    static size_t LanguageColumn(std::string_view header, std::string_view language);
    // Backslash-n pairs turned into line breaks.
    static std::string WithLineBreaks(std::string_view cell);
    static bool IsUtf8(std::string_view text);
};

}  // namespace sparvo
