#pragma once

#include "common/ui/window_registry.h"
#include "filings/michigan/michigan_return.h"

#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <array>
#include <memory>

class QAction;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "Special (Custom) Reports": the Michigan cigarette and other-tobacco return. It keeps the filer's
// identification and address (the one MI_Settings row), takes the period and on PROCESS writes the
// return file MITAX<end>.txt with, on request, the detail log.
class frmSpecialReportsMI : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsMI(Session& session, QWidget* parent = nullptr);
    ~frmSpecialReportsMI() override;

    // The last run's period and other-tobacco report condition, which the totals window prints with.
    QDate startDate;
    QDate endDate;
    QString strCatSelect2;
    const MichiganRunOutcome& lastRun() const { return m_last; }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label5 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuAmend = nullptr;
    QAction* mnuLog = nullptr;
    QAction* mnuEval = nullptr;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void process();
    void showStatus(const QString& text);
    void evaluate(const QString& fromWhere, const QString& pattern);
    void openReceipts();
    MichiganFiler filerFromBoxes() const;
    void showFiler(const MichiganFiler& filer);
    // False when a box was refused (the user is told and the box has the focus).
    bool saveFiler();
    // Whether a filer box holds a typed value that is not stored.
    bool filerChanged() const;

    Session& m_session;
    std::array<int, 13> m_categoryFlags{};
    MichiganRunOutcome m_last;
    bool m_filerLoaded = false;
    MichiganFiler m_storedFiler; // the filer row as stored, which the boxes are compared with
    bool m_discardFiler = false; // closing by Escape: the typed boxes are not stored
    QElapsedTimer m_repainted;
};

// The Michigan windows: "frmSpecialReportsMI", which the Special Reporting entry opens for the key "MI".
void registerMichiganWindows(common::WindowRegistry& registry);

} // namespace kx::filings
