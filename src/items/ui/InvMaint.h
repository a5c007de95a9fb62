#pragma once

#include "common/ui/window_registry.h"
#include "db/shown_record.h"
#include "items/item_pricing.h"
#include "items/item_screen.h"
#include "session/session.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <array>
#include <optional>

class QAction;
class QKeyEvent;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace kx::items
{

class InvMaintGeneralPage;
class InvMaintPricingPage;

// "Inventory Information": one item at a time, edited under the field rules and the key-field lock.
// Other windows never move its record: they call showItem(), or leave a typed answer in the public
// members below (vendnum, msaCode, nacsCode, ...) that the screen reads when they close. The menu
// entries and buttons whose windows belong to other parts of the program are opened through the
// window registry under "InvMaint/" and the entry's name, and are disabled while nobody registered one.
class InvMaint : public QDialog
{
    Q_OBJECT
public:
    InvMaint(Session& session, const common::WindowRegistry* registry, QWidget* parent = nullptr);
    ~InvMaint() override;

    // Saves the item on screen and shows the item with that number; false (and nothing moves) when
    // the item on screen cannot be saved or there is no such item.
    bool showItem(std::int32_t itemNumber);
    // The item on screen; nothing when none is shown.
    std::optional<std::int32_t> currentItem() const { return m_item; }
    // Runs the saving steps and writes the item on screen; false when the write failed.
    bool saveRecord();
    // What the window does each time it becomes active again (after opening and after each dialog).
    void activate();
    void keyFieldsOff();
    void keyFieldsOn();

    // The bound box of a field (Description, Upc_Number, ...), by the field's name.
    QLineEdit* box(const QString& field) const;
    QCheckBox* check(const QString& field) const;

    int addFlag = 0;
    std::int32_t vendnum = 0;
    QString msaCode, nacsCode;
    bool futurePricingFlag = false;
    QDate futurePricingDate;
    QString padString;
    int labelsToPrint = 0;
    // The stored value of the price level that last got the focus; leaving it with another value
    // stamps the last price change.
    double priceCompare = 0;
    QString priceOnEntry; // the text a price or retail box had when it got the focus
    // The price-class formulas, their token values and results of the last formula run, and the
    // formula evaluator while "Formula Pricing Activated" is checked.
    common::FormulaSettings formulas;

