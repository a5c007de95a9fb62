#include "maintenance/price_update.h"

#include "common/import_checks.h"
#include "data/site_field_order.h"
#include "db/db.h"
#include "db/held_rows.h"
#include "db/stored_text.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/run_folders.h"
#include "posting/sole_use.h"
#include "session/session.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>
#include <map>

namespace kx::maintenance
{

namespace
{

using db::Database;

const char* const kCustomerSide[] = {"Cust_Authorized", "Cust_Pricing", "Cust_ShipTo"};
const char* const kItemSide[] = {"Inventory_Components", "Inventory_ExpandPrice", "Inventory_Promotion",
                                 "Inventory_OpenPromo",  "Inventory_QtyDiscounts", "Inventory_Specials",
                                 "Inventory_Xref",       "Inventory_Subclass"};

// The first field of each master that never travels: it and every field after it stay at home.
QString stopField(const QString& table)
{
    if (table == QLatin1String("Customer")) return QStringLiteral("C_ChainStore");
    if (table == QLatin1String("Inventory")) return QStringLiteral("MSA_Category_Code");
    if (table == QLatin1String("Vendor")) return QStringLiteral("QB_Name");
    return {};
}

// Of these two tables only the named fields travel; of the other side tables every field.
QStringList fixedFields(const QString& table)
{
    if (table == QLatin1String("Inventory_Components"))
        return {QStringLiteral("item_number"), QStringLiteral("component_number"), QStringLiteral("quantity"),
                QStringLiteral("use_in_pricing")};
    if (table == QLatin1String("Inventory_Promotion")) return {QStringLiteral("Item_Number"), QStringLiteral("Promotion")};
    return {};
}

QStringList allFields(Database& db, const QString& table)
{
    QStringList out;
    for (const db::FieldDef& f : db.fields(table))
        out << f.name;
    return out;
}

QString q(const QString& name)
{
    return Database::quoteName(name);
}

QString joined(const QStringList& names, const QString& prefix = {})
{
    QStringList out;
    for (const QString& n : names)
        out << prefix + q(n);
    return out.join(QStringLiteral(", "));
}

QString inList(const QList<int>& numbers)
{
    QStringList out;
    for (int n : numbers)
        out << QString::number(n);
    return out.isEmpty() ? QStringLiteral("NULL") : out.join(QLatin1Char(','));
}

// The conditions joined by OR, in halves nested in brackets: the engine goes through a long chain of
// ORs once per link while it prepares the statement, and through halves only as deep as they nest.
QString anyOf(const QStringList& conditions)
{
    if (conditions.size() <= 2) return conditions.join(QStringLiteral(" OR "));
    const qsizetype half = conditions.size() / 2;
    return QStringLiteral("(%1) OR (%2)").arg(anyOf(conditions.mid(0, half)), anyOf(conditions.mid(half)));
}

// The most refusals one message lists; the file is refused whole either way.
constexpr int kRefusalsShown = 20;

bool numberField(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
    case db::FieldType::Date:
        return false;
    default:
        return true;
    }
}

// What a number field of the file may hold: its type's range, and a stock quantity what a line of an
// order or a count can carry.
common::ImportField fileNumberField(const db::FieldDef& f)
{
    const bool stock = f.name.contains(QLatin1String("onhand"), Qt::CaseInsensitive) ||
                       f.name.compare(QLatin1String("Inventory_Quarterly"), Qt::CaseInsensitive) == 0 ||
                       f.name.compare(QLatin1String("Inventory_Counted"), Qt::CaseInsensitive) == 0;
    if (stock && (f.type == db::FieldType::Double || f.type == db::FieldType::Single))
        return common::lineQuantityField(f.name);
    return common::typedImportField(f.name, f.type);
}

// A number as the server reads it back exactly: the shortest text that is the same double.
QString limitText(double d)
{
    return QString::number(d, 'g', 17);
}

// On a server, a condition that holds for every row whose value of field f the checks below could
// refuse, and for few others; empty when none can be. number: what the field takes, for a number
// field. inFile: the field as the file defines it. A server's column holds its own type and no NUL in
// a text, and a text has no more UTF-16 characters than UTF-8 bytes; a column of another type than
// the field's sends every row with a value.
QString mayBeRefusedOnServer(const db::FieldDef& f, const db::FieldDef* inFile,
                             const std::optional<common::ImportField>& number)
{
    const QString c = q(f.name);
    QStringList out;
    if (f.required) out << c + QStringLiteral(" IS NULL");
    if (!inFile || inFile->type != f.type) {
        out << c + QStringLiteral(" IS NOT NULL");
    } else if (number) {
        // A column of the field's own type holds only whole numbers where the field takes only those;
        // what is left is its range (a value not a number lies above every other).
        out << QStringLiteral("NOT (%1 BETWEEN %2 AND %3)")
                   .arg(c, number->negative ? limitText(-number->largest) : QStringLiteral("0"),
                        limitText(number->largest));
    } else if (f.type == db::FieldType::Text && f.size > 0) {
        out << QStringLiteral("octet_length(%1) > %2").arg(c).arg(f.size);
    }
    return anyOf(out);
}

// Every value the import takes from one table of the file, held against its field here: a number
// field takes a number within its range, a text field a text within its size, a required field a
// value. Rows are counted in key order. Read through the file's own connection, so that a damaged
// file is told by its own name. inFile: the table's fields as the file defines them, by lower-case
// name; keyOf gives the fields of the key the rows are counted by (none: every field), asked only when
// the rows are read. asIs, when given: the number fields (lower-case) each of whose values here is
// stored as it is (db::storedAsIs), for the copy that follows.
void addValueRefusals(Database& file, const QString& table, const std::vector<db::FieldDef>& fields,
                      const QHash<QString, db::FieldDef>& inFile, const std::function<QStringList()>& keyOf,
                      QStringList& refusals, QSet<QString>* asIs)
{
    if (fields.empty()) return;
    QStringList names;
    for (const db::FieldDef& f : fields)
        names << f.name;
    const QString fileName = priceUpdateFileName();
    // Only the fields a check looks at are read (a date that may be empty is not), and what each
    // number field takes is found once: the file holds hundreds of thousands of values.
    std::vector<const db::FieldDef*> looked;
    std::vector<std::optional<common::ImportField>> numbers;
    QStringList read;
    for (const db::FieldDef& f : fields) {
        if (f.type == db::FieldType::Date && !f.required) continue;
        looked.push_back(&f);
        numbers.push_back(numberField(f.type) ? std::optional(fileNumberField(f)) : std::nullopt);
        read << f.name;
    }
    if (looked.empty()) return;
    // On a server every row would cross to this program to be looked at: the server is asked first
    // whether any row may hold a value to refuse, and the table is read, as on SQLite, only if one may.
    // Nearly every file holds none.
    if (file.onServer()) {
        QStringList conditions;
        for (std::size_t i = 0; i < looked.size(); ++i) {
            const auto there = inFile.constFind(looked[i]->name.toLower());
            const QString condition =
                mayBeRefusedOnServer(*looked[i], there == inFile.constEnd() ? nullptr : &*there, numbers[i]);
            if (!condition.isEmpty()) conditions << condition;
        }
        if (conditions.isEmpty() ||
            !file.first(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(q(table), anyOf(conditions))))
            return;
    }
    const QStringList key = keyOf();
    const QStringList order = key.isEmpty() ? names : key;
    qsizetype row = 0;
    std::vector<char> kept(looked.size(), asIs ? 1 : 0);
    // Each value is looked at where the engine holds it: nearly all are numbers and texts that fit, and
    // a value is made of one only to be told.
    db::forEachHeldRow(
        file, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(joined(read), q(table), joined(order)),
        [&](const std::vector<db::HeldValue>& values) {
            ++row;
            for (std::size_t i = 0; i < looked.size(); ++i) {
                const db::FieldDef& f = *looked[i];
                const db::HeldValue& h = values[i];
                const auto refuse = [&](const auto& why) {
                    const std::optional<QString> refusal = why(common::ImportPlace{fileName, row, table});
                    if (!refusal) return;
                    if (refusals.size() < kRefusalsShown)
                        refusals << *refusal;
                    else if (refusals.size() == kRefusalsShown)
                        refusals << QStringLiteral("...");
                };
                using Kind = db::HeldValue::Kind;
                if (h.kind == Kind::Null) {
                    if (f.required)
                        refuse([&](const common::ImportPlace& at) {
                            return std::optional(
                                common::importRecordRefusal(at, QStringLiteral("%1 is empty.").arg(f.name)));
                        });
                } else if (const auto& number = numbers[i]) {
                    if (kept[i] && h.kind != Kind::Whole && !db::storedAsIs(f.type, h)) kept[i] = 0;
                    double d = 0;
                    bool ok = true;
                    if (h.kind == Kind::Whole) {
                        d = static_cast<double>(h.whole);
                    } else if (h.kind == Kind::Number) {
                        d = h.number;
                    } else {
                        const QVariant v = h.toVariant();
                        switch (v.typeId()) {
                        case QMetaType::Double:
                            d = *static_cast<const double*>(v.constData());
                            break;
                        case QMetaType::LongLong:
                            d = static_cast<double>(*static_cast<const qlonglong*>(v.constData()));
                            break;
                        case QMetaType::Int:
                            d = *static_cast<const int*>(v.constData());
                            break;
                        case QMetaType::QString:
                        case QMetaType::QByteArray:
                            d = v.toString().trimmed().toDouble(&ok);
                            break;
                        default:
                            d = v.toDouble(&ok);
                        }
                    }
                    if (!ok) d = std::numeric_limits<double>::quiet_NaN();
                    if (!common::importValueFits(*number, d))
                        refuse([&](const common::ImportPlace& at) {
                            return common::importValueRefusal(at, *number, h.toVariant().toString(), d);
                        });
                } else if (f.type != db::FieldType::Date) {
                    const int size = f.type == db::FieldType::Text ? f.size : 0;
                    if (h.kind == Kind::Text) {
                        // A text has no more UTF-16 characters than UTF-8 bytes: one of no more bytes
                        // than its field takes, and no NUL, fits without being made.
                        const bool nul = h.bytes.contains('\0');
                        if (!nul && (size <= 0 || h.bytes.size() <= size)) continue;
                        if (!nul && db::storedText(h.bytes).size() <= size) continue;
                    } else if (h.kind == Kind::Variant && h.variant->typeId() == QMetaType::QString) {
                        const QString& text = *static_cast<const QString*>(h.variant->constData());
                        if ((size <= 0 || text.size() <= size) && !text.contains(QChar(u'\0'))) continue;
                    }
                    refuse([&](const common::ImportPlace& at) {
                        return common::importTextValueRefusal(at, f.name, h.toVariant().toString(), size);
                    });
                }
            }
        });
    if (asIs)
        for (std::size_t i = 0; i < looked.size(); ++i)
            if (kept[i] && numbers[i]) asIs->insert(looked[i]->name.toLower());
}

// This database's definitions of its tables, each read from the engine once a run: on a server each
// read goes to the catalogue and back, and a run asks for the same table's many times.
class Definitions
{
public:
    explicit Definitions(Database& db) : m_db(db) {}
    const std::vector<db::FieldDef>& fields(const QString& table)
    {
        auto at = m_fields.find(table);
        if (at == m_fields.end()) at = m_fields.emplace(table, m_db.fields(table)).first;
        return at->second;
    }
    const std::vector<db::IndexDef>& indexes(const QString& table)
    {
        auto at = m_indexes.find(table);
        if (at == m_indexes.end()) at = m_indexes.emplace(table, m_db.indexes(table)).first;
        return at->second;
    }
    QStringList primaryKey(const QString& table)
    {
        for (const db::IndexDef& ix : indexes(table))
            if (ix.primary) return ix.fields;
        return {};
    }

private:
    Database& m_db;
    std::map<QString, std::vector<db::FieldDef>> m_fields;
    std::map<QString, std::vector<db::IndexDef>> m_indexes;
};

} // namespace

