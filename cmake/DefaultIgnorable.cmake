# kivra_default_ignorable_table(<output header>)
# Writes the code points Unicode marks as drawn as nothing (Default_Ignorable_Code_Point)
# as a sorted table of ranges, from the Unicode data Debian ships (unicode-data): the
# same property ICU gives on Linux, for a build that has no ICU (Windows).
function(kivra_default_ignorable_table output)
    set(source /usr/share/unicode/DerivedCoreProperties.txt)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "${source} not found: install Debian's unicode-data")
    endif()
    file(STRINGS ${source} version LIMIT_COUNT 1)
    string(REGEX REPLACE "^# DerivedCoreProperties-([0-9.]+)\\.txt$" "\\1" version "${version}")
    file(STRINGS ${source} lines REGEX "^[0-9A-F]+(\\.\\.[0-9A-F]+)? *; Default_Ignorable_Code_Point")
    set(rows "")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "^([0-9A-F]+)(\\.\\.([0-9A-F]+))?" range "${line}")
        set(first ${CMAKE_MATCH_1})
        set(last ${CMAKE_MATCH_3})
        if(NOT last)
            set(last ${first})
        endif()
        string(APPEND rows "    {0x${first}, 0x${last}},\n")
    endforeach()
    set(text "// Made by the build from Unicode ${version}'s DerivedCoreProperties.txt.
#pragma once
#include <algorithm>
#include <iterator>
namespace kivra {
struct CodePointRange {
    char32_t first;
    char32_t last;
};
inline constexpr char kDefaultIgnorableUnicodeVersion[] = \"${version}\";
inline constexpr CodePointRange kDefaultIgnorable[] = {
${rows}};
inline bool inDefaultIgnorableTable(char32_t c)
{
    const auto* after = std::upper_bound(std::begin(kDefaultIgnorable), std::end(kDefaultIgnorable), c,
                                         [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return after != std::begin(kDefaultIgnorable) && c <= std::prev(after)->last;
}
} // namespace kivra
")
    file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
