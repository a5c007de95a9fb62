#include "admin/ui/frmOptions.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"

#include "admin/flag_files.h"
#include "admin/installation_secrets.h"
#include "admin/password_checks.h"
#include "admin/ui/InstallationCodes.h"
#include "admin/ui/frmCounters.h"
#include "admin/ui/frmOptionGet.h"
#include "admin/ui/passwordPrompt.h"
#include "admin/user_table.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "common/session_report.h"
#include "reportengine/report.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::admin
{

namespace
{

enum Column { ColId, ColDescription, ColValue, ColProtect };
} // namespace

struct frmOptions::Binding {
    enum class Kind { Text, Whole, Decimal, Flag, Pick };
    QWidget* widget;
    QString field;
    Kind kind;
};

frmOptions::frmOptions(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmOptions"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    setWindowTitle(QStringLiteral("Options"));
    build();
    load();
    applyLock();
    activated();
}

frmOptions::~frmOptions() = default;

void frmOptions::trapped(const std::function<void()>& body)
{
    trapErrors(m_session.interaction(), body);
}

void frmOptions::build()
{
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    QMenu* security = menuBar->addMenu(QStringLiteral("Security"));
    mnuCheckLocked =
        named(security->addAction(QStringLiteral("Checkbox / Menu Selections Locked")), "mnuCheckLocked");
    mnuCheckLocked->setCheckable(true);
    mnuCheckLocked->setChecked(true);
    mnuInstallationCodes =
        named(security->addAction(QStringLiteral("Installation Codes...")), "mnuInstallationCodes");
    mnuInstallationCodes->setEnabled(installationCodesGuard(m_session.settings) != CodeChangeGuard::Closed);
    QMenu* reports = menuBar->addMenu(QStringLiteral("Reports"));
    mnuOptionsList = named(reports->addAction(QStringLiteral("Options List")), "mnuOptionsList");
    QMenu* setup = menuBar->addMenu(QStringLiteral("Setup"));
    mnuCounters = named(setup->addAction(QStringLiteral("Reset / Increment Counters ")), "mnuCounters");
    mnuCost = named(setup->addAction(QStringLiteral("Change Cost Calculation For Profit")), "mnuCost");
    mnuExtra = named(setup->addAction(QStringLiteral("Extra Settings")), "mnuExtra");
    outer->setMenuBar(menuBar);

    auto* body = new QHBoxLayout;
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    int row = 0;
    auto box = [&](QLineEdit*& e, const char* name, int width, QWidget* parent) {
        e = named(new QLineEdit(parent), name);
        e->setMaxLength(width);
        return e;
    };
    auto line = [&](const QString& caption, QWidget* w, QWidget* beside = nullptr) {
        grid->addWidget(new QLabel(caption, fields), row, 0);
        grid->addWidget(w, row, 1);
        if (beside) grid->addWidget(beside, row, 2);
        ++row;
    };
    line(QStringLiteral("Invoice Name:"), box(Text6, "Text6", 20, fields));
    line(QStringLiteral("Invoice Copies:"), box(Text7, "Text7", 5, fields));
    line(QStringLiteral("Pricing Option:"), box(Text3, "Text3", 3, fields));
    line(QStringLiteral("Picklist Name:"), box(Text11, "Text11", 20, fields));
    line(QStringLiteral("Default Diskette Drive:"), box(Text5, "Text5", 1, fields));
    line(QStringLiteral("Default Customer Pricing Account:"), box(Text8, "Text8", 10, fields));
    Combo1 = named(new QComboBox(fields), "Combo1");
    for (int i = 0; i <= 15; ++i)
        Combo1->addItem(QString::number(i));
    line(QStringLiteral("Statement Type:"), Combo1,
         new QLabel(QStringLiteral("10 = Direct to printer"), fields));
    Combo2 = named(new QComboBox(fields), "Combo2");
    line(QStringLiteral("Buyers Guide Type:"), Combo2);
    auto* poBox = new QWidget(fields);
    auto* po = new QHBoxLayout(poBox);
    po->setContentsMargins(0, 0, 0, 0);
    po->addWidget(box(Text14, "Text14", 2, poBox));
    Label22 = named(new QLabel(QStringLiteral("CUSTOM"), poBox), "Label22");
    Label22->hide();
    po->addWidget(Label22);
    line(QStringLiteral("P.O. Type:"), poBox);
    line(QStringLiteral("Number of Additional Invoice Types:"), box(Text12, "Text12", 1, fields));
    line(QStringLiteral("Special:"), box(Text13, "Text13", 40, fields));
    Check4 = named(new QCheckBox(QStringLiteral("AR: Disable Auto-Apply"), fields), "Check4");
    Check5 = named(new QCheckBox(QStringLiteral("AR: Hidden Screen ON"), fields), "Check5");
    Check8 = named(new QCheckBox(QStringLiteral("Default Remote Print Only"), fields), "Check8");
    Check9 = named(new QCheckBox(QStringLiteral("Default Remote Price Override"), fields), "Check9");
    Check9->hide();
    for (QCheckBox* c : {Check4, Check5, Check8})
        grid->addWidget(c, row++, 0, 1, 3);

    auto* wand = named(new QGroupBox(QStringLiteral("Wand Input Settings"), fields), "Frame3");
    auto* wl = new QGridLayout(wand);
    wl->addWidget(new QLabel(QStringLiteral("Wand Order Entry:"), wand), 0, 0);
    wl->addWidget(box(Text9, "Text9", 8, wand), 0, 1);
    wl->addWidget(new QLabel(QStringLiteral("Wand Inventory:"), wand), 1, 0);
    wl->addWidget(box(Text10, "Text10", 8, wand), 1, 1);
    grid->addWidget(wand, row++, 0, 1, 3);

    auto* numbers = named(new QGroupBox(QStringLiteral("New Number Start At:"), fields), "Frame4");
    auto* nl = new QGridLayout(numbers);
    nl->addWidget(new QLabel(QStringLiteral("Customer:"), numbers), 0, 0);
    nl->addWidget(box(Text1, "Text1", 6, numbers), 0, 1);
    nl->addWidget(new QLabel(QStringLiteral("Inventory:"), numbers), 1, 0);
    nl->addWidget(box(Text2, "Text2", 6, numbers), 1, 1);
    nl->addWidget(new QLabel(QStringLiteral("Vendor:"), numbers), 2, 0);
    nl->addWidget(box(Text4, "Text4", 6, numbers), 2, 1);
    grid->addWidget(numbers, row++, 0, 1, 3);
    line(QStringLiteral("Backup Server Path:"), box(Text15, "Text15", 50, fields));
    for (QLineEdit* e : {Text6, Text11, Text13, Text15})
        e->setMinimumWidth(220);
    body->addWidget(fields);

    auto* right = new QVBoxLayout;
    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* f2 = new QGridLayout(Frame2);
    PageBreak = named(new QCheckBox(QStringLiteral("Enable Batch Invoicing"), Frame2), "PageBreak");
    Check1 = named(new QCheckBox(QStringLiteral("Bundle Prompt"), Frame2), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Cascade Pricing"), Frame2), "Check2");
    Check3 = named(new QCheckBox(QStringLiteral("Allow Cash Invoices"), Frame2), "Check3");
    Check6 = named(new QCheckBox(QStringLiteral("Dot Matrix if Available"), Frame2), "Check6");
    Check7 = named(new QCheckBox(QStringLiteral("Full UPC Scan"), Frame2), "Check7");
    Check10 = named(new QCheckBox(QStringLiteral("Profit: Use Net Cost"), Frame2), "Check10");
    Check11 = named(new QCheckBox(QStringLiteral("Use Sign-On Security"), Frame2), "Check11");
    int r2 = 0;
    for (QCheckBox* c : {PageBreak, Check1, Check2, Check3, Check6, Check7, Check10, Check11})
        f2->addWidget(c, r2++, 0, 1, 2);
    // The cost-basis frame sits over the net-cost box until the Setup menu uncovers it.
    Frame6 = named(new QGroupBox(Frame2), "Frame6");
    Frame6->setAutoFillBackground(true);
    auto* f6 = new QHBoxLayout(Frame6);
    f6->setContentsMargins(2, 0, 2, 0);
    Label21 = named(new QLabel(Frame6), "Label21");
    Label23 = named(new QLabel(QStringLiteral("Profit: Use AVG COST"), Frame6), "Label23");
    Label23->hide();
    f6->addWidget(Label21);
    f6->addWidget(Label23);
    f2->addWidget(Frame6, 6, 0, 1, 2);
    Frame6->raise();
    f2->addWidget(new QLabel(QStringLiteral("Interest Rate:"), Frame2), r2, 0);
    f2->addWidget(box(Text18, "Text18", 8, Frame2), r2, 1);
    right->addWidget(Frame2);

    Frame5 = named(new QGroupBox(QStringLiteral("Other Options"), this), "Frame5");
    auto* f5 = new QVBoxLayout(Frame5);
    auto* views = new QHBoxLayout;
    Option1 = named(new QRadioButton(QStringLiteral("Host Options"), Frame5), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Remote Options"), Frame5), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Remote FTP Options"), Frame5), "Option3");
    Option1->setChecked(true);
    for (QRadioButton* o : {Option1, Option2, Option3})
        views->addWidget(o);
    f5->addLayout(views);
    DBGrid1 = named(new QTableWidget(0, 4, Frame5), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("ID "), QStringLiteral("Description"),
                                        QStringLiteral("Value"), QStringLiteral("Protect")});
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    f5->addWidget(DBGrid1, 1);
    auto* add = new QHBoxLayout;
    // "Add Option" takes the number and the description; the value is typed into the new row's
    // "Value" cell.
    add->addWidget(new QLabel(QStringLiteral("ID"), Frame5));
    Text16 = named(new QLineEdit(Frame5), "Text16");
    Text16->setMaximumWidth(70);
    Text17 = named(new QLineEdit(Frame5), "Text17");
    Text17->setMaxLength(30);
    Command4 = named(new QPushButton(QStringLiteral("Add Option"), Frame5), "Command4");
    add->addWidget(Text16);
    add->addWidget(new QLabel(QStringLiteral("Description"), Frame5));
    add->addWidget(Text17, 1);
    add->addWidget(Command4);
    Command2 = named(new QPushButton(QStringLiteral("Select"), Frame5), "Command2");
    add->addWidget(Command2);
    f5->addLayout(add);
    Command5 = named(new QPushButton(Frame5), "Command5");
    Command5->hide();
    f5->addWidget(Command5);
    Frame5->setMinimumWidth(520);
    right->addWidget(Frame5, 1);
    // The window opens with the room "Set Other Options" uncovers, so showing them never pushes the
    // window off the screen.
    QSizePolicy keepRoom = Frame5->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Frame5->setSizePolicy(keepRoom);
    Frame5->hide();
    // The flag-file list says what it is: it shares the space of the other views.
    lblExtra = named(new QLabel(QStringLiteral("Extra Settings"), this), "lblExtra");
    lblExtra->hide();
    right->addWidget(lblExtra);
    File1 = named(new QListWidget(this), "File1");
    File1->setMinimumHeight(160);
    File1->hide();
    right->addWidget(File1);
    right->addStretch();
    body->addLayout(right, 1);
    outer->addLayout(body);

    auto* bottom = new QHBoxLayout;
    Command3 = named(new QPushButton(QStringLiteral("Set Other Options"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    // Enter is "&OK" wherever the focus is; a focused button is pressed with the space bar.
    Command1->setDefault(true);
    for (QPushButton* b : {Command2, Command3, Command4, Command5})
        b->setAutoDefault(false);
    bottom->addWidget(Command3);
    bottom->addStretch();
    bottom->addWidget(Command1);
    outer->addLayout(bottom);

    // Number fields take only digits; the pricing account box is cleaned when it loses the focus instead.
    for (QLineEdit* e : {Text7, Text12, Text1, Text2, Text4})
        e->setValidator(new QIntValidator(0, 999999, e));
    Text8->installEventFilter(this);

    m_bindings = {
        {Text6, QStringLiteral("Invoice_FileName"), Binding::Kind::Text},
        {Text7, QStringLiteral("Invoice_Copies"), Binding::Kind::Whole},
        {Text3, QStringLiteral("Pricing_Option"), Binding::Kind::Text},
        {Text11, QStringLiteral("Picklist_FileName"), Binding::Kind::Text},
        {Text5, QStringLiteral("DisketteDrive"), Binding::Kind::Text},
        {Text8, QStringLiteral("CustomerPricing"), Binding::Kind::Whole},
        {Combo1, QStringLiteral("number01"), Binding::Kind::Pick},
        {Combo2, QStringLiteral("Number03"), Binding::Kind::Pick},
        {Text14, QStringLiteral("Text02"), Binding::Kind::Text},
        {Text12, QStringLiteral("Number02"), Binding::Kind::Whole},
        {Text13, QStringLiteral("Text06"), Binding::Kind::Text},
        {Check4, QStringLiteral("Flag02"), Binding::Kind::Flag},
        {Check5, QStringLiteral("Flag03"), Binding::Kind::Flag},
        {Check8, QStringLiteral("remote_printonly"), Binding::Kind::Flag},
        {Check9, QStringLiteral("remote_override"), Binding::Kind::Flag},
        {Text9, QStringLiteral("WandOrderEntry"), Binding::Kind::Text},
        {Text10, QStringLiteral("WandInventory"), Binding::Kind::Text},
        {PageBreak, QStringLiteral("Batch_Invoicing"), Binding::Kind::Flag},
        {Check1, QStringLiteral("Bundle_Flag"), Binding::Kind::Flag},
        {Check2, QStringLiteral("Cascade_Pricing"), Binding::Kind::Flag},
        {Check3, QStringLiteral("Flag01"), Binding::Kind::Flag},
        {Check6, QStringLiteral("Flag04"), Binding::Kind::Flag},
        {Check7, QStringLiteral("Flag05"), Binding::Kind::Flag},
        {Check10, QStringLiteral("use_netcost"), Binding::Kind::Flag},
        {Check11, QStringLiteral("security_on"), Binding::Kind::Flag},
        {Text18, QStringLiteral("interest_rate"), Binding::Kind::Decimal},
        {Text1, QStringLiteral("CustAdd_RangeBegin"), Binding::Kind::Whole},
        {Text2, QStringLiteral("CustAdd_RangeEnd"), Binding::Kind::Whole},
        {Text4, QStringLiteral("VendAdd_RangeBegin"), Binding::Kind::Whole},
        {Text15, QStringLiteral("alt_server_path"), Binding::Kind::Text},
    };

    // Every handler that can reach the database or the data folder runs through the error box.
    auto handle = [this](auto body) { return [this, body] { trapped(body); }; };
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command3, &QPushButton::clicked, this, handle([this] {
                refreshOptions();
                // The lookup lists the program's own option definitions, with or without a
                // definitions database in the data folder.
                Command2->setEnabled(true);
                Frame5->show();
            }));
    connect(Command2, &QPushButton::clicked, this, handle([this] { selectDefinitions(); }));
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, this, handle([this] { refreshOptions(); }));
    connect(Command4, &QPushButton::clicked, this, handle([this] {
                addOptionRow(m_session.mainDb(), Text16->text(), Text17->text());
                refreshOptions();
            }));
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { cellChanged(item); });
    connect(mnuCheckLocked, &QAction::triggered, this, [this] { applyLock(); });
    connect(mnuCost, &QAction::triggered, Frame6, &QWidget::hide);
    connect(Check10, &QCheckBox::toggled, this, [this] { activated(); });
    connect(mnuCounters, &QAction::triggered, this, handle([this] {
                frmCounters counters(m_session, this);
                m_session.interaction().exec(counters);
            }));
    connect(mnuOptionsList, &QAction::triggered, this, [this] { printOptionsList(); });
    connect(mnuExtra, &QAction::triggered, this, handle([this] {
                refreshFlagFiles();
                lblExtra->show();
                File1->show();
            }));
    connect(File1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { trapped([&] { switchFlagFile(item); }); });
    connect(Command5, &QPushButton::clicked, this, handle([this] { restoreDefaults(); }));
    connect(mnuInstallationCodes, &QAction::triggered, this, handle([this] { changeInstallationCode(); }));
}

