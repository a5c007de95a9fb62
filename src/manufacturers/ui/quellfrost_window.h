#pragma once

#include "manufacturers/quellfrost_file.h"

#include <QDialog>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::manufacturers
{

// "Special (Custom) Reports - Quarterly Sales ": the frozen-food supplier's older quarterly sales file,
// opened from the monthly window, which gives it its output folder.
class frmSpecialReportsQuellfrost : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsQuellfrost(Session& session, QWidget* parent = nullptr);

    const std::optional<QuellfrostQuarterResult>& lastRun() const { return m_last; }

    QString outputPath;

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo6 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo5 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuDetail = nullptr;
    QAction* mnuQ1 = nullptr;

private:
    void createFile();

    Session& m_session;
    std::optional<QuellfrostQuarterResult> m_last;
};

// The quarter the window proposes in a month: the one just ended (January, February and December the
// fourth).
int defaultQuarter(int month);

} // namespace kx::manufacturers
