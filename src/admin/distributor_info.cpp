/*
 * Reads and writes two tables: the distributor's own row in Distributor, and Distributor_Other,
 * which stores named elements one per row, grouped in families. The built-in list gives each
 * family's id, title and starting elements; openOtherFamily copies them into the table when it
 * holds no row for that id, and resetOtherFamily does so after deleting what is there. From then
 * on the rows, not the list, are what otherRows returns and the element functions change, each
 * element being found by family id and description together. Methods that need several statements
 * run them in one transaction.
 */
#include "admin/distributor_info.h"

#include "platform/files.h"
#include "db/row_values.h"

namespace kx::admin
{

namespace
{
// An emptied box stores no value, as the readers of the row expect of a blank field.
QVariant valueOf(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : text;
}

OtherRow otherRow(const db::Row& r)
{
    return OtherRow{r.value(QStringLiteral("ID")).toInt(), rowValue::text(r, "Title"), rowValue::text(r, "Description"),
                    rowValue::text(r, "Value")};
}

// Inserts without looking for existing rows and opens no transaction, so the caller must have made
// sure the family is empty and must hold the transaction. The family's title is copied into every
// row; a title changed in the built-in list reaches stored rows only through a reset.
void createFamilyRows(db::Database& main, const OtherFamily& family)
{
    db::Statement add(main, QStringLiteral("INSERT INTO Distributor_Other (ID, Title, Description, Value) "
                                           "VALUES (:id, :title, :description, :value)"));
    for (const auto& [name, value] : family.elements) {
        add.bind({{":id", family.id}, {":title", family.title}, {":description", name}, {":value", value}});
        add.exec();
    }
}

// Turns an unknown id into an Error before the caller has opened a transaction or changed a row.
// The reference stays good for the whole run, since it points into the static list.
const OtherFamily& familyOrFail(int id)
{
    const OtherFamily* family = findOtherFamily(id);
    if (!family) throw Error(err::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    return *family;
}
} // namespace

std::optional<DistributorInfo> loadDistributorInfo(db::Database& main)
{
    const auto found = main.first(QStringLiteral("SELECT * FROM Distributor"));
    if (!found) return std::nullopt;
    const db::Row& r = *found;
    // Filled by position, and every field is a QString, so the order here must follow the
    // declaration of DistributorInfo exactly. A swapped pair would compile and put, say, the fax
    // number in the phone box.
    return DistributorInfo{rowValue::text(r, "D_Name"),     rowValue::text(r, "D_Addr1"), rowValue::text(r, "D_Addr2"),
                           rowValue::text(r, "D_City"),     rowValue::text(r, "D_State"), rowValue::text(r, "D_Zip"),
                           rowValue::text(r, "D_Phone"),    rowValue::text(r, "D_Fax"),   rowValue::text(r, "D_Fcontact"),
                           rowValue::text(r, "D_Lcontact"), rowValue::text(r, "PM_ID"),   rowValue::text(r, "D_Logo")};
}

void saveDistributorInfo(db::Database& main, const DistributorInfo& info)
{
    // One set of parameters serves both the UPDATE and the INSERT below, so a new column needs its
    // name here and in both statements.
    const db::Params params{{":name", valueOf(info.name)},         {":addr1", valueOf(info.addr1)},
                            {":addr2", valueOf(info.addr2)},       {":city", valueOf(info.city)},
                            {":state", valueOf(info.state)},       {":zip", valueOf(info.zip)},
                            {":phone", valueOf(info.phone)},       {":fax", valueOf(info.fax)},
                            {":fcontact", valueOf(info.fcontact)}, {":lcontact", valueOf(info.lcontact)},
                            {":pmid", valueOf(info.pmId)},         {":logo", valueOf(info.logo)}};
    db::Transaction t(main);
    // The table holds one row and has no key: every reader takes its first row, so the whole table
    // is written.
    const int changed = main.execute(
        QStringLiteral("UPDATE Distributor SET D_Name = :name, D_Addr1 = :addr1, D_Addr2 = :addr2, "
                       "D_City = :city, D_State = :state, D_Zip = :zip, D_Phone = :phone, D_Fax = :fax, "
                       "D_Fcontact = :fcontact, D_Lcontact = :lcontact, PM_ID = :pmid, D_Logo = :logo"),
        params);
    // The UPDATE has no WHERE and so reaches whatever row exists; a count of zero means the table
    // is empty and the block has to be inserted instead.
    if (changed == 0)
        main.execute(
            QStringLiteral("INSERT INTO Distributor (D_Name, D_Addr1, D_Addr2, D_City, D_State, D_Zip, "
                           "D_Phone, D_Fax, D_Fcontact, D_Lcontact, PM_ID, D_Logo) VALUES (:name, "
                           ":addr1, :addr2, :city, :state, :zip, :phone, :fax, :fcontact, :lcontact, "
                           ":pmid, :logo)"),
            params);
    t.commit();
}

void writeTabTest(const QString& dataFolder)
{
    // An existing file of another letter case is the same file on the system the data folder came from.
    const QString path = files::findFile(dataFolder, QStringLiteral("TabTest.TXT"))
                             .value_or(dataFolder + QStringLiteral("TabTest.TXT"));
    files::writeLines(path, {QStringLiteral("Field 1\tField 2\tfield 3")}, files::Access::Default,
                      dataFolder);
}

const std::vector<OtherFamily>& otherFamilies()
{
    // Built once, on the first call, and not changed afterwards: findOtherFamily hands out
    // pointers into this vector, and they would dangle if it grew.
    static const std::vector<OtherFamily> families = [] {
        using Elements = std::vector<std::pair<QString, QString>>;
        // Turns a list of names into elements with an empty default; the few defaults that differ
        // are set by position further down.
        auto names = [](const QStringList& list) {
            Elements out;
            for (const QString& name : list)
                out.emplace_back(name, QString());
            return out;
        };
        const QStringList address{QStringLiteral("01. Name"), QStringLiteral("02. Street Address"),
                                  QStringLiteral("03. City"), QStringLiteral("04. State"),
                                  QStringLiteral("05. Zip Code")};
        // The shared address block takes the numbers 01 to 05, so the names passed in have to go
        // on from 06. The numbers are part of the text, and nothing here checks them.
        auto addressAnd = [&](const QStringList& more) { return names(address + more); };
        const Elements pact = names(
            {QStringLiteral("01. Delivery Company Name"), QStringLiteral("02. Delivery Company Address"),
             QStringLiteral("03. Tax PD - Tax CD Exceptions"),
             QStringLiteral("04. Tax PD - C.O.T. Exceptions"), QStringLiteral("05. RYO Identifier"),
             QStringLiteral("06. SMOKELESS Identifier"), QStringLiteral("07. TAX CODES to Report")});
        // A copy, so that the eighth element goes to this family alone and family 5 keeps its
        // seven.
        Elements southCarolina = pact;
        southCarolina.emplace_back(QStringLiteral("08. CHEW Identifier"), QString());
        Elements tennessee =
            names({QStringLiteral("01. Wholesaler Acct Number"), QStringLiteral("02. Customer Select"),
                   QStringLiteral("03. Little Cigar NACS Code")});
        // Defaults are set by position, counted from 0: index 1 is "02. Customer Select" and index
        // 2 is "03. Little Cigar NACS Code". A name inserted ahead of them would move the defaults
        // to the wrong elements.
        tennessee[1].second = QStringLiteral("ALL");
        tennessee[2].second = QStringLiteral("020001");
        Elements oklahoma =
            names({QStringLiteral("01. Cigarette Permit Field"), QStringLiteral("02. Tobacco Permit Field"),
                   QStringLiteral("03. RYO (2) ID"), QStringLiteral("04. SMOKING TOBACCO (3) ID"),
                   QStringLiteral("05. CHEWING TOBACCO (4) ID"), QStringLiteral("06. LITTLE CIGARS (5) ID"),
                   QStringLiteral("07. CLASS C CIGARS (6) ID")});
        // The first two elements, both permit fields, start with the same text; the other five
        // stay empty.
        oklahoma[0].second = oklahoma[1].second = QStringLiteral("SALES TAX #");
        Elements nevada = names({QStringLiteral("01. TID"), QStringLiteral("02. LOC"),
                                 QStringLiteral("03. FEIN"), QStringLiteral("04. TAX CODES to Report")});
        nevada[1].second = QStringLiteral("002");
        // The ids are stored in the ID column of the rows, so renumbering a family would cut it
        // off from what users have already entered. Descriptions act as keys in the same way: rows
        // written under an old name are not renamed when the list changes.
        return std::vector<OtherFamily>{
            {1, QStringLiteral("NYC Schedule F Info"),
             addressAnd({QStringLiteral("06. Email Address"), QStringLiteral("07. NY State License Number"),
                         QStringLiteral("08. NY City License Number"), QStringLiteral("09. Reporting Status"),
                         QStringLiteral("10. 1st Quarter Start Month")})},
            {2, QStringLiteral("PACT ACT Info"),
             addressAnd({QStringLiteral("06. Contact"), QStringLiteral("07. Phone Number"),
                         QStringLiteral("08. Email Address"), QStringLiteral("09. State CIGT License #"),
                         QStringLiteral("10. State TOBACCO License #"), QStringLiteral("11. FEIN"),
                         QStringLiteral("12. Transmission Type")})},
            {3, QStringLiteral("infoMetrics / InfoRhythm"),
             addressAnd({QStringLiteral("06. Contact"), QStringLiteral("07. Phone Number"),
                         QStringLiteral("08. Email Address"), QStringLiteral("09. Fax"),
                         QStringLiteral("10. Warehouse ID")})},
            {4, QStringLiteral("Tenessee Retail Accountability"), tennessee},
            {5, QStringLiteral("Tenessee PACT ACT"), pact},
            {6, QStringLiteral("EDI Distributor ID"),
             names({QStringLiteral("EDI Format=5 ID"), QStringLiteral("EDI Format=6 ID")})},
            {7, QStringLiteral("California Cigarette eFile"),
             addressAnd({QStringLiteral("06. Contact"), QStringLiteral("07. Seller ID Type"),
                         QStringLiteral("08. Seller ID"), QStringLiteral("09. Buyer ID Type"),
                         QStringLiteral("10. Version"), QStringLiteral("11. Account Number")})},
            {8, QStringLiteral("South Carolina PACT ACT"), southCarolina},
            {9, QStringLiteral("OKLAHOMA Tobacco Reporting"), oklahoma},
            {10, QStringLiteral("NEVADA Cigarette Reporting"), nevada},
            {11, QStringLiteral("ALABAMA Tobacco Reporting"), names({QStringLiteral("01. RYO ID")})},
        };
    }();
    return families;
}

const OtherFamily* findOtherFamily(int id)
{
    for (const OtherFamily& f : otherFamilies())
        if (f.id == id) return &f;
    return nullptr;
}

std::vector<OtherRow> otherRows(db::Database& main, int familyId)
{
    std::vector<OtherRow> out;
    // Description is text and sorts as text, which is why the built-in names carry two digits:
    // "02. Street Address" comes before "10. Warehouse ID", whereas a plain "2." would come after
    // it.
    for (const db::Row& r : main.rows(QStringLiteral("SELECT * FROM Distributor_Other WHERE ID = :id "
                                                     "ORDER BY Description"),
                                      {{":id", familyId}}))
        out.push_back(otherRow(r));
    return out;
}

// Fills only a family without any row. One that has lost some elements, or that gained new ones in
// the built-in list, is returned as stored; one whose last element was removed gets all its
// defaults back the next time it is opened.
std::vector<OtherRow> openOtherFamily(db::Database& main, int familyId)
{
    const OtherFamily& family = familyOrFail(familyId);
    // The look and the inserts share a transaction, so that a failure halfway does not leave a
    // partly filled family, which the next call would take as complete.
    db::Transaction t(main);
    const bool any =
        main.first(QStringLiteral("SELECT ID FROM Distributor_Other WHERE ID = :id"), {{":id", familyId}})
            .has_value();
    if (!any) createFamilyRows(main, family);
    t.commit();
    return otherRows(main, familyId);
}

// Elements added by addOtherElement go as well, along with every value entered, because only the
// built-in elements are created again. The delete and the inserts form one transaction, so a
// failed insert does not leave the family empty.
void resetOtherFamily(db::Database& main, int familyId)
{
    const OtherFamily& family = familyOrFail(familyId);
    db::Transaction t(main);
    main.execute(QStringLiteral("DELETE FROM Distributor_Other WHERE ID = :id"), {{":id", familyId}});
    createFamilyRows(main, family);
    t.commit();
}

bool addOtherElement(db::Database& main, int familyId, const QString& name)
{
    const OtherFamily& family = familyOrFail(familyId);
    db::Transaction t(main);
    // A second row of the same name could not be told from the first, as setOtherValue and
    // removeOtherElement match on id and description and would hit both. Leaving here without a
    // commit loses nothing, since only a read has been done.
    if (main.first(QStringLiteral("SELECT ID FROM Distributor_Other WHERE ID = :id AND Description = :name"),
                   {{":id", familyId}, {":name", name}}))
        return false;
    main.execute(QStringLiteral("INSERT INTO Distributor_Other (ID, Title, Description, Value) "
                                "VALUES (:id, :title, :name, '')"),
                 {{":id", familyId}, {":title", family.title}, {":name", name}});
    t.commit();
    return true;
}

// The check covers any element of family 6 whose name begins with those twelve characters, in that
// letter case: "EDI Format=6 ID" is checked, "EDI Format=5 ID" is not. A refused value throws
// before the UPDATE, so the stored one stays.
void setOtherValue(db::Database& main, int familyId, const QString& description, const QString& value)
{
    // Format 6's ID begins the name of each e-invoice file (the match is the e-invoice writer's).
    if (familyId == 6 && description.left(12) == QLatin1String("EDI Format=6"))
        if (const auto refusal = files::namePartRefusal(description, value))
            throw Error(err::BadFileName, *refusal);
    // A family or description without a row changes nothing and raises no error; elements are
    // created by openOtherFamily, resetOtherFamily or addOtherElement.
    main.execute(
        QStringLiteral("UPDATE Distributor_Other SET Value = :value WHERE ID = :id AND Description = :name"),
        {{":value", value}, {":id", familyId}, {":name", description}});
}

void removeOtherElement(db::Database& main, int familyId, const QString& description)
{
    // Built-in elements can be removed like added ones. Nothing is reported when no row matches.
    main.execute(QStringLiteral("DELETE FROM Distributor_Other WHERE ID = :id AND Description = :name"),
                 {{":id", familyId}, {":name", description}});
}

} // namespace kx::admin