void frmOptions::load()
{
    for (int i = 0; i <= 20; ++i)
        Combo2->addItem(QString::number(i));
    trapped([&] {
        const db::Row row = loadCompanySettings(m_session.mainDb());
        for (const Binding& b : m_bindings) {
            const QVariant v = row.contains(b.field) ? row.value(b.field) : QVariant();
            switch (b.kind) {
            case Binding::Kind::Flag:
                static_cast<QCheckBox*>(b.widget)->setChecked(v.toInt() != 0);
                break;
            case Binding::Kind::Pick:
                static_cast<QComboBox*>(b.widget)->setCurrentText(v.isNull() ? QString()
                                                                             : QString::number(v.toInt()));
                break;
            case Binding::Kind::Whole:
                static_cast<QLineEdit*>(b.widget)->setText(v.isNull() ? QString()
                                                                      : QString::number(v.toLongLong()));
                break;
            case Binding::Kind::Decimal:
                static_cast<QLineEdit*>(b.widget)->setText(v.isNull() ? QString()
                                                                      : QString::number(v.toDouble()));
                break;
            case Binding::Kind::Text:
                static_cast<QLineEdit*>(b.widget)->setText(v.toString());
                break;
            }
        }
        m_loaded = true;
    });
    // Nothing was read: the fields must not pass for the company's settings, and closing stores nothing.
    if (!m_loaded)
        for (const Binding& b : m_bindings)
            b.widget->setEnabled(false);
}