QString priceUpdateFileName()
{
    return QStringLiteral("updatePrices.mdb");
}

QString priceUpdateFilePath(const QString& dataFolder)
{
    return files::withSlash(dataFolder) + priceUpdateFileName();
}

QStringList priceUpdateTables()
{
    return {QStringLiteral("Customer"),
            QStringLiteral("Cust_Authorized"),
            QStringLiteral("Cust_Pricing"),
            QStringLiteral("Cust_ShipTo"),
            QStringLiteral("Inventory"),
            QStringLiteral("Inventory_Components"),
            QStringLiteral("Inventory_ExpandPrice"),
            QStringLiteral("Inventory_Promotion"),
            QStringLiteral("Inventory_OpenPromo"),
            QStringLiteral("Inventory_QtyDiscounts"),
            QStringLiteral("Inventory_Specials"),
            QStringLiteral("Inventory_Xref"),
            QStringLiteral("Inventory_Subclass"),
            QStringLiteral("Vendor")};
}

void registerPriceUpdateData(data::Catalogue& c)
{
    for (const QString& name : priceUpdateTables()) {
        const db::TableDef* main = c.find(data::DbKind::Main, name);
        if (!main) throw Error(err::TableMissing, QStringLiteral("No table %1 for the price update file").arg(name));
        db::TableDef t = *main;
        const QString stop = stopField(name);
        if (!stop.isEmpty()) {
            // A site's fields before the stop, in a site's order.
            std::vector<db::FieldDef> kept;
            for (const QString& travels : data::siteFieldsBefore(name, stop))
                for (const db::FieldDef& f : t.fields)
                    if (f.name.compare(travels, Qt::CaseInsensitive) == 0) kept.push_back(f);
            t.fields = std::move(kept);
            // Indexes on fields that stay at home go with them; the key stays.
            std::vector<db::IndexDef> indexes;
            for (const db::IndexDef& ix : t.indexes) {
                bool all = true;
                for (const QString& f : ix.fields) {
                    bool has = false;
                    for (const db::FieldDef& d : t.fields)
                        has = has || d.name.compare(f, Qt::CaseInsensitive) == 0;
                    all = all && has;
                }
                if (all) indexes.push_back(ix);
            }
            t.indexes = std::move(indexes);
        }
        c.addSideTable(priceUpdateFileName(), std::move(t), true);
    }
}

