#include "customer_fixture.h"
#include "customers/equipment.h"
#include "customers/ui/EquipMain.h"
#include "customers/ui/Q_EquipMaint.h"
#include "customers/ui/equipLookup.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kx::customers
{
namespace
{

using test::TestWorld;

void addPiece(TestWorld& w, const QVariant& serial, long customer = 0, const QString& status = QStringLiteral("P"))
{
    w.main().insert(QStringLiteral("Equipment"), {{QStringLiteral("Serial_Number"), serial},
                                                  {QStringLiteral("Property_Tag"), QStringLiteral("T-") + serial.toString()},
                                                  {QStringLiteral("C_Number"), static_cast<qlonglong>(customer)},
                                                  {QStringLiteral("Status"), status},
                                                  {QStringLiteral("Placement_Date"), QStringLiteral("2024-01-02")}});
}

QStringList texts(const std::vector<test::ScriptedInteraction::Shown>& shown)
{
    QStringList out;
    for (const auto& s : shown)
        out << s.title + QStringLiteral(": ") + s.text;
    return out;
}

TEST(Equipment, AddStoresANewUnassignedPieceInTheWarehouseEachTime)
{
    TestWorld w;
    const QDate today(2024, 5, 6);
    addEquipment(w.main(), today);
    addEquipment(w.main(), today);
    const auto rows = equipmentRows(w.main());
    ASSERT_EQ(rows.size(), 2u);
    for (const db::Row& r : rows) {
        EXPECT_EQ(r.value(QStringLiteral("Serial_Number")).toString(), QStringLiteral("NEW S/N"));
        EXPECT_EQ(r.value(QStringLiteral("Status")).toString(), QStringLiteral("W"));
        EXPECT_EQ(r.value(QStringLiteral("C_Number")).toInt(), 0);
        EXPECT_EQ(r.value(QStringLiteral("Placement_Date")).toString().left(10), QStringLiteral("2024-05-06"));
    }
}

TEST(Equipment, TwoWorkstationsAddingAtOnceEachMoveToTheirOwnNewPiece)
{
    TestWorld w;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < 2; ++i) {
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->start(test::helperProgram(), {QStringLiteral("add-rows"), w.mainDbPath(),
                                                    QStringLiteral("equipment"), QStringLiteral("300")});
    }
    std::set<long long> ids;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
            if (!l.isEmpty()) ids.insert(l.split(' ').value(0).toLongLong());
    }
    // A key given to both would have one screen edit the other's piece.
    EXPECT_EQ(ids.size(), 600u);
    EXPECT_EQ(equipmentRows(w.main()).size(), 600u);
}

TEST(Equipment, StatusChangeAsksThePlacementDateAndTheUnassignWhereTheyApply)
{
    const QString ok = QStringLiteral("Change Status: OK to change status to: ");
    const QString date = QStringLiteral("Status Change - Update Placement Date: Update Placement Date ?");
    const QString unassign =
        QStringLiteral("Status Change - Unassign Customer: Set Customer Number to '0' (Unassigned) ?");
    const struct {
        const char* what;
        QString choice;
        long customer;
        std::vector<Answer> answers;
        QStringList asked;
        bool changed, updateDate, unassigned;
    } cases[] = {
        {"nothing chosen", "Select", 5, {}, {"Change Status: Please select a 'Status'."}, false, false, false},
        {"no to the change", "W", 5, {Answer::No}, {ok + "W"}, false, false, false},
        {"placed never asks about the customer", "P", 5, {Answer::Yes, Answer::Yes}, {ok + "P", date}, true, true, false},
        {"warehouse at a customer asks to unassign", "W", 5, {Answer::Yes, Answer::No, Answer::Yes},
         {ok + "W", date, unassign}, true, false, true},
        {"lost while unassigned does not ask", "X", 0, {Answer::Yes, Answer::Yes}, {ok + "X", date}, true, true, false},
    };
    for (const auto& c : cases) {
        test::ScriptedInteraction ui;
        for (Answer a : c.answers)
            ui.answer(a);
        const StatusChange r = askStatusChange(ui, c.choice, c.customer);
        EXPECT_EQ(texts(ui.messages()), c.asked) << c.what;
        EXPECT_EQ(r.changed, c.changed) << c.what;
        EXPECT_EQ(r.updateDate, c.updateDate) << c.what;
        EXPECT_EQ(r.unassign, c.unassigned) << c.what;
    }
}

