#pragma once

namespace kx::db::detail {

// The type words the server's column comments keep beside the name as created, in the order of
// FieldType: the column types alone cannot tell Yes/No, Byte and Integer apart there.
inline constexpr const char* kTypeWords[] = {"Text",   "Memo",     "Byte", "Integer", "Long",    "Single",
                                             "Double", "Currency", "Date", "YesNo",   "Counter", "BigInt"};

// The range of a Currency field: a 64-bit count of ten-thousandths.
inline constexpr const char* kCurrencyLow = "-922337203685477.5808";
inline constexpr const char* kCurrencyHigh = "922337203685477.5807";
// Currency values are rounded to four places below this (a double beyond holds no fraction of a cent).
inline constexpr double kRoundedCurrencyBelow = 1e14;

} // namespace kx::db::detail
