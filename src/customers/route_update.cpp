#include "customers/route_update.h"

#include "customers/route_update_log.h"

#include "common/text.h"
#include "data/site_field_order.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/jet/jet_read.h"
#include "platform/jet/jet_write.h"
#include "session/session.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::customers
{

namespace
{
const QString kCustomer = QStringLiteral("Customer");
const QString kInventory = QStringLiteral("Inventory");
const QString kOtp = QStringLiteral("TaxRates_OTP");
const QString kTitle = QStringLiteral("Create Update File");

// Tables emptied by the run, in the order it empties them; Cust_Sales_History is emptied too, so a
// reused work copy never carries the history of an earlier run twice.
const QStringList& emptiedTables()
{
    static const QStringList t = {kCustomer,
                                  "Cust_Receivables",
                                  "Distributor",
                                  "Settings",
                                  "Price_Classes",
                                  "Sales_Categories",
                                  "Cust_Authorized",
                                  "Cust_Pricing",
                                  "Cust_ShipTo",
                                  "Vendor",
                                  "Cust_Sales_History",
                                  "Item_Tracking",
                                  kInventory,
                                  "Inventory_Components",
                                  "Inventory_ExpandPrice",
                                  "Inventory_Promotion",
                                  "Inventory_OpenPromo",
                                  "Inventory_QtyDiscounts",
                                  "Inventory_Subclass",
                                  "Inventory_Specials",
                                  "Inventory_Xref",
                                  "InputScreenDesc",
                                  "InputScreens",
                                  "TaxRates",
                                  "TaxRates_City",
                                  "TaxRates_County",
                                  kOtp,
                                  "NYS_SalesTax",
                                  "Salesman",
                                  "Salesman_Sales_History",
                                  "Invoice_Terms",
                                  "options_other"};
    return t;
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

// Jet's column of a field of the main database's definitions.
jet::ColumnDef jetColumn(const db::FieldDef& f)
{
    using db::FieldType;
    jet::ColumnDef c{f.name, jet::Type::Text, 0, false, false};
    switch (f.type) {
    case FieldType::Text:
        c.size = std::clamp(f.size, 1, 255);
        break;
    case FieldType::Memo: c.type = jet::Type::Memo; break;
    case FieldType::Byte: c.type = jet::Type::Byte; break;
    case FieldType::Integer: c.type = jet::Type::Integer; break;
    case FieldType::Long: c.type = jet::Type::Long; break;
    case FieldType::Counter:
        c.type = jet::Type::Long;
        c.autoNumber = true;
        break;
    case FieldType::Single: c.type = jet::Type::Single; break;
    case FieldType::Double:
    case FieldType::BigInt: // Jet 4 has no 64-bit whole number; a Double holds it to 15 digits
        c.type = jet::Type::Double;
        break;
    case FieldType::Currency: c.type = jet::Type::Currency; break;
    case FieldType::Date: c.type = jet::Type::DateTime; break;
    case FieldType::YesNo: c.type = jet::Type::YesNo; break;
    }
    return c;
}

struct RouteColumn {
    jet::ColumnDef def;
    QVariant defaultValue; // what a row gets when the copy does not name the field
    db::Stamp stamp = db::Stamp::None; // or the day (and time) of the copy, as the main table gives it
};
struct RouteTable {
    QString name;
    std::vector<RouteColumn> columns;
    std::vector<jet::IndexDef> indexes;
    bool keepRows = false; // a table the run does not fill: its rows come along from the source
};

// The route update database as a Jet file written whole: the tables and fields of a source file (a
// fresh copy of the template, or the work copy of an earlier run), their keys and defaults from the
// main database's tables of the same names; the file is written anew beside the target and takes its
// place at commit. Tables the run does not fill keep the source's rows.
class JetRouteUpdateStore final : public RouteUpdateStore
{
public:
    JetRouteUpdateStore(const QString& source, const QString& target, db::Database& main)
        : m_source(source), m_target(target)
    {
        if (jet::isJetFile(source)) {
            m_file.emplace(jet::File::open(source));
            for (const jet::Table& t : m_file->tables()) {
                RouteTable r{t.name, {}, {}, !emptiedTables().contains(t.name, Qt::CaseInsensitive)};
                for (const jet::Column& c : t.columns)
                    r.columns.push_back(RouteColumn{
                        jet::ColumnDef{c.name, c.type, c.type == jet::Type::Binary ? std::clamp(c.size, 1, 255) : c.size,
                                       false, false},
                        {}});
                m_tables.push_back(std::move(r));
            }
        } else {
            // A template of an earlier version of the program, an SQLite file: its definitions only.
            auto old = db::Database::openFile(source);
            for (const QString& name : old->tables()) {
                RouteTable r{name, {}, {}, false};
                for (const db::FieldDef& f : old->fields(name))
                    r.columns.push_back(RouteColumn{jetColumn(f), {}});
                m_tables.push_back(std::move(r));
            }
        }
        const QStringList mainTables = main.tables();
        for (RouteTable& r : m_tables) {
            if (!mainTables.contains(r.name, Qt::CaseInsensitive)) continue;
            const std::vector<db::FieldDef> fields = main.fields(r.name);
            for (RouteColumn& c : r.columns)
                for (const db::FieldDef& f : fields)
                    if (f.name.compare(c.def.name, Qt::CaseInsensitive) == 0) {
                        c.defaultValue = f.defaultValue;
                        c.stamp = f.stamp;
                        c.def.autoNumber = f.type == db::FieldType::Counter && c.def.type == jet::Type::Long;
                    }
            for (const db::IndexDef& i : main.indexes(r.name)) {
                bool held = !i.fields.isEmpty();
                for (const QString& f : i.fields)
                    held = held && column(r, f) >= 0;
                if (held) r.indexes.push_back(jet::IndexDef{i.name, i.fields, i.primary, i.unique});
            }
        }
    }
    QStringList fieldNames(const QString& table) override
    {
        QStringList out;
        for (const RouteColumn& c : find(table).columns)
            out << c.def.name;
        return out;
    }
    void addField(const QString& table, const db::FieldDef& field) override
    {
        RouteTable& t = find(table);
        if (column(t, field.name) >= 0)
            throw Error(err::FieldExists, QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, t.name));
        t.columns.push_back(RouteColumn{jetColumn(field), field.defaultValue});
    }
    void begin() override
    {
        m_writer = std::make_unique<jet::Writer>(m_target);
        for (RouteTable& t : m_tables) {
            jet::TableDef def{t.name, {}, t.indexes};
            for (const RouteColumn& c : t.columns)
                def.columns.push_back(c.def);
            m_handles.push_back(m_writer->addTable(def));
        }
        for (size_t i = 0; i < m_tables.size(); ++i)
            if (m_tables[i].keepRows && m_file)
                m_file->readRows(m_tables[i].name, [&](const jet::Row& row) {
                    m_writer->addRow(m_handles[i], std::vector<QVariant>(row.begin(), row.end()));
                    return true;
                });
    }
    void commit() override
    {
        m_writer->finish();
        // Each value by the record that holds it: the customer's or the item's number.
        for (const jet::LeftOutIndex& ix : m_writer->leftOutIndexes()) {
            const RouteTable& t = find(ix.table);
            RouteLeftOutIndex note;
            note.table = ix.table;
            note.index = ix.index;
            note.valueCount = ix.valueCount;
            note.maxKeyBytes = jet::kMaxIndexKeyBytes;
            for (const jet::IndexDef& i : t.indexes)
                if (i.name.compare(ix.index, Qt::CaseInsensitive) == 0) note.fields = i.columns;
            for (const jet::LeftOutValue& v : ix.values) {
                RouteLeftOutValue value{{}, recordKey(t, v.row), v.value, v.character, v.keyBytes};
                for (const QString& f : note.fields) {
                    const int c = column(t, f);
                    if (c >= 0 && size_t(c) < v.row.size() && v.row[size_t(c)].toString() == v.value)
                        value.field = f;
                }
                note.values.push_back(std::move(value));
            }
            m_notes << routeLeftOutIndexLines(note);
        }
        m_writer.reset();
    }
    QStringList notes() const override { return m_notes; }
    // The file is written anew: a table the run fills starts empty.
    void empty(const QString& table) override { find(table); }
    long long copyRows(const QString& table, const QStringList& fields, db::Statement& source) override
    {
        const size_t at = size_t(&find(table) - m_tables.data());
        const RouteTable& t = m_tables[at];
        std::vector<int> to;
        for (const QString& f : fields) {
            to.push_back(column(t, f));
            if (to.back() < 0)
                throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1.%2").arg(t.name, f));
        }
        // Fields the copy does not name keep their defaults from row to row; the ones it names are
        // set anew for each row.
        std::vector<QVariant> values;
        const QDateTime now = QDateTime::currentDateTime();
        for (const RouteColumn& c : t.columns)
            values.push_back(c.stamp == db::Stamp::Date       ? QVariant(now.date())
                             : c.stamp == db::Stamp::DateTime ? QVariant(now)
                                                              : c.defaultValue);
        // Only a text field may cut what it is given; a memo too may begin with a mark it cannot keep.
        std::vector<size_t> texts;
        std::vector<size_t> marked;
        for (const int c : to) {
            const jet::Type type = t.columns[size_t(c)].def.type;
            if (type == jet::Type::Text) texts.push_back(size_t(c));
            if (type == jet::Type::Text || type == jet::Type::Memo) marked.push_back(size_t(c));
        }
        long long taken = 0;
        source.exec();
        while (source.next()) {
            const db::Row row = source.row();
            const QVariantList& got = row.values();
            for (size_t i = 0; i < to.size(); ++i)
                values[size_t(to[i])] = got.at(qsizetype(i));
            for (const size_t c : marked)
                dropMarkWithoutForm(t, c, values);
            for (const size_t c : texts) {
                QVariant& v = values[c];
                if (v.typeId() != QMetaType::QString) continue;
                const jet::ColumnDef& def = t.columns[c].def;
                const QString& text = *static_cast<const QString*>(v.constData());
                const qsizetype units = fittedUnits(def, text);
                if (units == text.size()) continue;
                const QString whole = text;
                const QString cut = whole.left(units);
                v = QVariant(cut);
                m_notes << routeCutTextText(t.name, def.name, recordKey(t, values), characters(cut), whole,
                                            cut);
            }
            try {
                if (m_writer->addRow(m_handles[at], values) == jet::RowResult::Added) ++taken;
            } catch (const Error& e) {
                throw Error(e.number(),
                            QStringLiteral("The record %1 of the table '%2' cannot be written to the "
                                           "route update file: %3")
                                .arg(routeRecordText(recordKey(t, values)), t.name, e.description()));
            }
        }
        return taken;
    }
    long long count(const QString& table) override
    {
        return m_writer->rowCount(m_handles[size_t(&find(table) - m_tables.data())]);
    }

private:
    // The record as its table's primary key names it ("C_Number 12"), or by its first field. A key the
    // file numbers itself is not given yet and finds nothing in the main database: such a row is named
    // by the fields that find it there, the customer, invoice and item of a sales line.
    static RouteRecordKey recordKey(const RouteTable& t, const std::vector<QVariant>& values)
    {
        QStringList fields;
        for (const jet::IndexDef& ix : t.indexes)
            if (ix.primary) fields = ix.columns;
        if (fields.isEmpty() && !t.columns.empty()) fields << t.columns.front().def.name;
        const auto givenLater = [&](const QString& f) {
            const int c = column(t, f);
            return c >= 0 && t.columns[size_t(c)].def.autoNumber && values[size_t(c)].isNull();
        };
        if (!fields.isEmpty() && std::all_of(fields.begin(), fields.end(), givenLater)) {
            fields.clear();
            for (const char* f : {"C_Number", "Invoice_Number", "Item_Number"})
                if (column(t, QLatin1String(f)) >= 0) fields << QLatin1String(f);
            for (size_t c = 0; c < t.columns.size() && fields.isEmpty(); ++c)
                if (!t.columns[c].def.autoNumber) fields << t.columns[c].def.name;
        }
        RouteRecordKey key;
        for (const QString& f : fields) {
            const int c = column(t, f);
            key.emplace_back(f, c >= 0 ? values[size_t(c)] : QVariant());
        }
        return key;
    }
    // A text that begins with U+FEFF and holds a character whose low byte is 0 has no form in the file
    // (the item import brings such names in unchanged): it is written without the mark, which shows as
    // nothing, so the run goes on, as for a text it cuts, and the log names it.
    void dropMarkWithoutForm(const RouteTable& t, size_t c, std::vector<QVariant>& values)
    {
        QVariant& v = values[c];
        if (v.typeId() != QMetaType::QString) return;
        const QString& text = *static_cast<const QString*>(v.constData());
        if (jet::textHasForm(text)) return;
        const QString whole = text;
        qsizetype from = 0;
        while (from < whole.size() && whole[from] == QChar(0xfeff))
            ++from;
        const QString written = whole.mid(from);
        // The character named is the first of such a unit (either half of one beyond U+FFFF).
        char32_t character = 0;
        for (const char32_t u : written.toUcs4()) {
            const bool lowZero =
                u > 0xffff ? (QChar::highSurrogate(u) & 0xff) == 0 || (QChar::lowSurrogate(u) & 0xff) == 0
                           : (u & 0xff) == 0;
            if (lowZero) {
                character = u;
                break;
            }
        }
        v = QVariant(written);
        m_notes << routeMarkDroppedText(t.name, t.columns[c].def.name, recordKey(t, values), character, whole,
                                        written);
    }
    static qsizetype characters(const QString& text)
    {
        qsizetype n = 0;
        for (qsizetype i = 0; i < text.size(); ++i, ++n)
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        return n;
    }
    // How much of a text the field holds, in 16-bit units: the first size characters, as the main
    // database counts them (a character beyond U+FFFF counting one), never more than the 255 units a
    // Jet text holds and never cut between the halves of a character. A text of the main database
    // fits whole.
    static qsizetype fittedUnits(const jet::ColumnDef& c, const QString& text)
    {
        qsizetype units = 0;
        for (int n = 0; units < text.size() && n < c.size; ++n)
            units += text[units].isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
        if (units > 255) units = text[254].isHighSurrogate() ? 254 : 255;
        return units;
    }
    static int column(const RouteTable& t, const QString& name)
    {
        for (size_t i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].def.name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }
    RouteTable& find(const QString& table)
    {
        for (RouteTable& t : m_tables)
            if (t.name.compare(table, Qt::CaseInsensitive) == 0) return t;
        throw Error(err::TableMissing,
                    QStringLiteral("The table '%1' is not in the route update database '%2'.").arg(table, m_source));
    }

    QString m_source;
    QString m_target;
    std::optional<jet::File> m_file;
    std::vector<RouteTable> m_tables;
    std::unique_ptr<jet::Writer> m_writer;
    std::vector<int> m_handles;
    QStringList m_notes;
};

// The claim of the one run at a time: a lock on a file of its own beside the work copy, taken away
// while still held when the run ends, so that no run leaves it behind. A run that locks the file just
// after another run took it away holds a file no name leads to: it takes the name anew.
class RunClaim
{
public:
    static std::unique_ptr<RunClaim> take(const QString& path, const QString& root)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            auto lock = files::ExclusiveLock::tryLock(path, true, root);
            if (!lock) return nullptr;
            struct stat st {};
            if (::fstat(lock->fd(), &st) == 0 && st.st_nlink > 0)
                return std::unique_ptr<RunClaim>(new RunClaim(path, std::move(*lock)));
        }
        return nullptr;
    }
    ~RunClaim() { ::unlink(QFile::encodeName(m_path).constData()); }
    RunClaim(const RunClaim&) = delete;
    RunClaim& operator=(const RunClaim&) = delete;

private:
    RunClaim(const QString& path, files::ExclusiveLock&& lock) : m_path(path), m_lock(std::move(lock)) {}
    QString m_path;
    files::ExclusiveLock m_lock; // released after the name is gone
};