bool createPriceUpdateFile(Session& session, const std::function<PriceFieldLists()>& loadFields,
                           const std::function<void(const QString&)>& status)
{
    Interaction& ui = session.interaction();
    const Settings& s = session.settings;
    if (ui.message(QStringLiteral("Create Price Update File.  OK to Proceed ?"), priceUpdateTitle(), Buttons::YesNo, Icon::None, Answer::No) !=
        Answer::Yes)
        return false;
    const QString path = priceUpdateFilePath(s.dataFolder);
    if (!Database::exists(path)) {
        ui.message(QStringLiteral("Price update file was not found."), QStringLiteral("File not found"));
        return false;
    }
    ui.message(QStringLiteral("This may take a moment ... wait for the final message."), QStringLiteral("FYI"));
    try {
        ProgressScope end(ui);
        const PriceFieldLists lists = loadFields();
        Database& main = session.mainDb();
        const auto file = Database::open(path);
        const QString alias = file->attach(s.mainDbPath);
        {
            // The file is refilled as a whole or not at all, from one read of the main database (the
            // attached main database is read in the file's transaction).
            db::Transaction tx(*file);
            for (const QString& t : priceUpdateTables())
                file->execute(QStringLiteral("DELETE FROM ") + q(t));
            const QStringList order = priceUpdateTables();
            long long done = 0;
            for (const QString& t : order) {
                const QString text = QStringLiteral("Copying %1 ...").arg(t);
                if (status) status(text);
                ui.progress(text, done++, order.size());
                QStringList fields;
                if (t == QLatin1String("Customer"))
                    fields = lists.customer;
                else if (t == QLatin1String("Inventory"))
                    fields = lists.inventory;
                else if (t == QLatin1String("Vendor"))
                    fields = lists.vendor;
                else
                    fields = fixedFields(t);
                if (fields.isEmpty()) fields = allFields(main, t);
                file->copyRowsFrom(alias, t, fields);
            }
            tx.commit();
        }
        file->detach(alias);
    } catch (const Error& e) {
        ui.message(QStringLiteral("The price update file was not created; it is as it was.\r\r") + e.description(),
                   QStringLiteral("Error: %1").arg(e.number()));
        return false;
    }
    ui.message(QStringLiteral("Update file 'updatePrices.mdb' was created."), QStringLiteral("File Created"));
    return true;
}

