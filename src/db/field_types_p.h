#pragma once

namespace kx::db::detail {

// The type words the server's column comments keep beside the name as created, in the order of
// FieldType: the column types alone cannot tell Yes/No, Byte and Integer apart there.
inline constexpr const char* kTypeWords[] = {"Text",   "Memo",     "Byte", "Integer", "Long",    "Single",
                                             "Double", "Currency", "Date", "YesNo",   "Counter", "BigInt"};

} // namespace kx::db::detail
