#pragma once

#include "manufacturers/quellfrost_file.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAction;
class QMenu;

namespace kx
{
class Interaction;
class Session;
} // namespace kx

namespace kx::manufacturers
{

// The frozen-food windows' filter lists: "All ..." first, then each sales category, price class and vendor
// with its code as the entry's data.
void fillQuellfrostFilters(QComboBox* category, QComboBox* priceClass, QComboBox* vendor, db::Database& main);

// The two date boxes of a file run: "Invalid Starting Date" (or Ending) titled "Invalid Entry" and the
// focus in the box when one holds no date.
std::optional<std::pair<QDate, QDate>> quellfrostDates(Interaction& ui, QLineEdit* start, QLineEdit* end);

// "Monthly Freezer Sales - EDI": the frozen-food supplier's monthly freezer-sales file for a period and
// optional filters, after a check of the equipment table.
class frmSpecialReportsQuellfrostEDI : public QDialog
{
    Q_OBJECT
public:
    // The folder and the sender id come from the special-reporting code the window is opened for.
    explicit frmSpecialReportsQuellfrostEDI(Session& session, QWidget* parent = nullptr);

    const std::optional<QuellfrostResult>& lastRun() const { return m_last; }

    QString outputPath;
    QString Sender_Id;
    QDateTime xmtDatTm;
    int XmtNo = 1001;

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo5 = nullptr;
    std::array<QLabel*, 6> Label1{};
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QMenu* mnuReports = nullptr;   // "Reports"
    QAction* mnuConfirm = nullptr; // "Confirmation Report (Sales / Equipment)"

private:
    void createFile();
    void printSalesReport();

    Session& m_session;
    std::optional<QuellfrostResult> m_last;
};

} // namespace kx::manufacturers
