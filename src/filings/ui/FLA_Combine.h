#pragma once

#include "filings/florida/florida_combine.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "Combine Sales For Customers with Duplicate Licenses": the licences that several customers of the
// last Florida file carry; the user picks one customer of a licence and every posted sales line of
// the licence's customers moves to that one, logged in FLA_CombineSales.txt.
class FLA_Combine : public QDialog
{
    Q_OBJECT
public:
    // floridaDb: the Florida window's DBFILE_FL.
    FLA_Combine(Session& session, const QString& floridaDb, QWidget* parent = nullptr);

    QGroupBox* Frame2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void loadDups();
    void combine();

    Session& m_session;
    QString m_floridaDb;
};

} // namespace kx::filings
