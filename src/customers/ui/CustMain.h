#pragma once

#include "common/ui/window_registry.h"
#include "customers/customer_lists.h"
#include "customers/price_list_request.h"
#include "db/shown_record.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kx::customers
{

class CustMainBillingPage;
class CustMainGeneralPage;

// "Customer Information": one customer at a time, every field in a bound box. Edits are stored
// when the window moves to another customer (a find, an add, a delete) and when it closes; there is
// no cancel. The lists show and store the codes their entries carry. Windows that later parts of
// the program bring (sales history, price adjustments, exclusions, bill-to, reports, price lists,
// routes) open through the registry by name, and their controls stay disabled until one is there.
class CustMain : public QDialog
{
    Q_OBJECT
public:
    CustMain(Session& session, const common::WindowRegistry* registry = nullptr, QWidget* parent = nullptr);

    // The customer on screen; 0 when the table is empty.
    long currentCustomer() const;
    // Stores the edits, then shows the customer. False (and the screen stays) when the edits could
    // not be stored or the customer is not there.
    bool moveTo(long number);
    // Stores the edits; on a failure shows why and returns false. A store that could not reach the
    // database server keeps what was typed on the screen; leaving, the user is asked whether to stay
    // (stay set true) to store it once the server is back.
    bool saveRecord(bool* stay = nullptr);

    // Runs the rule of a box the user leaves; false when the box keeps the focus.
    bool leaveBox(QWidget* box);
    void keyFieldsOff();
    void keyFieldsOn();
    // What the main menu does when the key fields are to open locked.
    void lockKeyFields();
    // The window's activation steps (also run after each child window it opened closes).
    void activated();

    bool addFlag = false;
    long pricingAccount = 0;
    int NoShow = 0;

    QMenuBar* menuBar = nullptr;
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuView = nullptr, *mnuOptions = nullptr;
    QAction *mnuFileExit = nullptr, *mnuFindName = nullptr, *mnuFindNumber = nullptr, *mnuAdd = nullptr,
            *mnuDelete = nullptr, *mnuBillTo = nullptr, *mnuReports = nullptr, *mnuPriceList = nullptr,
            *mnuNoShow = nullptr, *mnuEquip = nullptr, *mnuEInvoice = nullptr, *mnuCigt = nullptr,
            *mnuPromo = nullptr, *mnuLockS = nullptr, *mnuRound = nullptr;

    QLabel* Label1 = nullptr; // heading
    QPushButton *Command1 = nullptr, *buttonSH = nullptr, *buttonCP = nullptr;
    QTabWidget* SSTab1 = nullptr;
    // The two pages make their frames; the pointers below reach the widgets on either page.
    CustMainGeneralPage* generalPage = nullptr;
    CustMainBillingPage* billingPage = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame6 = nullptr,
              *Frame7 = nullptr, *Frame8 = nullptr, *Frame9 = nullptr;

    // General information.
    QLineEdit *C_Number = nullptr, *C_NAME = nullptr, *C_CoName = nullptr, *C_Address = nullptr,
              *C_City = nullptr, *C_State = nullptr, *C_Zip = nullptr, *C_Salesman = nullptr,
              *C_Phone = nullptr, *C_Fax = nullptr, *Text34 = nullptr, *Text31 = nullptr, *Text16 = nullptr,
              *C_SalesTaxNumber = nullptr, *Text23 = nullptr, *C_CigtLicenseNumber = nullptr,
              *Text24 = nullptr, *Text26 = nullptr, *Text27 = nullptr, *Text25 = nullptr, *Text28 = nullptr,
              *Text30 = nullptr, *Text22 = nullptr;
    QComboBox *Combo2 = nullptr, *Combo9 = nullptr;
    QCheckBox* Check8 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QLabel *lblSalesTaxNumber = nullptr, *lblIdq = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    std::array<QCheckBox*, 6> Check1{}; // 0 case discounts; 1..5 the counter media

    // Billing and delivery.
    QComboBox *Combo1 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr, *Combo6 = nullptr,
              *Combo7 = nullptr, *Combo8 = nullptr, *Combo10 = nullptr, *Combo11 = nullptr,
              *Combo12 = nullptr;
    QLineEdit *C_DaysTilDue = nullptr, *C_SalesTaxCode = nullptr, *Text17 = nullptr, *Text18 = nullptr,
              *Text20 = nullptr, *Text21 = nullptr, *Text1 = nullptr, *Text2 = nullptr, *Text4 = nullptr,
              *C_Truck = nullptr, *C_Stop = nullptr, *Text9 = nullptr, *Text8 = nullptr, *Text10 = nullptr,
              *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr,
              *Text5 = nullptr, *Text7 = nullptr, *Text6 = nullptr, *Text19 = nullptr, *Text29 = nullptr,
              *C_AcceptsPromo = nullptr, *Text32 = nullptr, *Text33 = nullptr, *txtRetailRounding = nullptr;
    std::array<QPushButton*, 5> routeSelect{};
    QPushButton* paLookup = nullptr;
    QCheckBox *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr, *Check6 = nullptr,
              *Check7 = nullptr, *Check9 = nullptr, *Check10 = nullptr;
    QLabel *Label19 = nullptr, *lblElectronicFormat = nullptr, *lblPriceLevel = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    enum class ListKind { Code, Position, Text };
    struct ListBinding {
        QComboBox* list;
        QLineEdit* box; // the bound box the list writes
        ListKind kind;
        CodeList codes;
    };
    struct Binding {
        QWidget* control;
        QString field;
    };

    friend class CustMainGeneralPage;
    friend class CustMainBillingPage;
    // A bound box with its most characters (0: any), a hidden one, and a caption beside one.
    static QLineEdit* box(QWidget* parent, const char* name, int limit);
    static QLineEdit* hiddenBox(QWidget* parent, const char* name);
    static QLabel* caption(QWidget* parent, const char* text);

    void build();
    void buildMenus();
    void load();
    void connectControls();
    void showRecord();
    void selectFromBox(ListBinding& b);
    void listChosen(ListBinding& b, int index);
    void rebuildLocalLists(bool fromRecord);
    db::Row editedRow() const;
    bool saveCurrent();
    QString boxCaption(const QString& field) const;
    // After another workstation changed or deleted the customer under the edits: the boxes the user
    // left alone show what is stored now, the others keep what was typed.
    void showStoredUnderEdits(const db::ChangedElsewhere& refusal);
    // The customer as stored now, but for each box typed since it was shown, which keeps its entry.
    void showStoredKeepingTyped();
    void showFirst();
    void findByName();
    void findByNumber();
    void addCustomer();
    void deleteCustomer();
    void showEquipment();
    void openChild(const QString& window);
    void printPriceList(bool noShow);
    void childControl(QWidget* control, QAction* action, const QString& window);
    ListBinding* binding(QComboBox* list);
    std::vector<QWidget*> keyFields() const;

    Session& m_session;
    const common::WindowRegistry* m_registry;
    std::optional<db::ShownRecord> m_row; // the customer as the boxes show it; a store compares with it
    bool m_changedElsewhere = false; // the last store was refused for another workstation's change
    std::vector<Binding> m_bindings;
    std::vector<ListBinding> m_lists;
    std::vector<int> m_termsDays;
    QStringList m_classes;
    QLineEdit* m_invoiceFormat = nullptr;
    QLineEdit* m_priceLevel = nullptr;
    QLineEdit* m_taxSelect = nullptr;
    QLineEdit* m_storeIdq = nullptr;
    QVariant m_shownCounty, m_shownCity; // the record's codes when it was shown
    bool m_expandedTax = false;
    common::SelectionFlags m_selectionFlags; // the price lists' multiple selections
};

} // namespace kx::customers