void frmOptions::store()
{
    if (m_stored || !m_loaded) return;
    m_stored = true;
    trapped([&] {
        const db::Row current = loadCompanySettings(m_session.mainDb());
        db::Row values;
        for (const Binding& b : m_bindings) {
            if (!current.contains(b.field)) continue; // an older database without the field
            QVariant v;
            switch (b.kind) {
            case Binding::Kind::Flag:
                v = static_cast<QCheckBox*>(b.widget)->isChecked() ? -1 : 0;
                break;
            case Binding::Kind::Pick:
                v = static_cast<QComboBox*>(b.widget)->currentText().toInt();
                break;
            case Binding::Kind::Whole: {
                const QString text = static_cast<QLineEdit*>(b.widget)->text().trimmed();
                if (!text.isEmpty()) v = pricingAccountText(text).toInt();
                break;
            }
            case Binding::Kind::Decimal: {
                const auto n = value::toNumber(static_cast<QLineEdit*>(b.widget)->text());
                if (n)
                    v = *n;
                else if (!static_cast<QLineEdit*>(b.widget)->text().trimmed().isEmpty())
                    v = current.value(b.field); // not a number: the stored rate stays
                break;
            }
            case Binding::Kind::Text: {
                const QString text = static_cast<QLineEdit*>(b.widget)->text();
                if (!text.isEmpty()) v = text;
                break;
            }
            }
            values.set(b.field, v);
        }
        saveCompanySettings(m_session.mainDb(), values);
    });
}

