/*
 * Finds customers by state, city or both, lists them in a grid and gives all those listed the same
 * tax codes. Refresh fills the grid and enables Set when it finds customers; choosing a filter
 * disables Set again. m_preview and m_previewCells run parallel to the grid rows: the first holds
 * each row's customer number, the second the texts last shown. Name and address cells can also be
 * edited in place, and such an edit is stored at once, apart from Set. The county and city lists
 * depend on the state code chosen.
 */
#include "customers/ui/customerSet.h"

#include "customers/customer_record.h"
#include "customers/ui/customer_file_hold.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::customers
{

customerSet::customerSet(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("customerSet"));
    setWindowTitle(QStringLiteral("Set Customer Tax Codes Based On City/State"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Frame1 = named(new QGroupBox(QStringLiteral("WHERE CUSTOMER MATCHES: "), this), "Frame1");
    auto* g1 = new QGridLayout(Frame1);
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    Combo5 = named(new QComboBox(Frame1), "Combo5");
    g1->addWidget(new QLabel(QStringLiteral("State = "), Frame1), 0, 0);
    g1->addWidget(Combo1, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("City = "), Frame1), 1, 0);
    g1->addWidget(Combo5, 1, 1);
    Frame2 = named(new QGroupBox(QStringLiteral("SET THESE VALUES:  "), this), "Frame2");
    auto* g2 = new QGridLayout(Frame2);
    Combo2 = named(new QComboBox(Frame2), "Combo2");
    Combo3 = named(new QComboBox(Frame2), "Combo3");
    Combo4 = named(new QComboBox(Frame2), "Combo4");
    g2->addWidget(new QLabel(QStringLiteral("State Tax Code  ="), Frame2), 0, 0);
    g2->addWidget(Combo2, 0, 1);
    g2->addWidget(new QLabel(QStringLiteral("County Tax Code  ="), Frame2), 1, 0);
    g2->addWidget(Combo3, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("City Tax Code  ="), Frame2), 2, 0);
    g2->addWidget(Combo4, 2, 1);
    top->addWidget(Frame1);
    top->addWidget(Frame2);
    outer->addLayout(top);
    DBGrid1 = named(new QTableWidget(0, 8, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("City"),
         QStringLiteral("State"), QStringLiteral("Tax Code: State"), QStringLiteral("Tax Code: County"),
         QStringLiteral("Tax Code: City")});
    // These triggers apply to the whole grid; runPreview takes the editable flag off the cells
    // that must not change.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    outer->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    Command2 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Set"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    // There is nothing to set until a Refresh has found customers.
    Command3->setEnabled(false);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command1);
    outer->addLayout(buttons);
    resize(820, 480);

    // While the window is open a job that must have the customers to itself keeps out; without the
    // hold nothing here may change a customer.
    if (!holdCustomerFileWhileOpen(*this, m_session)) {
        // With Frame2 disabled the user cannot move the state list off its first entry, so set()
        // gets no further than asking for a state. The grid takes no edits either, while filters
        // and Refresh still work for looking.
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Frame2->setEnabled(false);
    }
    trapErrors(m_session.interaction(), [this] {
        db::Database& db = m_session.mainDb();
        m_states = stateCodeChoices(db);
        // Combo2 is filled in the order of m_states, so an index in the list is also the index of
        // its code. The first entry counts as no choice.
        for (const CodeEntry& e : m_states)
            Combo2->addItem(e.text);
        Combo2->setCurrentIndex(0);
        resetCombo();
        Combo1->addItems(addressFilterList(db, AddressPart::State));
        Combo5->addItems(addressFilterList(db, AddressPart::City));
    });

    // The activated signal comes from the user's choice and not from setCurrentIndex, so the code
    // can fill and reset the lists without starting these handlers.
    connect(Combo2, &QComboBox::activated, this, &customerSet::stateCodeChosen);
    // The listed customers may no longer fit the filters, so Set waits for the next Refresh.
    for (QComboBox* f : {Combo1, Combo5})
        connect(f, &QComboBox::activated, this, [this] { Command3->setEnabled(false); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { refresh(); }); });
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { set(); }); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::itemChanged, this, &customerSet::cellEdited);
}

