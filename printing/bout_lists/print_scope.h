// PrintScope: what the print windows pass in RequestCode, every row or the selected one.
#pragma once

namespace printing {

inline constexpr long PrintAll = 1;
inline constexpr long PrintSelected = 2;

}  // namespace printing