void frmOptions::done(int result)
{
    // The bound row is written when the window unloads, however it is closed.
    store();
    QDialog::done(result);
}

void frmOptions::activated()
{
    Label21->setText(Check10->isChecked() ? QStringLiteral("Profit: Use NET COST")
                                          : QStringLiteral("Profit: Use BASE COST"));
    Label21->setVisible(!m_session.settings.useAvgCost);
    Label23->setVisible(m_session.settings.useAvgCost);
    const bool custom = !m_session.settings.poReportName.isEmpty();
    Text14->setVisible(!custom);
    Label22->setVisible(custom);
}

void frmOptions::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activated();
    QDialog::changeEvent(event);
}

void frmOptions::applyLock()
{
    const bool locked = mnuCheckLocked->isChecked();
    Frame2->setEnabled(!locked);
    Command3->setEnabled(!locked);
    mnuCounters->setEnabled(!locked);
    mnuCost->setEnabled(!locked && !m_session.settings.useAvgCost);
}

OptionView frmOptions::view() const
{
    if (Option2->isChecked()) return OptionView::Remote;
    if (Option3->isChecked()) return OptionView::RemoteFtp;
    return OptionView::Host;
}

void frmOptions::refreshOptions()
{
    const OptionView shown = view();
    Command5->setVisible(shown != OptionView::Host);
    Command5->setText(shown == OptionView::Remote
                          ? QStringLiteral("Add / Restore All Default Remote Settings")
                          : QStringLiteral("Add FTP Options"));
    trapped([&] {
        const auto rows = loadOptionRows(m_session.mainDb(), view());
        m_loadingGrid = true;
        DBGrid1->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const OptionRow& o = rows[r];
            auto* id = new QTableWidgetItem(QString::number(o.id));
            id->setFlags(id->flags() & ~Qt::ItemIsEditable);
            auto* protect =
                new QTableWidgetItem(o.isProtected ? QStringLiteral("Yes") : QStringLiteral("No"));
            protect->setFlags(protect->flags() & ~Qt::ItemIsEditable);
            protect->setData(Qt::UserRole, o.isProtected);
            auto* description = new QTableWidgetItem(o.description);
            description->setData(Qt::UserRole, o.description);
            auto* value = new QTableWidgetItem(o.value);
            value->setData(Qt::UserRole, o.value);
            DBGrid1->setItem(r, ColId, id);
            DBGrid1->setItem(r, ColDescription, description);
            DBGrid1->setItem(r, ColValue, value);
            DBGrid1->setItem(r, ColProtect, protect);
        }
        m_loadingGrid = false;
    });
    m_loadingGrid = false;
}

