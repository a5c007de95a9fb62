/*
 * Turns a DataServiceSample into fixed-width records, the records into text lines, and the lines
 * into a file. writeDataServiceSample asks dataServiceSampleLines for the lines, which in turn
 * asks dataServiceSampleRecords for the records. Each record is filled from left to right, so the
 * order of the calls is the layout, and end() follows its last field. Nothing is kept between
 * calls.
 */
#include "einvoice/data_service_sample.h"

#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"

namespace kx::einvoice
{

using common::DataServiceRecord;
using T = common::DataServiceType;

namespace
{

QString formatted(const QVariant& value, const char* pattern)
{
    return value::formatNumber(value, QString::fromLatin1(pattern));
}

QString yyyymmdd(const QDate& d)
{
    return value::formatDate(d, QStringLiteral("yyyymmdd"));
}

// Category codes and the store type: nothing at all rather than zeros when there is none.
bool isNone(const QVariant& v)
{
    return v.isNull() || value::toText(v).trimmed().isEmpty() ||
           (value::isNumeric(v) && value::toDouble(v) == 0);
}
// Both branches are given the same width, so the columns after a missing code keep their places.
// The sample's unset P_Cat goes to filler(2), its S_StoreType of 0 to filler(4).
DataServiceRecord& code(DataServiceRecord& r, const QVariant& v, int width)
{
    return isNone(v) ? r.filler(width) : r.field(v, width, T::N);
}

} // namespace

QList<DataServiceRecord> dataServiceSampleRecords(const DataServiceSample& s)
{
    DataServiceRecord dh(QStringLiteral("DH"));
    dh.field(s.D_W_ID, 10, T::AL)
        .field(s.D_W_Name, 35, T::AL)
        .field(s.D_W_Addr1, 30, T::AL)
        .field(s.D_W_Addr2, 30, T::AL)
        .field(s.D_W_City, 25, T::AL)
        .field(s.D_W_St, 2, T::AL)
        .field(s.D_W_Zip, 9, T::Z)
        .field(s.D_W_Contact, 25, T::AL)
        .field(s.D_W_Phone, 18, T::AL)
        .field(s.D_W_Fax, 18, T::AL)
        .field(s.D_W_Email, 45, T::AL)
        .field(s.D_W_Period, 1, T::AL)
        .field(yyyymmdd(s.D_PeriodEnd), 8, T::N)
        .field(yyyymmdd(s.D_FileDate), 8, T::N)
        .field(s.D_Resubmit, 1, T::AL);
    for (int flag = 0; flag < 6; ++flag)
        dh.raw(QStringLiteral("Y"));
    dh.filler(13).end();

    DataServiceRecord pd(QStringLiteral("PD"));
    pd.field(s.P_SKU, 14, T::AL)
        .field(formatted(s.P_UPC1, "000000000000"), 14, T::AL)
        .field(formatted(s.P_UPC2, "000000000000"), 14, T::AL)
        .field(formatted(s.P_UPC3, "000000000000"), 14, T::AL)
        .field(s.P_Desc, 50, T::AL)
        .field(s.P_Mfr, 40, T::AL);
    code(pd, s.P_Cat, 2);
    code(pd, s.P_SubCat, 2);
    code(pd, s.P_Cat3, 2);
    pd.field(s.P_UnitIssue, 6, T::AL)
        .field(s.P_RptUnit, 1, T::AL)
        .field(s.P_Size, 10, T::AL)
        .field(s.P_ConsUnits, 5, T::N)
        .field(s.P_MultiPack, 1, T::AL)
        .field(s.P_PromoDesc, 35, T::AL)
        .field(s.P_PromoCode, 14, T::AL)
        .filler(6)
        .end();

    DataServiceRecord it(QStringLiteral("IT"));
    // The leading blank in the dollar pattern brings the text to the field's ten characters: 310.8
    // becomes 000310.80 with a blank before it.
    it.field(s.P_SKU, 14, T::AL)
        .field(formatted(s.I_OnHand, "0000000000"), 10, T::AL)
        .field(formatted(s.I_Received, "0000000000"), 10, T::AL)
        .field(formatted(s.I_RecvDollars, " 000000.00"), 10, T::AL)
        .field(formatted(s.I_OnOrder, "0000000000"), 10, T::AL)
        .field(formatted(s.I_OrderDollars, " 000000.00"), 10, T::AL)
        .filler(4)
        .end();

    DataServiceRecord cd(QStringLiteral("CD"));
    cd.field(s.C_BillID, 8, T::AL)
        .field(s.C_Name, 35, T::AL)
        .field(s.C_Addr1, 30, T::AL)
        .field(s.C_Addr2, 30, T::AL)
        .field(s.C_City, 25, T::AL)
        .field(s.C_St, 2, T::AL);
    // C_Zip is unset in the sample's defaults, so nine filler positions stand in for it and
    // C_Contact still starts in its own column.
    if (isNone(s.C_Zip))
        cd.filler(9);
    else
        cd.field(s.C_Zip, 9, T::Z);
    cd.field(s.C_Contact, 25, T::AL)
        .field(s.C_Phone, 18, T::AL)
        .field(s.C_Fax, 18, T::AL)
        .field(s.C_Email, 45, T::AL)
        .field(s.C_Chain, 35, T::AL)
        .filler(2)
        .end();

    DataServiceRecord sd(QStringLiteral("SD"));
    sd.field(s.C_BillID, 8, T::AL)
        .field(s.S_ShipID, 8, T::AL)
        .field(s.S_FirstStoreI, 1, T::AL)
        .field(s.S_SubJobI, 1, T::AL)
        .field(s.S_Name, 35, T::AL)
        .field(s.S_Addr1, 30, T::AL)
        .field(s.S_Addr2, 30, T::AL)
        .field(s.S_City, 25, T::AL)
        .field(s.S_St, 2, T::AL)
        .field(s.S_Zip, 9, T::Z)
        .field(s.S_Contact, 25, T::AL)
        .field(s.S_Phone, 18, T::AL)
        .field(s.S_Fax, 18, T::AL)
        .field(s.S_ChainI, 1, T::AL);
    code(sd, s.S_StoreType, 4);
    sd.field(s.S_RepID, 8, T::AL).field(s.S_RepName, 25, T::AL).filler(11).end();

    DataServiceRecord st(QStringLiteral("ST"));
    // The bill-to, ship-to and SKU values repeat those of the CD, SD and PD records, which ties
    // the sale to them. The patterns fill their fields exactly: 24 units give 00024.00, eight
    // characters, and 310.8 dollars give 0000310.80, ten.
    st.field(s.C_BillID, 8, T::AL)
        .field(s.S_ShipID, 8, T::AL)
        .field(s.P_SKU, 14, T::AL)
        .field(formatted(s.ST_Units, "00000.00"), 8, T::NMinus)
        .field(formatted(s.ST_Dollars, "0000000.00"), 10, T::NMinus)
        .field(yyyymmdd(s.ST_Date), 8, T::N)
        .end();

    DataServiceRecord ct(QStringLiteral("CT"));
    for (const double count : {s.CT_TtlPD, s.CT_TtlIT, s.CT_TtlCD, s.CT_TtlSD})
        ct.field(formatted(count, "000000"), 6, T::A);
    ct.field(formatted(s.CT_TtlST, "000000000000"), 12, T::A);
    // The order inside the braces is the order of the columns. Whole amounts get decimals too: 148
    // becomes 000000148.00, twelve characters.
    for (const double total : {s.CT_TtlU, s.CT_TtlD, s.CT_TtlOHU, s.CT_TtlIRU, s.CT_TtlOOU})
        ct.field(formatted(total, "000000000.00"), 12, T::A);
    ct.end();

    return {dh, pd, it, cd, sd, st, ct};
}

QStringList dataServiceSampleLines(const DataServiceSample& sample)
{
    QStringList lines;
    // The ruler is built from the record's own type and widths, so it follows a changed layout by
    // itself. Four ruler lines and one text line for each of seven records make 35.
    for (const DataServiceRecord& r : dataServiceSampleRecords(sample))
        lines << common::printRuler(r.recordType(), r.widths()) << r.text();
    return lines;
}

QString writeDataServiceSample(const QString& folder, const DataServiceSample& sample)
{
    const QString path = files::withSlash(folder) + QStringLiteral("Infotest.txt");
    files::writeLines(path, dataServiceSampleLines(sample), files::Access::Default, folder);
    return path;
}

} // namespace kx::einvoice