PriceImportResult importPriceUpdateFile(Session& session, const std::function<void(const QString&)>& status,
                                        const std::function<void(int step)>& beforeStep)
{
    const Settings& s = session.settings;
    const QString path = priceUpdateFilePath(s.dataFolder);
    // A link leading out of the data folder is no file the pricing installation sent: it is not opened.
    // It is copied whole, so it is bounded as every import file is.
    const auto source = common::OpenedImport::open(path, s.dataFolder);
    if (const auto& refusal = source.refusal()) throw Error(err::InvalidArgument, *refusal);
    // The engine opens and attaches a database by name, and a named pipe put over the name meanwhile
    // would hold the workstation in that open. What it reads is a private copy made through the one
    // checked open, gone with the import; one that a killed import left goes at the next. (On a server,
    // the file is a schema there: no file to copy.)
    QString readPath = path;
    std::unique_ptr<QTemporaryDir> copyFolder;
    if (source.isOpen()) {
        copyFolder = files::makeRunFolder(QStringLiteral("kestrix-price-update"));
        if (!copyFolder->isValid())
            throw Error(err::PathFileAccess, QStringLiteral("No temporary folder for reading '%1': %2")
                                                 .arg(path, copyFolder->errorString()));
        readPath = copyFolder->filePath(priceUpdateFileName());
        source.copyTo(readPath);
    }
    // A failure while the file itself is read names the file: the main database is not at fault.
    const auto fileFailure = [&](const Error& e) {
        if (e.number() == err::NotADatabase)
            return Error(err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        return Error(e.number(), QString(e.description()).replace(readPath, path));
    };
    // The fields the file's tables hold (a file of another version may hold fewer or more).
    QHash<QString, QSet<QString>> offered;
    QHash<QString, QHash<QString, db::FieldDef>> fileFields;
    std::unique_ptr<Database> file;
    try {
        file = Database::open(readPath);
        for (const QString& t : priceUpdateTables())
            for (const db::FieldDef& f : file->fields(t)) {
                offered[t].insert(f.name.toLower());
                fileFields[t].insert(f.name.toLower(), f);
            }
    } catch (const Error& e) {
        throw fileFailure(e);
    }
    Session::MainDbRelease release(session);
    const auto main = Database::open(s.mainDbPath, db::OpenMode::Exclusive);
    Definitions here(*main);
    // The fields of a table that both have; of a master those before its stop field here, so a field of
    // this database's own after it keeps its value.
    const auto take = [&](const QString& table) {
        QStringList out;
        const QString stop = stopField(table);
        const QStringList fixed = fixedFields(table);
        const QStringList travels = stop.isEmpty() ? QStringList() : data::siteFieldsBefore(table, stop);
        for (const db::FieldDef& f : here.fields(table)) {
            if (!stop.isEmpty() && !travels.contains(f.name, Qt::CaseInsensitive)) continue;
            if (!offered[table].contains(f.name.toLower())) continue;
            if (!fixed.isEmpty() && !fixed.contains(f.name, Qt::CaseInsensitive)) continue;
            out << f.name;
        }
        return out;
    };
    const QStringList customerFields = take(QStringLiteral("Customer"));
    const QStringList itemFields = take(QStringLiteral("Inventory"));
    if (!customerFields.contains(QStringLiteral("C_Number"), Qt::CaseInsensitive) ||
        !itemFields.contains(QStringLiteral("Item_Number"), Qt::CaseInsensitive))
        throw Error(err::ItemNotFound, QStringLiteral("The price update file lacks the customer or item number."));

    // Every value is held against its field before anything is changed: one that no field here can
    // take refuses the whole file. What is read of the private copy tells which fields' values are all
    // stored as they are, which the copies then need not round again.
    QHash<QString, QSet<QString>> asIs;
    {
        QStringList refusals;
        QStringList copied{QStringLiteral("Customer")};
        for (const char* t : kCustomerSide)
            copied << QString::fromLatin1(t);
        copied << QStringLiteral("Inventory");
        for (const char* t : kItemSide)
            copied << QString::fromLatin1(t);
        try {
            for (const QString& t : copied) {
                const QStringList taken = take(t);
                std::vector<db::FieldDef> fields;
                for (const db::FieldDef& f : here.fields(t))
                    if (taken.contains(f.name, Qt::CaseInsensitive)) fields.push_back(f);
                const auto keyOf = [&] {
                    QStringList key;
                    for (const QString& k : here.primaryKey(t))
                        if (taken.contains(k, Qt::CaseInsensitive)) key << k;
                    return key;
                };
                addValueRefusals(*file, t, fields, fileFields.value(t), keyOf, refusals,
                                 copyFolder ? &asIs[t] : nullptr);
            }
        } catch (const Error& e) {
            throw fileFailure(e);
        }
        if (!refusals.isEmpty())
            throw Error(err::TypeMismatch,
                        QStringLiteral("The price update file holds values this database cannot take:\r\r") +
                            refusals.join(QStringLiteral("\r")));
    }
    file.reset();
    const QString alias = main->attach(readPath);
    struct Detach {
        Database& db;
        QString alias;
        ~Detach()
        {
            try {
                db.detach(alias);
            } catch (const Error&) {
                // Goes with the connection.
            }
        }
    } detach{*main, alias};

    PriceImportResult r;
    int step = 4;
    const auto next = [&](const char* text) {
        if (beforeStep) beforeStep(step);
        if (status) status(QString::fromLatin1(text));
        session.interaction().progress(QString::fromLatin1(text), step - 4, 8);
        ++step;
    };
    const auto numbers = [&](const QString& sql) {
        QList<int> out;
        for (const db::Row& row : main->rows(sql))
            out << row.values().front().toInt();
        return out;
    };
    // The file's rows of a master: those this database has get the file's fields, the others are added
    // (their other fields at the defaults).
    // Whether the file's row would change the row here: a row that holds the file's values already is
    // left as it is (written again it would only run its fields' checks and rewrite its indexes). On
    // SQLite a value is the same when it is of the same type (a whole number and a number of the same
    // value are the same: the field makes either its own type) and the same bytes; on a server, where
    // the file's fields must be of the types of this database's for it to tell, the same value written
    // the same way (0 and -0, 1.5 and 1.50 are told apart), texts letter for letter. Empty: every row
    // is written.
    const auto changes = [&](const QString& table, const QString& key, const QStringList& fields) {
        QStringList out;
        const std::vector<db::FieldDef>& mine = here.fields(table);
        const QHash<QString, db::FieldDef> theirs = fileFields.value(table);
        for (const QString& f : fields) {
            if (f.compare(key, Qt::CaseInsensitive) == 0) continue;
            const QString here = q(table) + QLatin1Char('.') + q(f);
            const QString there = QStringLiteral("s.") + q(f);
            if (!main->onServer()) {
                out << QStringLiteral("+%1 IS NOT +%2 COLLATE BINARY").arg(here, there);
                continue;
            }
            const auto field = std::find_if(mine.begin(), mine.end(), [&](const db::FieldDef& d) {
                return d.name.compare(f, Qt::CaseInsensitive) == 0;
            });
            const auto other = theirs.find(f.toLower());
            if (field == mine.end() || other == theirs.end() || other->type != field->type) return QString();
            switch (field->type) {
            case db::FieldType::Text:
            case db::FieldType::Memo:
            case db::FieldType::Date:
                out << QStringLiteral("%1 IS DISTINCT FROM %2 COLLATE \"C\"").arg(here, there);
                break;
            case db::FieldType::Single:
            case db::FieldType::Double:
            case db::FieldType::Currency:
                out << QStringLiteral("%1 IS DISTINCT FROM %2 OR CAST(%1 AS TEXT) IS DISTINCT FROM CAST(%2 AS TEXT)")
                           .arg(here, there);
                break;
            default:
                out << QStringLiteral("%1 IS DISTINCT FROM %2").arg(here, there);
            }
        }
        return anyOf(out);
    };
    // The fields an index holds are written apart from the others: a new price leaves the indexes on
    // descriptions and codes alone, which the engine would otherwise take out and put back in every
    // row it writes.
    const auto upsert = [&](const QString& table, const QString& key, const QStringList& fields) {
        QSet<QString> indexed;
        for (const db::IndexDef& ix : here.indexes(table))
            for (const QString& f : ix.fields)
                indexed.insert(f.toLower());
        QStringList plain;
        QStringList inIndexes;
        for (const QString& f : fields)
            if (f.compare(key, Qt::CaseInsensitive) != 0) (indexed.contains(f.toLower()) ? inIndexes : plain) << f;
        for (const QStringList& group : {plain, inIndexes}) {
            if (group.isEmpty()) continue;
            QStringList sets;
            for (const QString& f : group)
                sets << q(f) + QStringLiteral(" = s.") + q(f);
            const QString changed = changes(table, key, group);
            main->executeCopy(
                QStringLiteral("UPDATE %1 SET %2 FROM %3.%1 AS s WHERE %1.%4 = s.%4%5")
                    .arg(q(table), sets.join(QStringLiteral(", ")), alias, q(key),
                         changed.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(changed)),
                asIs.value(table));
        }
        return main->executeCopy(
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4.%1 AS s WHERE NOT EXISTS "
                           "(SELECT 1 FROM %1 AS m WHERE m.%5 = s.%5)")
                .arg(q(table), joined(fields), joined(fields, QStringLiteral("s.")), alias, q(key)),
            asIs.value(table));
    };
    const auto copySide = [&](const char* t) {
        const QString table = QString::fromLatin1(t);
        main->copyRowsFrom(alias, table, take(table), asIs.value(table));
    };
    ProgressScope end(session.interaction());
    db::Transaction tx(*main);

    next("Deleting Customer Records ...");
    const QList<int> removed = numbers(
        QStringLiteral("SELECT c_number FROM customer WHERE c_number NOT IN (SELECT c_number FROM %1.customer) "
                       "ORDER BY c_number")
            .arg(alias));
    QSet<int> withReceivables;
    for (int c : numbers(QStringLiteral("SELECT DISTINCT c_number FROM cust_receivables WHERE c_number IN (%1)")
                             .arg(inList(removed))))
        withReceivables.insert(c);
    for (int c : removed)
        (withReceivables.contains(c) ? r.customersKept : r.customersRemoved) << c;
    main->execute(QStringLiteral("DELETE FROM customer WHERE c_number IN (%1)").arg(inList(r.customersRemoved)));
    // A kept customer keeps its contract prices, price adjustments and ship-to addresses; every other
    // row gives way to the file's (with no customer kept, every row: "NOT IN (NULL)" would keep all).
    for (const char* t : kCustomerSide)
        main->execute(r.customersKept.isEmpty()
                          ? QStringLiteral("DELETE FROM ") + q(QString::fromLatin1(t))
                          : QStringLiteral("DELETE FROM %1 WHERE c_number NOT IN (%2)")
                                .arg(q(QString::fromLatin1(t)), inList(r.customersKept)));

    next("Deleting Inventory Records ...");
    r.itemsRemoved = main->execute(
        QStringLiteral("DELETE FROM inventory WHERE item_number NOT IN (SELECT item_number FROM %1.inventory)")
            .arg(alias));
    for (const char* t : kItemSide)
        main->execute(QStringLiteral("DELETE FROM ") + q(QString::fromLatin1(t)));

    next("Adding Customer Records ...");
    r.customers = main->scalar(QStringLiteral("SELECT COUNT(*) FROM %1.customer").arg(alias)).toInt();
    r.customersAdded = upsert(QStringLiteral("Customer"), QStringLiteral("C_Number"), customerFields);
    for (const char* t : kCustomerSide)
        copySide(t);

    next("Adding Inventory Records ...");
    r.items = main->scalar(QStringLiteral("SELECT COUNT(*) FROM %1.inventory").arg(alias)).toInt();
    r.itemsAdded = upsert(QStringLiteral("Inventory"), QStringLiteral("Item_Number"), itemFields);
    for (const char* t : kItemSide)
        copySide(t);

    next("Adding Inventory History Records ...");
    main->execute(QStringLiteral("INSERT INTO inventory_history (item_number) SELECT i.item_number FROM inventory i "
                                 "WHERE NOT EXISTS (SELECT 1 FROM inventory_history h "
                                 "WHERE h.item_number = i.item_number)"));

    // The items' posted sales (Item_Tracking) stay: they are history, not part of the item.
    next("Clearing Inventory History (Deleted Records) ...");
    main->execute(QStringLiteral("DELETE FROM inventory_history WHERE item_number NOT IN "
                                 "(SELECT item_number FROM inventory)"));

    next("Adding Customer History Records ...");
    std::vector<QVariantList> history;
    for (int c : numbers(QStringLiteral("SELECT c.c_number FROM customer c WHERE NOT EXISTS (SELECT 1 FROM "
                                        "cust_sales_history h WHERE h.c_number = c.c_number) ORDER BY c.c_number")))
        for (int category = 1; category <= 12; ++category)
            history.push_back({c, category});
    main->insertMany(QStringLiteral("Cust_Sales_History"), {QStringLiteral("C_Number"), QStringLiteral("Sales_Category")},
                     history);

    next("Clearing Customer History (Deleted Records) ...");
    main->execute(
        QStringLiteral("DELETE FROM cust_sales_history WHERE c_number IN (%1)").arg(inList(r.customersRemoved)));
    if (beforeStep) beforeStep(step);
    tx.commit();
    return r;
}

