#pragma once

#include <QDate>
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "MI Reporting Totals": the summary and the other-tobacco detail of the Michigan window's last run,
// printed for its period and categories.
class MI_DisplayTotal : public QDialog
{
    Q_OBJECT
public:
    MI_DisplayTotal(Session& session, const QDate& startDate, const QDate& endDate,
                    const QString& strCatSelect2, QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;

private:
    Session& m_session;
    QDate m_start;
    QDate m_end;
    QString m_strCatSelect2;
};

} // namespace kx::filings
