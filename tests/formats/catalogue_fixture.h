// The catalogue as the build makes it from formats/catalogue.txt, built once per test binary,
// and small readings of a format record that the tests share.
#pragma once

#include "formats/catalogue.h"
#include "core/records/format_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formats_test {

inline const formats::BuiltCatalogue& Catalogue()
{
    static const formats::BuiltCatalogue built = formats::BuildCatalogueFile(CATALOGUE_SOURCE);
    return built;
}

inline const records::FormatLayout& Format(const std::string& name)
{
    for (const records::FormatLayout& f : Catalogue().formats)
        if (f.NAME == name) return f;
    throw std::runtime_error("no format " + name + " in the catalogue");
}

inline std::vector<records::FormatLayout> EliminationFormats()
{
    std::vector<records::FormatLayout> out;
    for (const records::FormatLayout& f : Catalogue().formats)
        if (!records::IsRoundRobinFormat(f.NAME.view())) out.push_back(f);
    return out;
}

inline int LastMatch(const records::FormatLayout& f) { return f.STARTSTOP(f.SESSIONS, 2); }

// Bracket lines: 12, 24 and 48 entries are drawn on 16, 32 and 64 lines.
inline int BracketLines(const records::FormatLayout& f)
{
    const int size = f.SIZE;
    return !records::IsRoundRobinFormat(f.NAME.view()) && size % 12 == 0 ? size / 3 * 4 : size;
}

// The highest place that some bout sends a wrestler to.
inline int PlaceCount(const records::FormatLayout& f)
{
    int places = 0;
    for (int m = 1; m <= LastMatch(f); ++m) {
        places = std::max(places, records::PlaceOfSlot(f.WA(m, 1), f.WA(m, 2)));
        places = std::max(places, records::PlaceOfSlot(f.LA(m, 1), f.LA(m, 2)));
    }
    return places;
}

inline int SessionOf(const records::FormatLayout& f, int match)
{
    for (int s = 1; s <= f.SESSIONS; ++s)
        if (match >= std::abs(int(f.STARTSTOP(s, 1))) && match <= f.STARTSTOP(s, 2)) return s;
    return 0;
}

}  // namespace formats_test