OptionRow frmOptions::gridRow(int row) const
{
    return {DBGrid1->item(row, ColId)->text().toInt(),
            DBGrid1->item(row, ColDescription)->data(Qt::UserRole).toString(),
            DBGrid1->item(row, ColValue)->data(Qt::UserRole).toString(),
            DBGrid1->item(row, ColProtect)->data(Qt::UserRole).toBool()};
}

void frmOptions::cellChanged(QTableWidgetItem* item)
{
    if (m_loadingGrid) return;
    const int column = item->column();
    if (column != ColDescription && column != ColValue) return;
    const OptionRow row = gridRow(item->row());
    const QString previous = item->data(Qt::UserRole).toString();
    if (item->text() == previous) return;
    const auto refusal = column == ColDescription
                             ? descriptionEditRefusal(row)
                             : valueEditRefusal(row, m_session.settings.supportOverrides);
    m_loadingGrid = true;
    if (refusal) {
        m_session.interaction().message(*refusal, QStringLiteral("Edit Option"), Buttons::Ok);
        item->setText(previous);
        m_loadingGrid = false;
        return;
    }
    trapped([&] {
        if (column == ColDescription) {
            saveOptionDescription(m_session.mainDb(), row.id, item->text());
            item->setText(item->text().left(30));
        } else {
            saveOptionValue(m_session.mainDb(), row.id, item->text());
        }
        item->setData(Qt::UserRole, item->text());
    });
    if (item->data(Qt::UserRole).toString() != item->text()) item->setText(previous); // the store failed
    m_loadingGrid = false;
}

