#include "core/browse/thumb_stops.h"

#include "keyedfile/fields.h"

#include <algorithm>

namespace core {

// "  ", "AF", "AN", "AT"; for each letter from B to Y the letter with a blank, F, N and T,
// except Q with only the blank and N; last "Z " and "ZN".
const std::array<const char*, 100> AlphabeticThumbStops{
    "  ", "AF", "AN", "AT", "B ", "BF", "BN", "BT", "C ", "CF",
    "CN", "CT", "D ", "DF", "DN", "DT", "E ", "EF", "EN", "ET",
    "F ", "FF", "FN", "FT", "G ", "GF", "GN", "GT", "H ", "HF",
    "HN", "HT", "I ", "IF", "IN", "IT", "J ", "JF", "JN", "JT",
    "K ", "KF", "KN", "KT", "L ", "LF", "LN", "LT", "M ", "MF",
    "MN", "MT", "N ", "NF", "NN", "NT", "O ", "OF", "ON", "OT",
    "P ", "PF", "PN", "PT", "Q ", "QN", "R ", "RF", "RN", "RT",
    "S ", "SF", "SN", "ST", "T ", "TF", "TN", "TT", "U ", "UF",
    "UN", "UT", "V ", "VF", "VN", "VT", "W ", "WF", "WN", "WT",
    "X ", "XF", "XN", "XT", "Y ", "YF", "YN", "YT", "Z ", "ZN",
};

namespace {

// a < b with the shorter text padded with blanks.
bool lowerPadded(std::string_view a, std::string_view b)
{
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
        if (x != y) return x < y;
    }
    return false;
}

int shownPosition(std::size_t index) { return index == 0 ? 0 : int(std::min<std::size_t>(index + 1, 100)); }

}  // namespace

int ThumbForKey(const std::array<std::string, 100>& stops, std::string_view key)
{
    const std::string wanted = kf::upper(key);
    std::size_t i = 0;
    while (i < stops.size() && lowerPadded(stops[i], wanted)) ++i;
    return shownPosition(i);
}

int ThumbForKey(const std::array<double, 100>& stops, double key)
{
    std::size_t i = 0;
    while (i < stops.size() && stops[i] < key) ++i;
    return shownPosition(i);
}

}  // namespace core
