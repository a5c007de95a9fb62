/*
 * Lays out lines of text into pages as they are added, then gives the pages back as text or paints
 * them. Each line keeps the font it was added with, and a running height decides when the next
 * line opens a new page. Breaking and painting take line heights from the same calculation, so
 * page set-up changed after the first line would shift lines already placed.
 */
#include "platform/print/text_document.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/print/print_fonts.h"

#include <QFile>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>

namespace kx::print {

TextDocument::TextDocument(QString name) : m_name(std::move(name)) {}

void TextDocument::setFont(const QString& family, double pointSize)
{
    m_family = family;
    if (pointSize > 0) m_pointSize = pointSize;
}

void TextDocument::fitColumns(int columns)
{
    // A fixed-pitch character is 0.6 of the point size wide.
    const double width = pageLayout().fullRectPoints().width() - m_margins.left() - m_margins.right();
    // On upright Letter with 18-point margins, 80 columns give 576 / (80 * 0.6) = 12 points.
    if (columns > 0) m_pointSize = width / (columns * 0.6);
}

QPageLayout TextDocument::pageLayout() const
{
    return QPageLayout(QPageSize(m_size), m_orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

double TextDocument::printableHeight() const
{
    return pageLayout().fullRectPoints().height() - m_margins.top() - m_margins.bottom();
}

double TextDocument::lineHeight(const Line& l) const
{
    // By default a 10-point line takes 12 points, so 63 fit in the 756 of an upright Letter page.
    return m_linesPerPage > 0 ? printableHeight() / m_linesPerPage : l.size * 1.2;
}

// A line taller than the whole page still goes on an empty one, so no blank page comes before it.
void TextDocument::printLine(const QString& text)
{
    Line line{text, m_family, m_pointSize, m_bold};
    const double h = lineHeight(line);
    // Allow for rounding when the page is divided into equal lines.
    if (!m_pages.back().empty() && m_used + h > printableHeight() + 0.01) newPage();
    m_pages.back().push_back(std::move(line));
    m_used += h;
}

void TextDocument::newPage()
{
    m_pages.emplace_back();
    m_used = 0;
}

int TextDocument::pageCount() const
{
    // A break after the last line starts no page of its own.
    int n = static_cast<int>(m_pages.size());
    // Blank pages between printed ones count, and an empty document still has one page.
    while (n > 1 && m_pages[n - 1].empty())
        --n;
    return n;
}

QStringList TextDocument::pageLines(int index) const
{
    QStringList out;
    if (index < 0 || index >= pageCount()) return out;
    for (const Line& l : m_pages[index])
        out << l.text;
    return out;
}

QString TextDocument::plainText() const
{
    QStringList pages;
    for (int i = 0; i < pageCount(); ++i) {
        QString page;
        for (const Line& l : m_pages[i])
            page += l.text + QStringLiteral("\r\n");
        pages << page;
    }
    return pages.join(QLatin1Char('\f'));
}

void TextDocument::writeTextFile(const QString& path) const
{
    files::replaceFileAsNamed(path, files::toCp1252(plainText()));
}

void TextDocument::paintPage(QPainter& painter, int index) const
{
    if (index < 0 || index >= pageCount()) return;
    // The layout is in points, 72 to the inch; at 600 dpi one point becomes 8.33 device units.
    const double k = painter.device()->logicalDpiY() / 72.0;
    double y = m_margins.top();
    for (const Line& l : m_pages[index]) {
        QFont font = printFont(l.family, FontKind::Mono);
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        font.setPointSizeF(l.size);
        font.setBold(l.bold);
        painter.setFont(font);
        const double h = lineHeight(l);
        // Baseline at the same place in every line of a height, whatever the font's own metrics.
        painter.drawText(QPointF(m_margins.left() * k, (y + h * 0.8) * k), l.text);
        y += h;
    }
}

} // namespace kx::print