void frmOptions::deleteCurrentRow()
{
    const int r = DBGrid1->currentRow();
    if (r < 0) return;
    const OptionRow row = gridRow(r);
    switch (deleteCheck(row, m_session.settings.supportOverrides)) {
    case DeleteCheck::Refuse:
        m_session.interaction().message(deleteRefusalText(), QStringLiteral("Delete Option"), Buttons::Ok);
        return;
    case DeleteCheck::Ask:
        if (m_session.interaction().message(deleteQuestionText(), QStringLiteral("Delete Option"),
                                            Buttons::YesNo) != Answer::Yes)
            return;
        break;
    case DeleteCheck::Delete:
        break;
    }
    trapped([&] {
        deleteOptionRow(m_session.mainDb(), row.id);
        DBGrid1->removeRow(r);
    });
}

void frmOptions::selectDefinitions()
{
    // A fresh prompt each time, so no earlier entry is carried over.
    passwordPrompt prompt(this);
    m_session.interaction().exec(prompt);
    if (supportPasswordAccepted(m_session.settings, prompt.supportPasswordEntered)) {
        frmOptionGet lookup(m_session, this);
        m_session.interaction().exec(lookup);
    }
    refreshOptions(); // rows the lookup added
}

void frmOptions::refreshFlagFiles()
{
    File1->clear();
    File1->addItems(listFlagFiles(m_session.settings.dataFolder));
}

