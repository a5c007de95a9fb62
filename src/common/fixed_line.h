#pragma once

#include <QString>
#include <QStringList>

// A line of a fixed-column exchange file, built field by field. Text too long for its columns keeps its
// leftmost characters and the cut is noted against the line's owner, so nothing after it shifts; a
// number too wide is never cut (a cut number is a wrong number): it is written whole and noted as too
// wide, and a writer that collects those refuses the whole file.
namespace kx::common
{

class FixedLine
{
public:
    enum class Align { Left, Right };

    // `tooWide` may be null: a number too wide is then cut and noted like text.
    FixedLine(QStringList& cuts, QString owner, QStringList* tooWide = nullptr)
        : m_cuts(cuts), m_tooWide(tooWide), m_owner(std::move(owner))
    {
    }

    FixedLine& field(const QString& value, int width, Align align, const char* what)
    {
        QString v = value.trimmed();
        if (v.size() > width) {
            m_cuts
                << QStringLiteral("%1: %2 \"%3\" cut to %4").arg(m_owner, QLatin1String(what), v).arg(width);
            v = v.left(width);
        }
        m_text += align == Align::Left ? v.leftJustified(width) : v.rightJustified(width);
        return *this;
    }

    // A number's text in its columns (right-aligned unless told otherwise).
    FixedLine& number(const QString& value, int width, const char* what, Align align = Align::Right)
    {
        const QString v = value.trimmed();
        if (v.size() > width && m_tooWide) {
            *m_tooWide << QStringLiteral("%1: %2 %3 is wider than %4")
                              .arg(m_owner, QLatin1String(what), v)
                              .arg(width);
            m_text += v;
            return *this;
        }
        return field(v, width, align, what);
    }

    FixedLine& blanks(int n)
    {
        m_text += QString(n, QLatin1Char(' '));
        return *this;
    }
    FixedLine& raw(const QString& text)
    {
        m_text += text;
        return *this;
    }
    const QString& text() const { return m_text; }

private:
    QStringList& m_cuts;
    QStringList* m_tooWide;
    QString m_owner;
    QString m_text;
};

} // namespace kx::common
