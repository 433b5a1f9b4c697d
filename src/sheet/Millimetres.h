#pragma once

namespace karvelo {

// The sheet is measured in millimetres, devices count dots per inch.
inline constexpr double MmPerInch = 25.4;

} // namespace karvelo