bool priceUpdateFileThere(Session& session)
{
    if (Database::exists(priceUpdateFilePath(session.settings.dataFolder))) return true;
    session.interaction().message(QStringLiteral("Price update file was not found."), QStringLiteral("File not found"));
    return false;
}

QString priceUpdateQuestion()
{
    return QStringLiteral("You are about to update your customers/inventory from the generated file: "
                          "'updatePrices.mdb'. Are you sure ??");
}

QString priceUpdateTitle()
{
    return QStringLiteral("Price Update");
}

bool runPriceUpdate(Session& session, const std::function<void(const QString&)>& status,
                    const std::function<void(int step)>& beforeStep)
{
    Interaction& ui = session.interaction();
    if (ui.message(priceUpdateQuestion(), QStringLiteral("WARNING"), Buttons::OkCancel) != Answer::Ok) return false;
    PriceImportResult r;
    try {
        r = importPriceUpdateFile(session, status, beforeStep);
    } catch (const Error& e) {
        if (e.number() == err::ExclusiveImpossible || e.number() == err::ExclusiveImpossible2 ||
            e.number() == err::FileInUse)
            posting::tellSoleUseFailure(session, e);
        else
            ui.message(QStringLiteral("The update did not take place; nothing was changed.\r\r") + e.description(),
                       QStringLiteral("Error: %1").arg(e.number()));
        if (status) status(QString());
        return false;
    }
    // One message per removed customer, in number order, now that the work is saved.
    QList<int> removed = r.customersRemoved + r.customersKept;
    std::sort(removed.begin(), removed.end());
    for (int c : removed)
        if (r.customersKept.contains(c))
            ui.message(QStringLiteral("Customer number: %1 has accounts receivable activity: Related records were "
                                      "not deleted.")
                           .arg(c),
                       QStringLiteral("Customer Delete Error"));
        else
            ui.message(QStringLiteral("Customer number: %1 was deleted.").arg(c), QStringLiteral("Customer Delete"));
    ui.message(QStringLiteral("Customer/Inventory files were updated."), QStringLiteral("Update Complete"));
    return true;
}

} // namespace kx::maintenance