void frmOptions::switchFlagFile(QListWidgetItem* item)
{
    if (!item) return;
    const QString name = item->text();
    trapped([&] {
        const FlagSwitch done = admin::switchFlagFile(m_session.settings.dataFolder, name);
        m_session.interaction().message(flagSwitchText(done), flagSwitchTitle(done), Buttons::Ok);
    });
    refreshFlagFiles();
}

void frmOptions::restoreDefaults()
{
    const OptionView shown = view();
    if (shown == OptionView::Host) return;
    if (m_session.interaction().message(restoreRemoteQuestion(shown),
                                        QStringLiteral("Restore Remote Default Settings"),
                                        Buttons::YesNo) != Answer::Yes)
        return;
    trapped([&] { restoreRemoteOptions(m_session.mainDb(), shown); });
    refreshOptions();
}

void frmOptions::changeInstallationCode()
{
    const CodeChangeGuard guard = installationCodesGuard(m_session.settings);
    if (guard == CodeChangeGuard::Closed) return;
    if (guard == CodeChangeGuard::SupportPassword) {
        passwordPrompt prompt(this);
        if (m_session.interaction().exec(prompt) != QDialog::Accepted) return;
        if (!supportPasswordAccepted(m_session.settings, prompt.supportPasswordEntered)) {
            m_session.interaction().message(QStringLiteral("Invalid Password"), prompt.windowTitle(),
                                            Buttons::Ok);
            return;
        }
    }
    InstallationCodes dialog(m_session.interaction(), this);
    if (m_session.interaction().exec(dialog) != QDialog::Accepted || !dialog.change()) return;
    const InstallationCodes::Change& change = *dialog.change();
    trapped([&] {
        setInstallationSecret(m_session.settings, m_session.mainDb(), change.which, change.code);
        m_session.interaction().message(
            QStringLiteral("The %1 is changed for every workstation.").arg(secretCaption(change.which)),
            dialog.windowTitle(), Buttons::Ok);
    });
}

void frmOptions::printOptionsList()
{
    trapErrors(
        m_session.interaction(),
        [this] {
            report::ReportControl report = common::reportControl(m_session);
            report.setReportFileName(m_session.settings.dataFolder + QStringLiteral("Options_List.rpt"));
            report.run();
        },
        [this](const Error& e) {
            report::showPrintError(m_session.interaction(), e.number(), {},
                                   QStringLiteral("An error occurred during printing"));
        });
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text8 && event->type() == QEvent::FocusOut)
        Text8->setText(pricingAccountText(Text8->text()));
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        trapped([this] { deleteCurrentRow(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::admin