    QTabWidget* SSTab1 = nullptr;
    // The two pages make their frames; the pointers below reach the widgets on either page.
    InvMaintGeneralPage* generalPage = nullptr;
    InvMaintPricingPage* pricingPage = nullptr;
    QGroupBox *fraHeading = nullptr, *fraBasic = nullptr, *fraClass = nullptr, *fraCase = nullptr,
              *fraSizeLoc = nullptr, *fraPoints = nullptr, *fraPricing = nullptr, *fraMarkup = nullptr,
              *Frame1 = nullptr, *Frame2 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr, *fraNacs = nullptr;
    QLabel *lblHeadDesc = nullptr, *lblHeadSize = nullptr, *lblHeadItem = nullptr, *lblOnHand = nullptr,
           *lblVendorName = nullptr, *lblProjectHelp = nullptr, *lblPromotion = nullptr,
           *lblMsaPromoCode = nullptr, *lblLastPriceChange = nullptr, *lblReorder = nullptr,
           *lblCube = nullptr, *lblStockTo = nullptr, *lblSection2 = nullptr, *lblSpecialCode = nullptr,
           *lblCaseDiscount = nullptr, *lblBaseCost = nullptr, *lblNetCost = nullptr, *lblAvgCost = nullptr,
           *lblSalesTaxSelect = nullptr;
    QLineEdit* txtStockTo = nullptr;
    QCheckBox* chkMsaComponent = nullptr;
    QComboBox *cboCategory = nullptr, *cboClass = nullptr, *cboSubclass = nullptr, *cboSubclass2 = nullptr,
              *cboOTP = nullptr, *cboCigTotal = nullptr, *cboProject = nullptr, *cboPremDisc = nullptr,
              *cboCigPack = nullptr, *cboNacsUnit = nullptr, *cboSalesTaxSelect = nullptr;
    QPushButton *cmdMainMenu = nullptr, *cmdInquiry = nullptr, *cmdEditPromotion = nullptr,
                *cmdVendorLookup = nullptr, *cmdManuf = nullptr, *cmdAddUpcs = nullptr,
                *cmdMsaLookup = nullptr, *cmdExtDeposit = nullptr, *cmdSetPrices = nullptr,
                *cmdSetMarkupPrices = nullptr, *cmdViewImage = nullptr;
    QAction *mnuMainMenu = nullptr, *mnuAlpha = nullptr, *mnuRepeatAlpha = nullptr, *mnuNumeric = nullptr,
            *mnuAddItem = nullptr, *mnuDelete = nullptr, *mnuStore = nullptr, *mnuRetrieve = nullptr,
            *mnuShowPct = nullptr, *mnuComponents = nullptr, *mnuShelfLabel = nullptr,
            *mnuPricingLabels = nullptr, *mnuKeyFields = nullptr, *mnuProjectLocked = nullptr,
            *mnuSubclassLocked = nullptr, *mnuFormula = nullptr, *mnuOverrideAvg = nullptr,
            *mnuMarkupPrices = nullptr, *mnuPctNet = nullptr, *mnuUnitPrices = nullptr,
            *mnuViewFormulas = nullptr, *mnuPriceCalc = nullptr, *mnuFuture = nullptr, *mnuPoints = nullptr;
    // Beside price levels 1 to 6: the profit percentages, and the "%" marks shown when the levels hold
    // markups.
    std::array<QLabel*, 6> profitLabels{};
    std::array<QLabel*, 6> percentMarks{};
    // The formula view: base cost, prices 1 to 4, unit price, retail 1; then prices 5 and 6 (never
    // filled).
    std::array<QLabel*, 9> formulaLabels{};

protected:
    void done(int result) override;

private:
    friend class InvMaintGeneralPage;
    friend class InvMaintPricingPage;
    // A bound widget and its field; the pages add theirs as they make them.
    struct Binding {
        enum Kind { Box, Check, List, Display } kind;
        QString field;
        QWidget* widget;
        int decimals; // -1: the number as stored
    };
    // Two boxes a row (label and field), or one box across both halves.
    static void place(QGroupBox* into, QWidget* label, QWidget* field);
    static void placeWide(QGroupBox* into, QWidget* label, QWidget* field);
    // A label that shows a stored text of up to `size` characters: as wide as that many capitals,
    // whatever it holds, so that a long text neither widens the window nor is cut.
    static QLabel* wholeTextLabel(QWidget* parent, const char* name, int size);
    static void select(QComboBox* list, const std::vector<CodeEntry>& entries, int code);
    static int codeOf(const QLineEdit* box);
    static void tellDataError(Interaction& ui, const Error& e);
    void build();
    void buildMenus();
    QGroupBox* frame(const char* name, const char* caption);
    QLineEdit* bindBox(QWidget* parent, const char* field, int width);
    QLineEdit* addBox(QGroupBox* into, const char* field, const char* caption, int width);
    QCheckBox* addCheck(QGroupBox* into, const char* field, const char* caption);
    QComboBox* addList(QGroupBox* into, const char* name, const char* field, const char* caption,
                       const QStringList& entries, bool editable);
    void connectRules();
    void open();
    void fillLists();
    void showRow(const db::Row& row);
    QString boxCaption(const QString& field) const;
    // The entries (after the saving steps) that differ from what the row showed.
    QHash<QString, QVariant> changedEntries(const QHash<QString, QVariant>& now) const;
    // After another workstation changed or removed the item under the edits (entries): the boxes the
    // user left alone show what is stored now, the others keep what was typed.
    void showStoredUnderEdits(const db::ChangedElsewhere& refusal, const QHash<QString, QVariant>& entries);
    void headingChanged();
    void pageChanged(int page);
    void openRegistered(const QString& entry);
    bool hasRegistered(const QString& entry) const;
    void addNewItem();
    void deleteItem();
    void storeInfo();
    void retrieveInfo();
    void setElementsBold();
    void setElementsColor();
    bool keyFieldsLocked() const;
    QHash<QString, QVariant> entries() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    // The pricing page (its own source file).
    void connectPricing();
    void pricingRowShown(const db::Row& row);
    void pricingEvent(QObject* watched, QEvent* event);
    // A number typed into a bound box as the box shows a loaded one (prices with two decimals).
    QString shownAsLoaded(const QLineEdit* box, const QString& typed) const;
    void lookupKeyReleased(int key);
    void refreshProfits();
    void showPCT();
    void hidePCT();
    void stampPriceChange();
    void showUnitPrices();
    void viewPicture();
    void formulaPricingSwitched(bool on);
    void setFormulaPrices();
    void viewFormulasSwitched(bool on);
    void setMarkupPrices();
    void showMarkupPrices();
    // The price calculators and the future prices are windows of another area, opened through the
    // registry with a typed input; the screen reads their typed answer after they close.
    bool hasCalculator() const;
    void priceCalculation();
    void futurePricing();
    // The promotion type and data go the same way; the promotion data of an existing row is saved
    // with the item, then the shipper's components open when the type is 3.
    bool hasPromotionWindow() const;
    void editPromotion();
    // Labels and the side windows with work of the screen's own (their own source file). The label
    // printer, the label-count prompt and the average-cost override belong to other areas and are
    // reached through the registry with typed inputs.
    void printShelfLabel();
    void printPricingLabels();
    void msaLookup();
    void overrideAvgCost();
    QString text(const char* field) const;
    void setText(const char* field, const QString& text);

    Session& m_session;
    const common::WindowRegistry* m_registry;
    ItemScreenLists m_lists;
    std::vector<Binding> m_bindings;
    QHash<QString, QVariant> m_shown; // the entries as the row was shown, so only changes are written
    std::optional<std::int32_t> m_item;
    std::optional<StoredItemValues> m_stored; // "Store Item Info" keeps them while the screen is open
    bool m_loading = false;
    bool m_closing = false;
    bool m_changedElsewhere = false; // the last store was refused for another workstation's change
    db::ShownRecord m_row;                              // the item as the screen shows it
    std::optional<QDate> m_priceStamp;                  // last price change stamped since the row was shown
    std::optional<ItemPromotionFields> m_promotionEdit; // promotion data changed since the row was shown
    // An average cost overridden since the row was shown: saved, with its log row, with the item.
    std::optional<AvgCostOverrideResult> m_avgOverride;
};

} // namespace kx::items