// A copy of a closed file that takes the target's place only once it is whole: a failure (61 when the
// disk is full) leaves the target as it was.
void copyWhole(const QString& from, const QString& to, const QString& root)
{
    // Read through its folder held open: a link out of the folder, a pipe or anything but a regular
    // file is refused, never copied in.
    const QByteArray bytes = files::openToRead(from, root).readAll();
    files::replaceFile(to, bytes, files::Access::Default, root);
}

// A log or shared-memory file of an earlier work copy would be taken for the new file's.
void removeWithLog(const QString& path)
{
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::remove(path);
}

bool hasUpper(const QStringList& fields, const QString& upper)
{
    for (const QString& f : fields)
        if (f.toUpper() == upper) return true;
    return false;
}

// Adds the field; a failure is told and the run goes on.
bool patch(RouteUpdateStore& store, Interaction& ui, const QString& table, const db::FieldDef& field)
{
    try {
        store.addField(table, field);
        return true;
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()));
        return false;
    }
}

QString joinNames(const QStringList& list)
{
    return list.join(QStringLiteral(", "));
}

struct Fill {
    RouteUpdateStore& store;
    db::Database& main;

    void copy(const QString& table, const QStringList& fields, const QString& where = {},
              const db::Params& params = {})
    {
        db::Statement source(main, QStringLiteral("SELECT %1 FROM %2%3")
                                       .arg(joinNames(fields), table,
                                            where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
        source.bind(params);
        store.copyRows(table, fields, source);
    }
    // The names of the list that the route table holds: a late field whose patch failed is left out
    // of the copy rather than failing it.
    QStringList held(const QString& table, const QStringList& list)
    {
        const QStringList route = store.fieldNames(table);
        QStringList fields;
        for (const QString& f : list)
            if (route.contains(f, Qt::CaseInsensitive)) fields << f;
        return fields;
    }
    // Every field of the main table that the route table holds as well.
    void copyAll(const QString& table, const QString& where = {}, const db::Params& params = {})
    {
        QStringList all;
        for (const db::FieldDef& f : main.fields(table))
            all << f.name;
        copy(table, held(table, all), where, params);
    }
};

} // namespace

QString routeUpdateTemplateName()
{
    return QStringLiteral("Kestrix_updateTemplate.mdb");
}
QString routeUpdateWorkName()
{
    return QStringLiteral("Kestrix_update99.mdb");
}
QString routeUpdateLogName()
{
    return QStringLiteral("RouteUpdateLog.txt");
}
QString routeUpdateFileName(int salesperson)
{
    return QStringLiteral("Kestrix_update%1.mdb").arg(common::zeroPadLeft(salesperson, 2));
}

const QStringList& routeUpdateTables()
{
    return emptiedTables();
}

void writeRouteUpdateTemplate(const std::vector<db::TableDef>& mainTables, const QString& path)
{
    if (QFile::exists(path))
        throw Error(3204, QStringLiteral("Database '%1' already exists.").arg(path));
    jet::Writer file(path);
    for (const QString& name : routeUpdateTables())
        for (const db::TableDef& def : mainTables)
            if (def.name.compare(name, Qt::CaseInsensitive) == 0) {
                jet::TableDef t{def.name, {}, {}};
                for (const db::FieldDef& f : def.fields)
                    t.columns.push_back(jetColumn(f));
                for (const db::IndexDef& i : def.indexes)
                    t.indexes.push_back(jet::IndexDef{i.name, i.fields, i.primary, i.unique});
                file.addTable(t);
            }
    file.finish();
}

std::unique_ptr<RouteUpdateStore> openRouteUpdateStore(const QString& source, const QString& target,
                                                      db::Database& main)
{
    return std::make_unique<JetRouteUpdateStore>(source, target, main);
}

HostFields checkHostFields(db::Database& main)
{
    HostFields h;
    for (const db::FieldDef& f : main.fields(kInventory))
        h.specialTaxUnits = h.specialTaxUnits || f.name == QLatin1String("SpecialTaxUnits");
    for (const db::FieldDef& f : main.fields(kCustomer))
        h.priceLevelDefault = h.priceLevelDefault || f.name == QLatin1String("PriceLevel_Default");
    return h;
}

RouteFieldLists loadFieldNames(db::Database& main, const HostFields& host)
{
    // The masters' fields as a site's tables order them, whatever order this database holds them in
    // (a new folder's tables hold them in another); NACS_ID, which a site's table no longer has, never
    // travels.
    RouteFieldLists l;
    l.customer = data::siteFieldsBefore(main, kCustomer, QStringLiteral("C_StoreID"));
    // A late field that the table lists before the stop is not named twice.
    if (host.priceLevelDefault && !l.customer.contains(QStringLiteral("PriceLevel_Default")))
        l.customer << QStringLiteral("PriceLevel_Default");
    l.inventory = data::siteFieldsBefore(main, kInventory, QStringLiteral("NACS"));
    if (host.specialTaxUnits && !l.inventory.contains(QStringLiteral("SpecialTaxUnits")))
        l.inventory << QStringLiteral("SpecialTaxUnits");
    for (const db::FieldDef& f : main.fields(kOtp))
        l.tax << f.name;
    return l;
}

void patchRouteUpdateStore(RouteUpdateStore& store, Interaction& ui)
{
    using db::FieldType;
    const QStringList customer = store.fieldNames(kCustomer);
    if (!hasUpper(customer, QStringLiteral("C_SALESTAXSELECT")))
        patch(
            store, ui, kCustomer,
            db::FieldDef{QStringLiteral("C_SalesTaxSelect"), FieldType::Text, 1, QStringLiteral("N"), false});
    if (!hasUpper(customer, QStringLiteral("PRICELEVEL_DEFAULT")))
        patch(store, ui, kCustomer,
              db::FieldDef{QStringLiteral("PriceLevel_Default"), FieldType::Byte, 0, 0, false});
    if (!store.fieldNames(kOtp).contains(QStringLiteral("OTP_Rate2")) &&
        patch(store, ui, kOtp,
              db::FieldDef{QStringLiteral("OTP_BreakPoint"), FieldType::Currency, 0, 0, false}))
        patch(store, ui, kOtp, db::FieldDef{QStringLiteral("OTP_Rate2"), FieldType::Currency, 0, 0, false});
    if (!store.fieldNames(kInventory).contains(QStringLiteral("SpecialTaxUnits")))
        patch(store, ui, kInventory,
              db::FieldDef{QStringLiteral("SpecialTaxUnits"), FieldType::Currency, 0, 0, false});
}

RouteUpdateCounts fillRouteUpdateStore(RouteUpdateStore& store, db::Database& main,
                                       const RouteUpdateChoices& choices, const RouteFieldLists& lists,
                                       const std::function<void(const char*)>& stage)
{
    const auto say = [&](const char* text) {
        if (stage) stage(text);
    };
    store.begin();
    for (const QString& table : emptiedTables()) {
        if (table == kCustomer) say("Deleting Customer Data ...");
        if (table == QLatin1String("Item_Tracking")) say("Deleting Customer History ...");
        if (table == kInventory) say("Deleting Inventory Data ...");
        store.empty(table);
    }
    say("Updating Customer Data ...");
    Fill fill{store, main};

    const bool one = choices.salesperson != 0;
    const QString active = QStringLiteral("C_Inactive = 0");
    const QString ofRoute = QStringLiteral(
        "C_Number IN (SELECT C_Number FROM Customer WHERE C_Salesman = :s AND C_Inactive = 0)");
    const db::Params route = one ? db::Params{{QStringLiteral(":s"), choices.salesperson}} : db::Params{};
    const QString rows = one ? ofRoute : QString();

    fill.copy(kCustomer, fill.held(kCustomer, lists.customer),
              one ? QStringLiteral("C_Salesman = :s AND ") + active : active, route);
    fill.copyAll(QStringLiteral("Cust_Authorized"), rows, route);
    if (!one) fill.copyAll(QStringLiteral("Cust_Sales_History"));
    fill.copyAll(QStringLiteral("Cust_Pricing"), rows, route);
    fill.copyAll(QStringLiteral("Cust_ShipTo"), rows, route);
    if (choices.loadReceivables) fill.copyAll(QStringLiteral("Cust_Receivables"), rows, route);
    {
        QStringList where;
        db::Params params = route;
        if (one) where << ofRoute;
        if (!choices.allCustomerData) {
            where << QStringLiteral("Invoice_Date >= :from");
            params.emplace_back(QStringLiteral(":from"), choices.startDate.toString(Qt::ISODate));
        }
        fill.copy(QStringLiteral("Item_Tracking"),
                  names({"C_Number", "Promo_Number", "Item_Number", "Quantity_Shipped", "Quantity_Ordered",
                         "Invoice_Date", "Invoice_Number", "Delivery_Code", "Credit_ReturnToStock", "Price",
                         "WarehouseID", "Cost"}),
                  where.join(QStringLiteral(" AND ")), params);
    }

    say("Updating Distributor Data ...");
    fill.copyAll(QStringLiteral("Distributor"));
    fill.copyAll(QStringLiteral("Sales_Categories"));
    fill.copy(QStringLiteral("Price_Classes"), names({"Price_Class", "Class_Desc"}));
    fill.copyAll(QStringLiteral("Settings"));
    fill.copy(QStringLiteral("Vendor"), names({"Primary_Vendor", "V_Description"}));

    say("Updating Inventory Data ...");
    fill.copy(kInventory, fill.held(kInventory, lists.inventory), QStringLiteral("I_Inactive = 0"));
    fill.copy(QStringLiteral("Inventory_Components"), names({"Item_Number", "Component_Number", "Quantity",
                                                             "Use_In_Pricing", "Apply_Subclass_Discount"}));
    for (const char* t :
         {"Inventory_ExpandPrice", "Inventory_OpenPromo", "Inventory_Promotion", "Inventory_QtyDiscounts",
          "Inventory_Specials", "Inventory_Xref", "TaxRates", "TaxRates_City", "TaxRates_County"})
        fill.copyAll(QString::fromLatin1(t));
    fill.copy(kOtp, fill.held(kOtp, lists.tax));
    for (const char* t : {"NYS_SalesTax", "InputScreenDesc", "InputScreens", "Salesman",
                          "Salesman_Sales_History", "Invoice_Terms"})
        fill.copyAll(QString::fromLatin1(t));
    fill.copy(QStringLiteral("options_other"), names({"ID_Number", "Description", "Option_Value"}),
              QStringLiteral("(ID_Number BETWEEN 1000 AND 1999) OR ID_Number IN (213, 223, 5093, 5152)"));

    RouteUpdateCounts counts{store.count(kCustomer), store.count(kInventory)};
    store.commit();
    return counts;
}

QString routeUpdateResultText(const QString& entryText, const RouteUpdateCounts& counts)
{
    return QStringLiteral(
               "Salesperson Update File was created for %1\r\n\r\nTotal Customers: %2\r\nTotal Items: %3")
        .arg(entryText)
        .arg(counts.customers)
        .arg(counts.items);
}

std::optional<RouteUpdateCounts> runRouteUpdate(Session& session, const RouteUpdateChoices& choices,
                                                bool& compact,
                                                const std::function<void(const QString&)>& progress)
{
    Interaction& ui = session.interaction();
    ProgressScope shown(ui);
    int stage = 0;
    // Up to nine stages, from the first emptying to the end.
    const auto say = [&](const char* text) {
        ui.progress(QString::fromLatin1(text), ++stage, 9);
        if (progress) progress(QString::fromLatin1(text));
    };
    const QString folder = files::withSlash(session.settings.dataFolder);
    const QString work = folder + routeUpdateWorkName();

    // The work copy and the compaction's file have fixed names: one run at a time.
    const auto claim = RunClaim::take(work + QStringLiteral(".run"), folder);
    if (!claim) {
        ui.message(QStringLiteral("A route update file is being created on another workstation. Try again "
                                  "when it has finished."),
                   kTitle, Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    }

    // Whether the work copy is this run's own copy of the template, which a failed run takes away again.
    bool madeWork = false;
    try {
        if (const auto templ = files::findFile(folder, routeUpdateTemplateName())) {
            removeWithLog(files::findFile(folder, routeUpdateWorkName()).value_or(work));
            madeWork = true;
            copyWhole(*templ, work, folder);
            compact = false;
        } else {
            compact = true;
        }
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Error: %1 (Get Template File)").arg(e.number()));
    }
    const auto workFile = files::findFile(folder, routeUpdateWorkName());
    if (!workFile) {
        ui.message(QStringLiteral("Neither the template %1 nor a work copy %2 is in the data folder, so no "
                                  "update file can be made.")
                       .arg(routeUpdateTemplateName(), routeUpdateWorkName()),
                   kTitle, Buttons::Ok, Icon::Critical);
        return std::nullopt;
    }
    const auto discard = [&] {
        if (madeWork) removeWithLog(*workFile);
    };

    if (ui.message(QStringLiteral("OK to create salesperson update file for ") + choices.entryText, kTitle,
                   Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return std::nullopt;

    db::Database& main = session.mainDb();
    const QString resultName = routeUpdateFileName(choices.salesperson);
    // A run that has begun to fill ends with its log, made or failed, so no earlier run's words stay.
    const auto failedLog = [&](const Error& e) {
        writeFailedRouteUpdateLog(folder, choices.entryText, resultName, e);
    };
    RouteUpdateCounts counts;
    QStringList notes;
    try {
        auto store = openRouteUpdateStore(*workFile, *workFile, session.mainDb());
        patchRouteUpdateStore(*store, ui);
        const RouteFieldLists lists = loadFieldNames(main, checkHostFields(main));
        if (choices.salesperson != 0 &&
            main.scalar(
                    QStringLiteral("SELECT COUNT(*) FROM Customer WHERE C_Salesman = :s AND C_Inactive = 0"),
                    {{QStringLiteral(":s"), choices.salesperson}})
                    .toLongLong() == 0) {
            ui.message(QStringLiteral("WARNING: No active customers were found under this salesman ID: %1. "
                                      "Check your settings.")
                           .arg(choices.salesperson),
                       QStringLiteral("Customer Update"), Buttons::Ok, Icon::Exclamation);
            return std::nullopt;
        }
        counts = fillRouteUpdateStore(*store, main, choices, lists, say);
        notes = store->notes();
    } catch (const Error& e) {
        discard();
        failedLog(e);
        throw;
    } catch (...) {
        discard();
        failedLog(Error(err::DatabaseGeneric, QStringLiteral("The run stopped on an unexpected failure.")));
        throw;
    }

    const auto failed = [&](const Error& e) {
        ui.message(QStringLiteral("An error occurred during the compact process."),
                   QStringLiteral("Compact Database File ERROR: %1").arg(e.number()), Buttons::Ok,
                   Icon::Critical);
    };
    if (compact) {
        say("Compacting Update File ...");
        const QString temp = folder + QStringLiteral("db99.mdb");
        try {
            QFile::remove(temp);
            // The fill has just written the work copy whole, as compact as a file of ours gets: the
            // compaction copies its bytes. Reading it back and writing it anew would pass every value
            // through the reader, which cannot give back all that the file holds (a character beyond
            // the 16-bit range, a date before 1900). The copy takes the work copy's place in one step,
            // so a stop leaves one whole file.
            copyWhole(*workFile, temp, folder);
            if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(*workFile).constData()) !=
                0)
                throw Error(err::PermissionDenied, QStringLiteral("Permission denied: '%1'.").arg(*workFile));
        } catch (const Error& e) {
            QFile::remove(temp);
            failed(e);
        }
    }
    say("Copy/Rename Update File ...");
    // Salesperson 99's file is the work copy itself.
    if (resultName.compare(routeUpdateWorkName(), Qt::CaseInsensitive) != 0) {
        const QString result = folder + resultName;
        try {
            copyWhole(*workFile, result, folder);
        } catch (const Error& e) {
            // Without its file the run made nothing to send: the earlier file is still the one there.
            discard();
            failedLog(e);
            if (progress) progress(QStringLiteral("No update file was created."));
            ui.progressDone();
            const QString earlier = files::fileExists(folder, resultName)
                                        ? QStringLiteral("; an earlier file of that name is left as it was")
                                        : QString();
            ui.message(
                QStringLiteral("The update file %1 could not be written, so none was created%2.\r\n\r\n%3")
                    .arg(result, earlier, e.description()),
                QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok, Icon::Critical);
            return std::nullopt;
        }
    }
    say("Process complete.");
    writeRouteUpdateLog(folder, choices.entryText, notes);
    QString done = routeUpdateResultText(choices.entryText, counts);
    // The log is the one place that names what the file lacks; the closing box points to it.
    if (!notes.isEmpty())
        done += QStringLiteral("\r\n\r\nSome values did not fit the route update file: see %1 in the data "
                               "folder.")
                    .arg(routeUpdateLogName());
    // The run's progress display ends before its closing box, so nothing of the run is left to come
    // up over the box or behind it.
    ui.progressDone();
    ui.message(done, QStringLiteral("Process Complete"));
    return counts;
}

} // namespace kx::customers
