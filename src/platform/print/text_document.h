#pragma once

#include "platform/print/printers.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx::print {

// A fixed-pitch text document built line by line, as the printer object printed invoices, statements,
// pick lists and labels: each printLine is one line in the current font; a full page breaks by itself,
// newPage breaks where the caller wants. Columns line up because the default font is fixed-pitch.
class TextDocument : public PageSource
{
public:
    explicit TextDocument(QString name = QStringLiteral("document"));

    // Page set-up; change before the first line.
    void setPageSize(QPageSize::PageSizeId size) { m_size = size; }
    void setOrientation(QPageLayout::Orientation o) { m_orientation = o; }
    void setMargins(const QMarginsF& points) { m_margins = points; }
    // Divides the printable height into n equal lines whatever the fonts, as a form printer counts
    // lines; 0 (the default) gives each line 1.2 times its font size.
    void setLinesPerPage(int n) { m_linesPerPage = n; }

    // The font of the lines that follow.
    void setFont(const QString& family, double pointSize);
    // The fixed-pitch default font at the size that fits that many columns across the printable width.
    void fitColumns(int columns);
    void setBold(bool bold) { m_bold = bold; }
    QString fontFamily() const { return m_family; }
    double fontSize() const { return m_pointSize; }
    bool bold() const { return m_bold; }

    void printLine(const QString& text = {});
    void newPage();
    // The number of the sheet being printed, from 1 (the printer's page number).
    int sheetNumber() const { return static_cast<int>(m_pages.size()); }
    // True while nothing is printed on the current sheet.
    bool sheetEmpty() const { return m_pages.back().empty(); }

    // Lines of a page, as printed.
    QStringList pageLines(int index) const;
    // The whole document as text: CR LF line ends, a form feed between pages.
    QString plainText() const;
    // Writes plainText() as single-byte Windows-1252 text, replacing the file.
    void writeTextFile(const QString& path) const;

    QString documentName() const override { return m_name; }
    QPageLayout pageLayout() const override;
    int pageCount() const override;
    void paintPage(QPainter& painter, int index) const override;

private:
    struct Line {
        QString text;
        QString family;
        double size = 10;
        bool bold = false;
    };
    double lineHeight(const Line& l) const;
    double printableHeight() const;

    QString m_name;
    QPageSize::PageSizeId m_size = QPageSize::Letter;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{18, 18, 18, 18};
    int m_linesPerPage = 0;
    QString m_family = QStringLiteral("Courier New");
    double m_pointSize = 10;
    bool m_bold = false;
    std::vector<std::vector<Line>> m_pages{1};
    double m_used = 0; // height used on the last page
};

} // namespace kx::print
