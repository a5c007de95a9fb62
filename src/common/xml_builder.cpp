/*
 * Appends markup to a single string while a level counter, shared by the methods that open and
 * close aggregates, sets the indentation. An opening tag is written before the level rises and a
 * closing tag after it falls, which puts both in the same column. One builder can serve several
 * documents if Init is called between them; otherwise the text runs on.
 */
#include "common/xml_builder.h"

#include "platform/error.h"

namespace kx::common
{

namespace
{

const QLatin1String lineEnd("\r\n");

} // namespace

void XMLBuilder::Init()
{
    m_xml.clear();
    m_level = 0;
}

void XMLBuilder::AddTagTopLevel(const QString& tag)
{
    m_xml += QLatin1Char('<') + tag + QLatin1Char('>') + lineEnd;
}

void XMLBuilder::AddAggregateTagOnly(const QString& tag)
{
    addIndent();
    m_xml += QLatin1Char('<') + tag + QLatin1Char('>') + lineEnd;
    ++m_level;
}

void XMLBuilder::AddAggregate(const QString& tag, const QStringList& names, const QStringList& values,
                              std::int16_t count)
{
    // Checked before anything is appended, so a throw leaves text and level as they were. A count
    // of zero or less passes and writes no attributes.
    if (count > names.size() || count > values.size())
        throw Error(err::SubscriptOutOfRange,
                    QStringLiteral("The aggregate %1 is given %2 attributes but only %3 names and %4 values.")
                        .arg(tag)
                        .arg(count)
                        .arg(names.size())
                        .arg(values.size()));
    addIndent();
    m_xml += QLatin1Char('<') + tag;
    for (int i = 0; i < count; ++i) {
        // Attribute values stand between double quotes, so a double quote in one must be an entity.
        QString value = escapeXml(values[i]);
        // This must follow escapeXml, which would otherwise turn the new "&quot;" into
        // "&amp;quot;". Names and tags are written as given, so callers must pass valid ones.
        value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
        m_xml += QLatin1Char(' ') + names[i] + QLatin1String("=\"") + value + QLatin1String("\" ");
    }
    m_xml += QLatin1Char('>') + lineEnd;
    ++m_level;
}

void XMLBuilder::AddEndAggregate(const QString& tag)
{
    --m_level;
    addIndent();
    m_xml += QLatin1String("</") + tag + QLatin1Char('>') + lineEnd;
}

void XMLBuilder::addElement(const QString& tag, const QString& value)
{
    addIndent();
    m_xml += QLatin1Char('<') + tag + QLatin1Char('>') + escapeXml(value) + QLatin1String("</") + tag +
             QLatin1Char('>') + lineEnd;
}

void XMLBuilder::addIndent()
{
    // A level of zero or below adds nothing, so a surplus closing tag lands at the margin.
    for (int i = 1; i <= m_level; ++i)
        m_xml += QLatin1String("    ");
}

bool XMLBuilder::needsEscape(const QString& text)
{
    // The double quote counts here although escapeXml leaves it alone; a text with no other mark
    // comes out of the replacements unchanged.
    for (const QChar c : text)
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') ||
            c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return true;
    return false;
}

QString XMLBuilder::escapeXml(const QString& text)
{
    if (!needsEscape(text)) return text;
    // The ampersand first, so the ampersands of the other entities are not escaped again.
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return out;
}

} // namespace kx::common
