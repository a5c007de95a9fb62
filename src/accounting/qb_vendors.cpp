/*
 * Lists vendors and creates the selected ones in QuickBooks. For each number addVendorsQB reads
 * the row, builds the body once as a trial, passes it to sendOnce, and on success stores the name
 * and closes the ticket in one transaction. The name returned by CreateVendorAddRq travels as the
 * ticket's detail, which is how a later run can still write the right QB_Name. The channel comes
 * from the caller, and its variant decides how failed calls are shown.
 */
#include "accounting/qb_vendors.h"

#include "accounting/qb_tickets.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"

namespace kx::accounting
{

namespace
{
// Shared by the list and the single read, so that a row from either has the columns
// CreateVendorAddRq needs.
const char* const kVendorFields =
    "Primary_Vendor, V_Description, V_Addr1, V_Addr2, V_City, V_State, V_Zip, QB_Name";

QString addressText(const db::Row& vendor, const char* field)
{
    return common::trimBlanks(value::toText(common::blankIfEmpty(vendor.value(QString::fromLatin1(field)))));
}
} // namespace

std::vector<db::Row> vendorsOfView(db::Database& db, VendorView view)
{
    // NULL and the empty string both count as unassigned, so the two filters split the table
    // without overlap; the All view adds no condition.
    QString where;
    if (view == VendorView::Unassigned)
        where = QStringLiteral(" WHERE QB_Name IS NULL OR QB_Name = ''");
    else if (view == VendorView::Assigned)
        where = QStringLiteral(" WHERE QB_Name IS NOT NULL AND QB_Name <> ''");
    return db.rows(QStringLiteral("SELECT ") + QLatin1String(kVendorFields) + QStringLiteral(" FROM Vendor") +
                   where +
                   // Nameless vendors first on every engine (the server would sort them last).
                   QStringLiteral(" ORDER BY CASE WHEN V_Description IS NULL THEN 0 ELSE 1 END, V_Description, "
                                  "Primary_Vendor"));
}

QString CreateVendorAddRq(common::XMLBuilder& xml, const db::Row& vendor)
{
    const QVariant description = vendor.value(QStringLiteral("V_Description"));
    const QVariant number = vendor.value(QStringLiteral("Primary_Vendor"));
    // Checked before the first element is written, so a vendor that fails here leaves the builder
    // untouched.
    if (description.isNull() || number.isNull())
        throw Error(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    const QString name = common::trimBlanks(description.toString());
    // qbXML expects the elements in a fixed order, so keep this sequence when adding a field. The
    // aggregates are closed from the inside out.
    openRequestQB(xml, QStringLiteral("VendorAddRq"));
    xml.AddAggregateTagOnly(QStringLiteral("VendorAdd"));
    xml.addElement(QStringLiteral("Name"), name);
    xml.addElement(QStringLiteral("CompanyName"), name);
    xml.AddAggregateTagOnly(QStringLiteral("VendorAddress"));
    // The name takes the first address line, which moves the vendor's own lines down by one:
    // V_Addr1 goes to Addr2 and V_Addr2 to Addr3.
    xml.addElement(QStringLiteral("Addr1"), name);
    xml.addElement(QStringLiteral("Addr2"), addressText(vendor, "V_Addr1"));
    xml.addElement(QStringLiteral("Addr3"), addressText(vendor, "V_Addr2"));
    xml.addElement(QStringLiteral("City"), addressText(vendor, "V_City"));
    xml.addElement(QStringLiteral("State"), addressText(vendor, "V_State"));
    xml.addElement(QStringLiteral("PostalCode"), addressText(vendor, "V_Zip"));
    xml.AddEndAggregate(QStringLiteral("VendorAddress"));
    xml.addElement(QStringLiteral("NameOnCheck"), name);
    xml.addElement(QStringLiteral("AccountNumber"), QString::number(number.toLongLong()));
    xml.AddEndAggregate(QStringLiteral("VendorAdd"));
    xml.AddEndAggregate(QStringLiteral("VendorAddRq"));
    return name;
}

QbChannelVariant addVendorsVariant()
{
    return {false, SendFailure::Trapped};
}

int addVendorsQB(db::Database& db, Interaction& ui, QbChannel& channel, const QList<int>& selection)
{
    int added = 0;
    for (const int number : selection) {
        const auto vendor = db.first(QStringLiteral("SELECT ") + QLatin1String(kVendorFields) +
                                         QStringLiteral(" FROM Vendor WHERE Primary_Vendor = :n"),
                                     {{QStringLiteral(":n"), number}});
        // A vendor deleted since the list was shown is passed over without a message and is not
        // counted.
        if (!vendor) continue;
        QString qbVendorName;
        try {
            // The body is built before the channel runs, so a vendor that cannot be sent is told as
            // the request driver tells any failure of its own.
            common::XMLBuilder probe;
            // Only the name is kept from this trial; the probe's XML is dropped and the channel
            // has the body written again from the same row.
            qbVendorName = CreateVendorAddRq(probe, *vendor);
        } catch (const Error& e) {
            ui.message(e.description(), QStringLiteral("Error"), Buttons::Ok, Icon::Exclamation);
            continue;
        }
        const db::Row row = *vendor;
        // wholeKind stays false, so an open ticket of one vendor does not hold back the others.
        const OnceResult sent =
            sendOnce(db, channel, {QStringLiteral("Vendor"), QString::number(number)},
                     {QStringLiteral("VendorAddRs"), [row](common::XMLBuilder& xml) { CreateVendorAddRq(xml, row); },
                      {}},
                     QStringLiteral("VendorAddRq"), qbVendorName);
        if (sent.outcome == OnceOutcome::NotAccepted) continue;
        if (sent.outcome == OnceOutcome::Held) {
            ui.message(heldMessage(QStringLiteral("Vendor %1").arg(number), sent,
                                   QStringLiteral("It is not sent again until the bridge tells what became "
                                                  "of that ticket.")),
                       QStringLiteral("Error"), Buttons::Ok, Icon::Exclamation);
            continue;
        }
        // Opened only now because sendOnce refuses to record a ticket inside a transaction. Name
        // and ticket state commit together: after a stop before the commit the ticket is still
        // sent, and the next run can find it taken and write the name then.
        db::Transaction tx(db);
        // The name QuickBooks holds is the one sent, also when it was sent in an earlier run.
        db.execute(QStringLiteral("UPDATE Vendor SET QB_Name = :name WHERE Primary_Vendor = :n"),
                   {{QStringLiteral(":name"), sent.ticket.detail}, {QStringLiteral(":n"), number}});
        markTicketAnswered(db, sent.ticket.ticket);
        tx.commit();
        // Vendors taken in an earlier run count too: of four selected, one accepted, one taken
        // before, one held and one refused give 2.
        ++added;
    }
    return added;
}

} // namespace kx::accounting
