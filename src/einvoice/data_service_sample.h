#pragma once

#include "common/data_service_fields.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The development sample of the data-service file: one record of each type (DH, PD, IT, CD, SD, ST,
// CT) from built-in values, each below the ruler lines of its layout. It reads no database, option
// or setting; its control totals are sample values too and do not count the records.
namespace kx::einvoice
{

// One value per record field; an unset (null) value is written as blanks by its field. Numbers stay
// numbers, so they reach their fields the way the export's own values do.
struct DataServiceSample {
    // DH, the distributor
    QVariant D_W_ID = QStringLiteral("KXS417");
    QVariant D_W_Name = QStringLiteral("KESTRIX SNACK DISTRIBUTION");
    QVariant D_W_Addr1 = QStringLiteral("2200 COMMERCE PARKWAY");
    QVariant D_W_Addr2 = QString();
    QVariant D_W_City = QStringLiteral("ROCKFORD");
    QVariant D_W_St = QStringLiteral("IL");
    QVariant D_W_Zip = QStringLiteral("61109-2314");
    QVariant D_W_Contact = QStringLiteral("DANA WHITFIELD");
    QVariant D_W_Phone = QStringLiteral("8155550142");
    QVariant D_W_Fax = QStringLiteral("8155550143");
    QVariant D_W_Email = QStringLiteral("reports@kestrix-snacks.example");
    QVariant D_W_Period = QStringLiteral("W");
    QDate D_PeriodEnd = QDate(2026, 3, 7);
    QDate D_FileDate = QDate(2026, 3, 9);
    QVariant D_Resubmit = QStringLiteral("N");
    // PD, the product
    QVariant P_SKU = 10425;
    QVariant P_UPC1 = 41230015700.0;
    QVariant P_UPC2 = 41230015717.0;
    QVariant P_UPC3 = 41230015724.0;
    QVariant P_Desc = QStringLiteral("SEA SALT KETTLE CHIPS 8 OZ");
    QVariant P_Mfr = QStringLiteral("HARTWELL SNACK COMPANY");
    QVariant P_Cat, P_SubCat, P_Cat3;
    QVariant P_UnitIssue = QStringLiteral("EA");
    QVariant P_RptUnit = QStringLiteral("E");
    QVariant P_Size;
    QVariant P_ConsUnits = 12;
    QVariant P_MultiPack = QStringLiteral("N");
    QVariant P_PromoDesc, P_PromoCode;
    // IT, the item's stock
    QVariant I_OnHand = 148;
    QVariant I_Received = 24;
    QVariant I_RecvDollars = 310.8;
    QVariant I_OnOrder = 36;
    QVariant I_OrderDollars = 466.2;
    // CD, the bill-to customer
    QVariant C_BillID = QStringLiteral("B1027");
    QVariant C_Name = QStringLiteral("HILLTOP MARKETS INC");
    QVariant C_Addr1, C_Addr2, C_City, C_St, C_Zip, C_Contact, C_Phone, C_Fax, C_Email;
    QVariant C_Chain = QStringLiteral("HILLTOP MARKETS");
    // SD, the ship-to store
    QVariant S_ShipID = QStringLiteral("S1027-04");
    QVariant S_FirstStoreI = QStringLiteral("N");
    QVariant S_SubJobI = QStringLiteral("N");
    QVariant S_Name = QStringLiteral("HILLTOP MARKET #4");
    QVariant S_Addr1 = QStringLiteral("88 RIVER ROAD");
    QVariant S_Addr2 = QString();
    QVariant S_City = QStringLiteral("BELVIDERE");
    QVariant S_St = QStringLiteral("IL");
    QVariant S_Zip = QStringLiteral("61008");
    QVariant S_Contact = QString();
    QVariant S_Phone = QStringLiteral("0000000000");
    QVariant S_Fax = QStringLiteral("0000000000");
    QVariant S_ChainI = QStringLiteral("N");
    QVariant S_StoreType = 0;
    QVariant S_RepID = QStringLiteral("R07");
    QVariant S_RepName = QStringLiteral("MARCO DELGADO");
    // ST, one sale
    double ST_Units = 24;
    double ST_Dollars = 310.8;
    QDate ST_Date = QDate(2026, 3, 4);
    // CT, the control totals
    double CT_TtlPD = 1, CT_TtlIT = 1, CT_TtlCD = 1, CT_TtlSD = 1, CT_TtlST = 1;
    double CT_TtlU = 24, CT_TtlD = 310.8, CT_TtlOHU = 148, CT_TtlIRU = 24, CT_TtlOOU = 36;
};

// The seven records in file order.
QList<common::DataServiceRecord> dataServiceSampleRecords(const DataServiceSample& sample);

// The file's 35 lines: each record after the four ruler lines of its layout.
QStringList dataServiceSampleLines(const DataServiceSample& sample);

// "Infotest.txt" in the folder, created or replaced. Returns the file's path.
QString writeDataServiceSample(const QString& folder, const DataServiceSample& sample);

} // namespace kx::einvoice