// Stores one edited cell straight away. The text shown before the edit is passed along with the
// typed one, so that a value changed elsewhere in the meantime is noticed instead of overwritten.
void customerSet::cellEdited(QTableWidgetItem* item)
{
    // Indexed by grid column. Column 0 is the customer number and has no field to store, hence the
    // null entry.
    static const char* const fields[] = {nullptr, "C_Name", "C_Address", "C_City", "C_State"};
    const int row = item->row();
    const int column = item->column();
    // This test must come before the lookup in fields: it keeps out the null entry and the tax
    // code columns 5 to 7, which lie past the end of the array.
    if (m_filling || column < 1 || column > 4 || row >= static_cast<int>(m_preview.size())) return;
    // The name and address columns write straight into the customer, checked as the screen's boxes are.
    const QString field = QString::fromLatin1(fields[column]);
    const QString typed = item->text();
    const auto store = [&] {
        saveShownCustomerField(m_session.mainDb(), m_preview[row], field, m_previewCells[row][column], typed);
    };
    // A value changed elsewhere gets its own message, naming the column by its heading. It repeats
    // what the user typed because the cell is about to be overwritten; other errors go to the
    // usual error box.
    const bool stored = trapErrors(m_session.interaction(), store, [&](const Error& e) {
        const auto* changed = dynamic_cast<const db::ChangedElsewhere*>(&e);
        if (!changed) return showErrorBox(m_session.interaction(), e);
        const auto* header = DBGrid1->horizontalHeaderItem(column);
        const QString caption = header ? header->text() : field;
        m_session.interaction().message(
            changed->told(QStringLiteral("this customer"), [&](const QString&) { return caption; }) +
                QStringLiteral("\r\nYou typed \"%1\".").arg(typed),
            db::ChangedElsewhere::title(), Buttons::Ok, Icon::None);
    });
    // The setText below would otherwise raise itemChanged and start another store.
    const QSignalBlocker quiet(DBGrid1);
    if (!stored) {
        // After a refused edit the cell shows what the database holds now, or nothing when the
        // customer can no longer be found.
        const auto now = loadCustomer(m_session.mainDb(), m_preview[row]);
        item->setText(now ? fieldText(*now, field) : QString());
    }
    // The text now in the cell is what the next edit is checked against. After "Elm" is stored as
    // "Oak", a further edit expects to find "Oak".
    m_previewCells[row][column] = item->text();
}

// Loads the county and city codes of the chosen state and opens both lists for use. The first
// entry, or no entry, goes back to the locked lists of resetCombo.
void customerSet::stateCodeChosen(int index)
{
    if (index <= 0) {
        resetCombo();
        return;
    }
    trapErrors(m_session.interaction(), [&] {
        const long state = m_states[index].code;
        m_counties =
            localTaxList(m_session.mainDb(), LocalTax::County, state, QStringLiteral("No County Code"));
        m_cities = localTaxList(m_session.mainDb(), LocalTax::City, state, QStringLiteral("No City Code"));
        // Each list is filled in the order of its code vector, because set() later uses the list's
        // index to find the code.
        for (auto [list, codes] : {std::pair{Combo3, &m_counties}, std::pair{Combo4, &m_cities}}) {
            list->clear();
            for (const CodeEntry& e : *codes)
                list->addItem(e.text);
            list->setCurrentIndex(0);
            list->setEnabled(true);
        }
    });
}

