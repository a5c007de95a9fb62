/*
 * Turns table descriptions held in memory into a Jet database file for tests. The tables are
 * written as JSON to a temporary file, a python3 script builds the database from it, and
 * mdb-export then reads each table back as a check. Column lists and rows can be derived from an
 * existing database, so a fixture follows its field names and defaults. Problems are reported
 * through gtest, so the code belongs inside a running test, with python3 and mdb-export available
 * to start.
 */
#include "jet_fixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

namespace kx::test
{

namespace
{
QJsonValue jsonValue(const QVariant& v)
{
    // Must come before the switch: a null QVariant can still carry a type, and would otherwise be
    // written as 0, false or an empty string.
    if (v.isNull()) return QJsonValue::Null;
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    // JSON numbers travel as doubles, so whole numbers beyond 2^53 may be rounded.
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Bytes become lowercase hex text: 0x01 0xFF is written as "01ff".
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toHex());
    default: return v.toString();
    }
}

// Returns the program's standard output. A failed start, a crash, a non-zero exit code or two
// minutes without finishing records a non-fatal test failure and gives an empty string, so the
// caller carries on and needs its own check.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString jetTypeOf(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Text: return QStringLiteral("text");
    case db::FieldType::Memo: return QStringLiteral("memo");
    case db::FieldType::Byte: return QStringLiteral("byte");
    case db::FieldType::Integer: return QStringLiteral("integer");
    case db::FieldType::Long:
    case db::FieldType::Counter: return QStringLiteral("long");
    case db::FieldType::Single: return QStringLiteral("single");
    case db::FieldType::Double:
    case db::FieldType::BigInt: return QStringLiteral("double");
    case db::FieldType::Currency: return QStringLiteral("currency");
    case db::FieldType::Date: return QStringLiteral("datetime");
    case db::FieldType::YesNo: return QStringLiteral("yesno");
    }
    return QStringLiteral("memo");
}
} // namespace

QString jetFixtureWriter()
{
    return QStringLiteral(KX_TEST_SUPPORT_DIR "/jet4_fixture.py");
}

// The ASSERT macros only return from this function; a caller that must not go on without the file
// has to test for a fatal failure itself.
void writeJetFile(const QString& path, const std::vector<JetTable>& tables, bool catalogueOwnRow)
{
    QJsonArray jsonTables;
    for (const JetTable& t : tables) {
        QJsonArray columns, rows;
        for (const JetColumn& c : t.columns)
            columns.append(QJsonArray{c.name, c.type, c.size});
        for (const QVariantList& r : t.rows) {
            QJsonArray row;
            for (const QVariant& v : r)
                row.append(jsonValue(v));
            rows.append(row);
        }
        jsonTables.append(QJsonObject{{QStringLiteral("name"), t.name}, {QStringLiteral("columns"), columns},
                                      {QStringLiteral("rows"), rows}});
    }
    QTemporaryFile spec;
    ASSERT_TRUE(spec.open());
    spec.write(QJsonDocument(QJsonObject{{QStringLiteral("tables"), jsonTables},
                                         {QStringLiteral("catalogue_own_row"), catalogueOwnRow}})
                   .toJson(QJsonDocument::Compact));
    // The script opens the file by name in another process, so buffered data has to reach it
    // first.
    spec.flush();
    // With any old file gone, the existence check below shows that this run made one.
    QFile::remove(path);
    run(QStringLiteral("python3"), {jetFixtureWriter(), path, spec.fileName()});
    ASSERT_TRUE(QFile::exists(path)) << "the fixture writer made no file";
    // The independent check: the mdbtools' own export reads every table with its columns and rows.
    for (const JetTable& t : tables) {
        const QString out = run(QStringLiteral("mdb-export"), {path, t.name});
        QStringList names;
        for (const JetColumn& c : t.columns)
            names << c.name;
        ASSERT_TRUE(out.startsWith(names.join(u',') + u'\n')) << "mdb-export header of " << t.name.toStdString();
        // One header line plus one line per row: 3 rows must give 4. A value printed with a line
        // break in it would raise the count.
        const qsizetype lines = out.count(u'\n');
        ASSERT_EQ(lines, static_cast<qsizetype>(t.rows.size()) + 1) << "mdb-export rows of " << t.name.toStdString();
    }
}

JetTable jetTableLike(db::Database& main, const QString& table)
{
    JetTable t{table, {}, {}};
    for (const db::FieldDef& f : main.fields(table)) {
        t.columns.push_back({f.name, jetTypeOf(f.type), f.type == db::FieldType::Text ? std::max(f.size, 1) : 0});
        // Kept in step with the columns, because jetRow matches defaults to columns by position.
        t.defaults.push_back(f.defaultValue);
    }
    return t;
}

QVariantList jetRow(const JetTable& table, const std::vector<std::pair<QString, QVariant>>& values)
{
    QVariantList row = table.defaults;
    // A table without defaults gets invalid values here, which are written as JSON null.
    row.resize(static_cast<qsizetype>(table.columns.size()));
    for (const auto& [name, value] : values) {
        bool found = false;
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            if (table.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                row[static_cast<qsizetype>(i)] = value;
                found = true;
            }
        EXPECT_TRUE(found) << "no field " << name.toStdString() << " in " << table.name.toStdString();
    }
    return row;
}

} // namespace kx::test
