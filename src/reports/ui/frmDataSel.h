#pragma once

#include "reports/ui/selection_screen.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
namespace common
{
class WindowRegistry;
}
} // namespace kx

namespace kx::reports
{

// "Data Selection", the older record-selection screen of the report windows: ranges typed as numbers
// or filled by the pickers, a date range, a state, a tax code and web items. The pickers open through
// the window registry over this screen and write into its boxes; their buttons stay disabled until
// they are registered. A box whose "Tag" property is "OFF" stays disabled in both modes.
class frmDataSel : public SelectionScreen
{
    Q_OBJECT
public:
    frmDataSel(Session& session, QWidget* parent = nullptr, const common::WindowRegistry* windows = nullptr);

    // The vendor pick of the vendor cross-reference: the vendor picker over `parent`, this screen loaded
    // but never shown; the From Vendor box afterwards.
    static QString pickVendor(Session& session, QWidget* parent, const common::WindowRegistry* windows);

    QLineEdit *txtFromCust, *txtToCust, *txtFromSales, *txtToSales, *txtFromCat, *txtToCat;
    QLineEdit *txtFromClass, *txtToClass, *txtFromVend, *txtToVend, *txtFromSeq, *txtToSeq;
    QLineEdit *txtFromDate, *txtToDate;
    QRadioButton *OptAllRecords, *optSelect, *Option1, *Option2, *Option3;
    QComboBox *Combo1, *Combo2;
    QCheckBox *Check1, *Check2;
    QPushButton *cmdCust, *cmdSales, *cmdCat, *cmdClass, *cmdVend, *cmdSeq, *cmdReturn;

    // Sounded for a key a number box does not take.
    std::function<void()> beep;

    ReportSelection selection() const override;

    void allRecords();
    void selectSpecific();
    // Checks a date box as the focus leaves it; false (after the message) when it holds no date.
    bool checkDate(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Range {
        QLineEdit *from, *to;
        const char *fromCaption, *toCaption, *fromValue, *toValue;
    };
    std::vector<Range> ranges() const;
    void lookup(const char* picker);

    Session& m_session;
    const common::WindowRegistry* m_windows;
};

} // namespace kx::reports
