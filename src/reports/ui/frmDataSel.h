#pragma once

#include "reports/ui/selection_screen.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::reports
{

// Picks one entry, or a range from the first to the last entry selected, out of a list; the report
// selection screens' customer and class lookups.
class RangePick : public QDialog
{
    Q_OBJECT
public:
    RangePick(const QString& title, const QStringList& entries, QWidget* parent = nullptr);
    // The chosen entries' first and last, after OK; nullopt when nothing is selected.
    std::optional<std::pair<QString, QString>> chosen() const;
    QListWidget* List1 = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
};

// "Data Selection", the classic record-selection screen: ranges typed as numbers, dates, a state.
class frmDataSel : public SelectionScreen
{
    Q_OBJECT
public:
    explicit frmDataSel(Session& session, QWidget* parent = nullptr);

    QLineEdit *txtFromVend, *txtToVend, *txtFromClass, *txtToClass, *txtFromCust, *txtToCust;
    QLineEdit *txtFromSales, *txtToSales, *txtFromCat, *txtToCat, *txtFromSeq, *txtToSeq;
    QLineEdit *txtFromDate, *txtToDate;
    QComboBox* Combo1 = nullptr;
    QRadioButton *optAll = nullptr, *optSpecific = nullptr;
    QPushButton *cmdCust = nullptr, *cmdClass = nullptr, *cmdReturn = nullptr;

    ReportSelection selection() const override;

private:
    void lookup(bool customers);
    Session& m_session;
};

} // namespace kx::reports
