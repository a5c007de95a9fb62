#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace kx::common
{

// Builds a qbXML request as indented text, line by line: four blanks per open aggregate, every line
// ending in CR LF. It knows nothing of qbXML: callers give the tags, attributes and nesting, and it
// does not check that what they open they also close.
class XMLBuilder
{
public:
    QString GetXML() const { return m_xml; }
    void Init();
    // "<" tag ">" at the left margin whatever the level: the XML declaration and the document type.
    void AddTagTopLevel(const QString& tag);
    // Opens an aggregate without attributes.
    void AddAggregateTagOnly(const QString& tag);
    // Opens an aggregate with the first `count` attributes (name="value" each followed by a blank,
    // so the ">" has a blank before it). Throws kx::Error 9 when either list holds fewer.
    void AddAggregate(const QString& tag, const QStringList& names, const QStringList& values,
                      std::int16_t count);
    // Closes an aggregate at the indentation of its opening line.
    void AddEndAggregate(const QString& tag);
    // <tag>value</tag> with the value escaped.
    void addElement(const QString& tag, const QString& value);

private:
    void addIndent();
    static bool needsEscape(const QString& text);
    // "&", "<", ">" and the apostrophe as entities; a double quote is left as it is, which element
    // content allows.
    static QString escapeXml(const QString& text);

    QString m_xml;
    std::int16_t m_level = 0;
};

} // namespace kx::common
