#pragma once

#include "pricing/classification.h"

#include <QDialog>
#include <QVariant>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// A classification table in a grid: a cell is stored when it is changed; a value the table refuses is
// said and the cell shows what is stored. Terms may be added in the empty last row and deleted with
// the Delete key; the other tables keep their rows.
class ClassificationGrid : public QDialog
{
    Q_OBJECT
public:
    ClassificationGrid(Session& session, const GridTable& table, QString orderBy, bool addAndDelete,
                       QWidget* parent = nullptr);
    // Reads the rows again in the given order.
    void reload(const QString& orderBy);

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Prints a report of the data folder with optional sort fields; a failure is told in the print error
    // box and the window stays.
    void printList(const QString& file, const QStringList& sortFields = {});
    Session& m_session;

private:
    void cellChanged(int row, int column);
    // The cell after the current one: the next column, or the first of the next row after the last.
    void moveToNextCell();

    const GridTable& m_table;
    QString m_orderBy;
    bool m_addAndDelete;
    bool m_filling = false;
};

// "Sales Categories": the twelve categories' descriptions and tax rates, and their printed list.
class SalesCat : public ClassificationGrid
{
    Q_OBJECT
public:
    explicit SalesCat(Session& session, QWidget* parent = nullptr);
    QPushButton* Command2 = nullptr;
};

// "Invoice Terms": the payment terms a customer can be given, added and deleted freely.
class InvTerms : public ClassificationGrid
{
    Q_OBJECT
public:
    explicit InvTerms(Session& session, QWidget* parent = nullptr);
};

// "Invoice Cigarette Totals": the descriptions of the cigarette total groups 0 to 9.
class CigTotals : public ClassificationGrid
{
    Q_OBJECT
public:
    explicit CigTotals(Session& session, QWidget* parent = nullptr);
};

// "Price Classes": the classes' descriptions, MSA defaults and price formulas, by number or by
// description, one row selected; the class list and the two exclusion prints.
class PriceClass : public ClassificationGrid
{
    Q_OBJECT
public:
    explicit PriceClass(Session& session, QWidget* parent = nullptr);

    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction *mnuExclude = nullptr, *mnuXP = nullptr, *mnuXS = nullptr;

private:
    void loadPcat();
    // The state exclusions of the selected class.
    void openExclusions();
};

} // namespace kx::pricing
