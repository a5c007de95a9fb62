#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

// "Rebuild YTD Sales History": the start date (January 1 of this year), "Process" and "Exit".
class rebuildYTD : public QDialog
{
    Q_OBJECT
public:
    explicit rebuildYTD(Session& session, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr; // "Status"
    QLabel* Label3 = nullptr; // the phase and key being read
    QPushButton* Command2 = nullptr; // "Process"
    QPushButton* Command1 = nullptr; // "Exit"

private:
    Session& m_session;
};

// "Rebuild Weekly History - Current Week + 11 Weeks ": the current week's last day, "Load Dates" to fill
// the twelve ranges, and "Rebuild" once they are loaded.
class rebuild12w : public QDialog
{
    Q_OBJECT
public:
    explicit rebuild12w(Session& session, QWidget* parent = nullptr);
    QLabel* Label3 = nullptr;
    QLineEdit* CurrentWeekEnd = nullptr;
    QPushButton* Command3 = nullptr; // "Load Dates"
    QLabel* Label4 = nullptr;        // "STATUS:"
    std::array<QLabel*, 12> Label1{};
    QLabel* Label2 = nullptr; // "Current"
    std::array<QLineEdit*, 12> sDate{};
    std::array<QLineEdit*, 12> eDate{};
    QPushButton* Command1 = nullptr; // "Rebuild"
    QPushButton* Command2 = nullptr; // "Exit"

private:
    void loadDates();
    void rebuild();
    Session& m_session;
};

// "Create Invoice Ext Cost Records": the invoice date range, "Process" and "Exit".
class rebuildInvoiceCostX : public QDialog
{
    Q_OBJECT
public:
    explicit rebuildInvoiceCostX(Session& session, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label4 = nullptr; // "THRU"
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr; // "Status"
    QLabel* Label3 = nullptr; // the invoice being built
    QPushButton* Command2 = nullptr; // "Process"
    QPushButton* Command1 = nullptr; // "Exit"

private:
    Session& m_session;
};

} // namespace kx::maintenance
