#pragma once

#include <QString>
#include <QVariant>

namespace kx::textinvoice
{

class TextInvoicePrinter;

// The centred distributor line of layouts 21 and 23: the prefix, a blank for every whole number from
// start to half of what the trimmed text leaves of 80 columns (rounded as toLong rounds, halves to
// even), then the text. A prefix of k characters with start k + 1 takes the place of the first blanks.
// A missing line (null) has no width to centre: the prefix alone.
QString centredHeaderLine(const QVariant& line, const QString& prefix = {}, int start = 1);

// The opening block of layouts 14, 16, 18, 21 and 23 to 27, printed in place of the three-column
// block. False for a layout that has none.
bool printOpeningBlock(TextInvoicePrinter& printer, int layout);

// The order line layout 25 prints among its closing lines.
QString layout25OrderLine(const TextInvoicePrinter& printer);

} // namespace kx::textinvoice
