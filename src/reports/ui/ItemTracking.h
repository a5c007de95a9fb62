#pragma once

#include "reportengine/report.h"
#include "reports/item_tracking.h"

#include <QDialog>
#include <memory>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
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

// "Item Tracking / Velocity Reports": posted invoice lines by customer, item or vendor, narrowed by the
// screen's filters, in a layout and a printed version. It opens in the Customer kind; its choices are
// read into one TrackingSelection at each OK and run through the kind's query. The lookups, the
// multiple selection and the subclass options open through the window registry; their buttons stay
// disabled until they are registered. Without queries of its own it runs the kinds' real ones.
class ItemTracking : public QDialog
{
    Q_OBJECT
public:
    ItemTracking(Session& session, const common::WindowRegistry* windows = nullptr, QWidget* parent = nullptr,
                 TrackingQueries queries = {});
    ~ItemTracking() override;

    QComboBox *cboReport, *Combo11;
    QLabel* Label21;
    QLineEdit *Text5, *Text6;
    QComboBox* Combo12;
    QLineEdit* Text1;
    QPushButton* Command1;
    QListWidget* File1;
    QPushButton* Command7;
    QLabel* Label15;
    QGroupBox* Frame3;
    QLineEdit* Text2;
    QPushButton* Command2;
    QLineEdit *Text3, *Text4, *Text7;
    QPushButton *Command3, *Command4, *Command8;
    QLabel *Label7, *Label9;
    QComboBox *Combo1, *Combo2, *Combo9, *Combo3, *Combo10;
    QPushButton *Command10, *Command11, *Command12;
    QLabel *Label18, *Label17, *Label19;
    QRadioButton *Option1, *Option2, *Option3;
    QCheckBox *Check1, *Check2, *Check3, *Check4;
    QPushButton* Command9;
    QComboBox *Combo7, *Combo8, *Combo14, *Combo4, *Combo5, *Combo6;
    QPushButton *Command5, *Command6;
    QMenu *mnuVer, *mnuOther01, *mnuOptions;
    QAction *mnuMain, *mnuScat, *mnuPCat, *mnuOT;
    // The two check-marked groups of the special versions, in menu order (the item group's four
    // "Item: Other Tax 01" entries in their place).
    std::vector<QAction*> customerVersions, itemVersions;

    TrackingKind kind() const;
    void setKind(TrackingKind kind);
    // The codes a "Multiple Selections" entry stands for, by kind.
    const common::CodeSet& multipleCodes(common::MultipleKind kind) const;
    // The screen's choices as one value; faults name the boxes that hold no number or date.
    TrackingSelection selection() const;
    // The profit restriction OK applies first.
    void securityCheck();
    // OK: one report of the current choices; false when nothing ran.
    bool runReport();
    const report::ReportControl& reportControl() const { return *m_control; }
    // A saved selection loaded through the Options menu, by kind; empty when none is.
    const LoadedSelection& loadedSelection(common::MultipleKind kind) const;
    // The stored-numbers folder holds customer-number lists.
    bool storedNums() const { return m_storedNums; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void fillLists();
    void kindChanged();
    void layoutChosen(TrackingLayout layout);
    void specialVersionChosen(int index);
    void versionChosen(QAction* entry, bool customerGroup);
    void stateChosen();
    void loadLocal(bool county);
    void resetLocal();
    void chooseMultiple(common::MultipleKind kind);
    void lookupCustomer();
    void lookupVendor();
    void lookupItem(QLineEdit* box, bool itemNumber);
    void checkStoredFolder();
    void loadNumbersFromFile();
    void savedSettings(common::MultipleKind kind);
    void leaveBox(QLineEdit* box);
    SubclassChoice subclassChoice() const;

    Session& m_session;
    const common::WindowRegistry* m_windows;
    TrackingQueries m_queries;
    std::unique_ptr<report::ReportControl> m_control;
    std::vector<SpecialVersion> m_specialVersions;
    std::array<common::CodeSet, 3> m_multiple;
    std::int32_t m_lastLookupItem = 0;
    std::array<LoadedSelection, 3> m_loaded;
    bool m_storedNums = false;
};

} // namespace kx::reports