// Loads the lists for state 0 and disables them, so that a county or city code can be picked only
// after a state.
void customerSet::resetCombo()
{
    m_counties = localTaxList(m_session.mainDb(), LocalTax::County, 0, QStringLiteral("No County Code"));
    m_cities = localTaxList(m_session.mainDb(), LocalTax::City, 0, QStringLiteral("No City Code"));
    for (auto [list, codes] : {std::pair{Combo3, &m_counties}, std::pair{Combo4, &m_cities}}) {
        list->clear();
        for (const CodeEntry& e : *codes)
            list->addItem(e.text);
        list->setCurrentIndex(0);
        list->setEnabled(false);
    }
}

// Gives nullopt for the first entry and also for an empty list, whose current index is -1.
std::optional<QString> customerSet::filter(QComboBox* list) const
{
    if (list->currentIndex() <= 0) return std::nullopt;
    return list->currentText();
}

// The customers are read before the grid is cleared, so a failed read leaves the former preview
// whole. Grid, m_preview and m_previewCells are then rebuilt together, which keeps row 3 of the
// grid at index 3 of both vectors.
void customerSet::runPreview()
{
    const auto rows = customersByAddress(m_session.mainDb(), filter(Combo1), filter(Combo5));
    // Filling the cells must not count as editing; cellEdited would write each of them back to the
    // customer.
    m_filling = true;
    const QSignalBlocker quiet(DBGrid1);
    DBGrid1->setRowCount(0);
    m_preview.clear();
    m_previewCells.clear();
    for (const TaxCodeRow& r : rows) {
        const int at = DBGrid1->rowCount();
        DBGrid1->insertRow(at);
        const QStringList cells{QString::number(r.number),
                                r.name,
                                r.address,
                                r.city,
                                r.state,
                                QString::number(r.stateCode),
                                QString::number(r.countyCode),
                                QString::number(r.cityCode)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The number and the three codes are shown, not edited here.
            if (c == 0 || c >= 5) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(at, c, item);
        }
        m_preview.push_back(r.number);
        m_previewCells.push_back(cells);
    }
    m_filling = false;
}

void customerSet::refresh()
{
    // At least one filter is required, since Set writes to every customer listed.
    if (!filter(Combo1) && !filter(Combo5)) {
        m_session.interaction().message(
            QStringLiteral("Please make at least one customer selection (state or city)"),
            QStringLiteral("Customer Selection"));
        return;
    }
    runPreview();
    if (m_preview.empty()) {
        // Set may still be enabled from an earlier preview that did find customers.
        Command3->setEnabled(false);
        m_session.interaction().message(QStringLiteral("No customers were found matching this criteria"),
                                        QStringLiteral("Customer Selection"));
        return;
    }
    Command3->setEnabled(true);
}

void customerSet::set()
{
    Interaction& ui = m_session.interaction();
    // Only the state is compulsory; the county and city lists may stay on their "No ... Code"
    // entries.
    if (Combo2->currentIndex() <= 0) {
        ui.message(QStringLiteral("Please select a state"), QStringLiteral("Tax Code Selection"));
        return;
    }
    if (ui.message(QStringLiteral("OK to modify customer data ?"), QStringLiteral("Modify Tax Codes"),
                   Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    // An index outside the list gives code 0: with three entries, index 2 gives the third code,
    // while 3 or -1 gives 0.
    auto code = [](const CodeList& codes, int index) {
        return index >= 0 && index < static_cast<int>(codes.size()) ? codes[index].code : 0L;
    };
    // The numbers in m_preview decide who is changed, not a new search, so the codes go to the
    // customers the user was shown.
    setCustomerTaxCodes(m_session.mainDb(), m_preview, m_states[Combo2->currentIndex()].code,
                        code(m_counties, Combo3->currentIndex()), code(m_cities, Combo4->currentIndex()));
    ui.message(QStringLiteral("Process complete."), QStringLiteral("Modify Tax Codes"));
    // Reads the customers again so that the grid shows the new codes. Another run then needs a new
    // Refresh.
    runPreview();
    Command3->setEnabled(false);
}

} // namespace kx::customers
