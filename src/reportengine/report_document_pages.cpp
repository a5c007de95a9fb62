/*
 * Turns one finished page at a time into either lines of text or drawing calls, working from the
 * lines and labels already stored in m_pages. Both ways in take a zero-based index, split early
 * between label sheets and columned reports, and fill the header templates afresh for the page at
 * hand. Painting thinks in points and converts to device units at the last moment, with column
 * positions that layOutColumns() must have worked out first. Body lines are then placed by their
 * kind, since headers, totals and details share the columns differently.
 */
#include "reportengine/report_document.h"

#include "platform/print/print_fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

// The laid-out pages drawn on a painter, and read back as text.

namespace kx::report {

namespace {

// Decides which columns line up on the right when the definition names no alignment. Dates, texts
// and yes/no fields fall to the default branch and are not treated as numbers.
bool isNumberType(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::Single:
    case db::FieldType::Double:
    case db::FieldType::Currency:
    case db::FieldType::Counter:
    case db::FieldType::BigInt:
        return true;
    default:
        return false;
    }
}

// Gives the horizontal part only; drawText adds the vertical centring. The switch has no default,
// so a compiler can warn when Align gains a value, and the last return covers a value outside the
// enum.
Qt::Alignment qtAlign(Align a)
{
    switch (a) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

// Measures with the painter's current font, so the caller must set the font before calling. Text
// wider than the rectangle ends in an ellipsis instead of running into the next column, and the
// single-line flag turns line breaks into spaces. The rectangle is in device units, not points.
void drawText(QPainter& p, const QRectF& r, const QString& text, Qt::Alignment align)
{
    const QString shown =
        p.fontMetrics().horizontalAdvance(text) > r.width()
            ? QFontMetricsF(p.font(), p.device()).elidedText(text, Qt::ElideRight, r.width())
            : text;
    p.drawText(r, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

} // namespace

QStringList ReportDocument::pageText(int index) const
{
    QStringList out;
    if (index < 0 || index >= pageCount()) return out;
    const Page& page = m_pages[index];
    if (m_def.labels) {
        for (const QStringList& label : page.labels)
            out << label.join(QStringLiteral(" / "));
        return out;
    }
    out << m_info.distributor;
    if (!m_def.title.isEmpty()) out << m_def.title;
    for (const Template& t : m_def.headerLines) {
        // Header lines belong to no row, hence the empty one; the page number is counted from 1,
        // so index 0 fills in as page 1.
        const QString line = fill(t, {}, index + 1);
        if (!line.trimmed().isEmpty()) out << line;
    }
    QStringList headings;
    for (const Column& c : m_def.columns)
        headings << c.heading;
    out << headings.join(QStringLiteral(" | "));
    for (const Line& l : page.lines) {
        QStringList parts;
        if (!l.text.isEmpty()) parts << l.text;
        QStringList cells = l.cells;
        // Only trailing blanks go; leading ones stay so that a value keeps its column. The cells
        // "", "5", "", "" come out as " | 5".
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        if (!cells.isEmpty()) parts << cells.join(QStringLiteral(" | "));
        out << parts.join(QStringLiteral(" | "));
    }
    out << QStringLiteral("%1  Page %2 of %3")
               .arg(m_info.printed.toString(QStringLiteral("MM/dd/yyyy")))
               .arg(index + 1)
               .arg(pageCount());
    return out;
}

void ReportDocument::paintPage(QPainter& p, int index) const
{
    if (index < 0 || index >= pageCount()) return;
    // Device units per point. At 600 dpi this is 8.33, so a 36-point margin becomes 300 units.
    // Font sizes are not multiplied by it, because Qt scales point sizes to the device itself.
    const double k = p.device()->logicalDpiX() / 72.0;
    auto rect = [k](double x, double y, double w, double h) { return QRectF(x * k, y * k, w * k, h * k); };
    const Page& page = m_pages[index];
    const QRectF sheet = pageLayout().fullRectPoints();
    QFont base = print::printFont(m_def.fontFamily);
    base.setPointSizeF(m_def.fontSize);
    QFont bold = base;
    bold.setBold(true);
    // Pen and font changes are undone by the restore at the end of each branch, so an early exit
    // added below needs its own restore.
    p.save();
    p.setPen(Qt::black);

    if (m_def.labels) {
        const Labels& L = *m_def.labels;
        const double gapX = L.columnGap * 72, gapY = L.rowGap * 72,
                     left = m_info.leftMargin.value_or(L.left * 72), top = L.top * 72;
        // Without a given width the labels share what the margins and gaps leave, with the left
        // margin counted on both sides. On a 612-point sheet with margin 36, three across and gaps
        // of 9, each is (612 - 72 - 18) / 3 = 174 points wide.
        const double w =
            L.width > 0 ? L.width * 72 : (sheet.width() - 2 * left - (L.across - 1) * gapX) / L.across;
        const double h =
            L.height > 0 ? L.height * 72 : (sheet.height() - 2 * top - (L.down - 1) * gapY) / L.down;
        const double inset = 7, lh = m_def.fontSize * 1.2;
        p.setFont(base);
        for (size_t i = 0; i < page.labels.size(); ++i) {
            // Labels fill a row from left to right before moving down: with three across, label 4
            // lands in column 1 of row 1, both counted from 0.
            const double x = left + static_cast<double>(i % L.across) * (w + gapX);
            const double y = top + static_cast<double>(i / L.across) * (h + gapY);
            double ly = y + inset;
            for (const QString& line : page.labels[i]) {
                // A line that would cross the label's lower edge is dropped along with those after
                // it, so nothing prints onto the label below.
                if (ly + lh > y + h) break;
                drawText(p, rect(x + inset, ly, w - 2 * inset, lh), line, Qt::AlignLeft);
                ly += lh;
            }
        }
        p.restore();
        return;
    }

    // Fills m_x and m_w, which the headings and the body lines below index by column.
    layOutColumns();
    const double width = sheet.width() - leftMargin() - Margin;
    const double left = leftMargin();
    double y = Margin;
    QFont big = bold;
    big.setPointSizeF(m_def.fontSize + 3);
    p.setFont(big);
    drawText(p, rect(left, y, width, (m_def.fontSize + 3) * 1.35), m_info.distributor, Qt::AlignHCenter);
    y += (m_def.fontSize + 3) * 1.35;
    if (!m_def.title.isEmpty()) {
        QFont titleFont = bold;
        titleFont.setPointSizeF(m_def.fontSize + 2);
        p.setFont(titleFont);
        drawText(p, rect(left, y, width, (m_def.fontSize + 2) * 1.35), m_def.title, Qt::AlignHCenter);
        y += (m_def.fontSize + 2) * 1.35;
    }
    p.setFont(base);
    // Filled per page, so that {PageNumber} in a header line reads right. Which lines are empty depends
    // only on the formulas, so every page shows as many as the layout counted.
    for (const Template& t : m_def.headerLines) {
        const QString line = fill(t, {}, index + 1);
        if (line.trimmed().isEmpty()) continue;
        drawText(p, rect(left, y, width, lineHeight()), line, Qt::AlignHCenter);
        y += lineHeight();
    }
    y += lineHeight() * 0.5;

    // An alignment in the definition wins. Otherwise the field's type decides, and a column
    // without a single field of its own (-1 in m_columnField) goes left. Headings use the same
    // rule as the cells, so they stand over their values.
    auto columnAlign = [this](size_t c) -> Qt::Alignment {
        const Column& col = m_def.columns[c];
        if (col.align) return qtAlign(*col.align);
        const int f = m_columnField[c];
        if (f < 0) return Qt::AlignLeft;
        if (m_columns[f].type == db::FieldType::YesNo) return Qt::AlignHCenter;
        return isNumberType(m_columns[f].type) ? Qt::AlignRight : Qt::AlignLeft;
    };
    p.setFont(bold);
    for (size_t c = 0; c < m_def.columns.size(); ++c)
        drawText(p, rect(left + m_x[c], y, m_w[c], lineHeight()), m_def.columns[c].heading, columnAlign(c));
    y += lineHeight() * 1.15;
    p.drawLine(QPointF(left * k, y * k), QPointF((left + width) * k, y * k));

    // The body starts where bodyRect() puts it, not where the header drawing stopped. A header
    // made taller above without changing that rectangle would run into the first lines.
    y = bodyRect().top();
    for (const Line& l : page.lines) {
        // Moves labels only: level 2 at font size 10 starts 20 points in, while cells stay at
        // their column positions.
        const double indent = l.level * m_def.fontSize;
        switch (l.kind) {
        case Line::Kind::Detail:
            p.setFont(base);
            for (size_t c = 0; c < m_def.columns.size() && c < static_cast<size_t>(l.cells.size()); ++c)
                drawText(p, rect(left + m_x[c], y, m_w[c], lineHeight()), l.cells[c], columnAlign(c));
            break;
        case Line::Kind::GroupHeader:
        case Line::Kind::Count:
            p.setFont(bold);
            drawText(p, rect(left + indent, y, width - indent, lineHeight()), l.text, Qt::AlignLeft);
            break;
        case Line::Kind::GroupFooter:
        case Line::Kind::Total: {
            p.setFont(bold);
            // The label runs up to the first column that shows a total.
            double labelEnd = width;
            // With the first total in a column at 200 points and font size 10, the label gets the
            // space up to 195. Without totals it has the full width.
            for (size_t c = 0; c < static_cast<size_t>(l.cells.size()); ++c)
                if (!l.cells[c].isEmpty()) {
                    labelEnd = m_x[c] - m_def.fontSize * 0.5;
                    break;
                }
            if (labelEnd > indent)
                drawText(p, rect(left + indent, y, labelEnd - indent, lineHeight()), l.text, Qt::AlignLeft);
            for (size_t c = 0; c < static_cast<size_t>(l.cells.size()); ++c) {
                if (l.cells[c].isEmpty()) continue;
                p.drawLine(QPointF((left + m_x[c]) * k, y * k), QPointF((left + m_x[c] + m_w[c]) * k, y * k));
                drawText(p, rect(left + m_x[c], y, m_w[c], lineHeight()), l.cells[c], columnAlign(c));
            }
            break;
        }
        case Line::Kind::FooterLine:
            p.setFont(bold);
            for (size_t c = 0; c < static_cast<size_t>(l.cells.size()); ++c) {
                if (l.cells[c].isEmpty()) continue;
                // The label stands right before its value.
                const double labelEnd = m_x[c] - m_def.fontSize * 0.5;
                if (labelEnd > indent)
                    drawText(p, rect(left + indent, y, labelEnd - indent, lineHeight()), l.text,
                             Qt::AlignRight);
                drawText(p, rect(left + m_x[c], y, m_w[c], lineHeight()), l.cells[c], columnAlign(c));
            }
            break;
        }
        y += lineHeight();
    }

    // The footer's one line sits directly on the bottom margin: on a 792-point sheet with a line
    // height of 13.5 it starts at 742.5, with its rule 0.3 of a line higher.
    const double footerY = sheet.height() - Margin - lineHeight();
    p.setFont(base);
    p.drawLine(QPointF(left * k, (footerY - lineHeight() * 0.3) * k),
               QPointF((left + width) * k, (footerY - lineHeight() * 0.3) * k));
    drawText(p, rect(left, footerY, width / 2, lineHeight()),
             QLocale::c().toString(m_info.printed, QStringLiteral("MM/dd/yyyy h:mm AP")), Qt::AlignLeft);
    drawText(p, rect(left + width / 2, footerY, width / 2, lineHeight()),
             QStringLiteral("Page %1 of %2").arg(index + 1).arg(pageCount()), Qt::AlignRight);
    p.restore();
}

} // namespace kx::report
