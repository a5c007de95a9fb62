#pragma once

#include <QString>

// How the values of an X12 interchange become its elements. The e-invoice writer and the
// development sample of the 810 share them, so the sample shows what the partners receive.
namespace kx::common
{

// A numeric element: every "." and blank removed, zeros added on the left up to the length (after a
// leading minus); a longer value stays whole.
QString x12Numeric(const QString& text, int length);

} // namespace kx::common