TEST(Equipment, DuplicateCheckCountsSerialsAsideFromLetterCase)
{
    TestWorld w;
    test::ScriptedInteraction& ui = w.ui;
    tellDuplicateSerials(ui, w.main());
    EXPECT_EQ(texts(ui.messages()), QStringList{"S/N Duplicates: No Duplicates Were Found"});
    addPiece(w, QStringLiteral("AB1"));
    addPiece(w, QStringLiteral("ab1"));
    addPiece(w, QStringLiteral("C2"));
    addPiece(w, QVariant(QMetaType(QMetaType::QString)));
    addPiece(w, QVariant(QMetaType(QMetaType::QString)));
    ui.clear();
    tellDuplicateSerials(ui, w.main());
    EXPECT_EQ(texts(ui.messages()), QStringList{"S/N Duplicates: S/N: AB1   Duplicates= 2"});
    // The lookup finds the first of them, whatever the case of the entry.
    const auto first = findEquipment(w.main(), false, QStringLiteral("Ab1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, equipmentRows(w.main()).front().value(QStringLiteral("Equipment_ID")).toLongLong());
    EXPECT_FALSE(findEquipment(w.main(), true, QStringLiteral("nothing")));
}

TEST(EquipMainWindow, AddTypeAssignChangeStatusAndStoreOnClose)
{
    TestWorld w;
    test::addCustomerRow(w, 5, {{QStringLiteral("C_Name"), QStringLiteral("Alpha Mart")},
                                {QStringLiteral("C_City"), QStringLiteral("Albany")},
                                {QStringLiteral("C_State"), QStringLiteral("NY")},
                                {QStringLiteral("C_Zip"), QStringLiteral("12207")}});
    EquipMain window(*w.session);
    EXPECT_FALSE(window.currentId());
    window.mnuAdd->trigger();
    ASSERT_TRUE(window.currentId());
    EXPECT_EQ(window.SerialNum->text(), QStringLiteral("NEW S/N"));
    EXPECT_EQ(window.txtStatus->text(), QStringLiteral("W"));
    window.SerialNum->setText(QStringLiteral("SN-77"));
    window.C_Number->setText(QStringLiteral("5"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("Alpha Mart"));
    EXPECT_EQ(window.Text5->text(), QStringLiteral("Albany NY 12207"));
    window.C_Number->setText(QStringLiteral("5x"));
    EXPECT_EQ(texts(w.ui.messages()), QStringList{"Invalid Data: Please enter numeric data only."});
    EXPECT_TRUE(window.C_Number->text().isEmpty());
    EXPECT_EQ(window.Text3->text(), QStringLiteral("Alpha Mart"));
    window.C_Number->setText(QStringLiteral("9"));
    EXPECT_EQ(window.Text3->text(), QStringLiteral("Customer not on file"));
    window.C_Number->setText(QStringLiteral("5"));

    // Status P: the date question, no customer question.
    window.Command3->click();
    EXPECT_FALSE(window.Combo1->isHidden());
    window.Combo1->setCurrentIndex(1);
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Yes);
    window.Command4->click();
    EXPECT_EQ(window.txtStatus->text(), QStringLiteral("P"));
    EXPECT_EQ(window.Text7->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_TRUE(window.Combo1->isHidden());
    EXPECT_EQ(w.ui.messages().size(), 2u);
    window.accept();

    const auto rows = equipmentRows(w.main());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Serial_Number")).toString(), QStringLiteral("SN-77"));
    EXPECT_EQ(rows[0].value(QStringLiteral("C_Number")).toInt(), 5);
    EXPECT_EQ(rows[0].value(QStringLiteral("Status")).toString(), QStringLiteral("P"));
}

TEST(EquipMainWindow, LookupMovesToTheRowAndTellsWhenNothingIsFound)
{
    TestWorld w;
    addPiece(w, QStringLiteral("A1"));
    addPiece(w, QStringLiteral("B2"));
    EquipMain window(*w.session);
    w.ui.onDialog([](QObject& d) {
        auto& lookup = static_cast<equipLookup&>(d);
        lookup.Option2->setChecked(true);
        lookup.txtInput->setText(QStringLiteral("t-b2"));
        lookup.cmdOK->click();
        return lookup.result();
    });
    window.lookupEquipment();
    EXPECT_EQ(window.SerialNum->text(), QStringLiteral("B2"));

    equipLookup lookup(*w.session);
    lookup.txtInput->setText(QStringLiteral("zz"));
    lookup.cmdOK->click();
    EXPECT_EQ(texts(w.ui.messages()).last(), QStringLiteral("Invalid Serial Number: Equipment not found!"));
}

TEST(EquipMainWindow, TheFourReportsPrintEveryPiece)
{
    TestWorld w;
    addPiece(w, QStringLiteral("SER-1001"));
    addPiece(w, QStringLiteral("SER-1002"), 0, QStringLiteral("W"));
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    EquipMain window(*w.session);
    for (QAction* a : window.mnuReport)
        a->trigger();
    EXPECT_TRUE(w.ui.messages().empty()) << texts(w.ui.messages()).join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w.printers.jobs().size(), 4u);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), w.printers.jobs().back().spoolFile, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("SER-1001")));
    EXPECT_TRUE(text.contains(QStringLiteral("Group by Status")));
}

TEST(QuickEquipmentGrid, StatusCellsTakeOnlyTheFourCodes)
{
    TestWorld w;
    addPiece(w, QStringLiteral("A1"));
    Q_EquipMaint grid(*w.session);
    ASSERT_EQ(grid.DBGrid1->rowCount(), 1);
    grid.DBGrid1->item(0, 7)->setText(QStringLiteral("w"));
    EXPECT_EQ(texts(w.ui.messages()), QStringList{"Invalid Entry: Invalid Equipment Status (P, W, X, R)."});
    EXPECT_EQ(grid.DBGrid1->item(0, 7)->text(), QStringLiteral("P"));
    w.ui.clear();
    w.ui.answer(Answer::No);
    grid.DBGrid1->item(0, 7)->setText(QStringLiteral("W"));
    EXPECT_EQ(texts(w.ui.messages()), QStringList{"Status Change - Update Placement Date: Update Placement Date ?"});
    const db::Row row = equipmentRows(w.main()).front();
    EXPECT_EQ(row.value(QStringLiteral("Status")).toString(), QStringLiteral("W"));
    EXPECT_EQ(row.value(QStringLiteral("Placement_Date")).toString().left(10), QStringLiteral("2024-01-02"));
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    grid.DBGrid1->item(0, 3)->setText(QStringLiteral("5"));
    EXPECT_EQ(texts(w.ui.messages()),
              QStringList{"Customer Change - Update Placement Date: Update Placement Date ?"});
    EXPECT_EQ(grid.DBGrid1->item(0, 6)->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
}

} // namespace
} // namespace kx::customers
