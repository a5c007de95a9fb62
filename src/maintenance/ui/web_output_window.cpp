/*
 * Fills a dialog with the sales categories and the output choices, and turns them into one web
 * update request when the create button is pressed. The constructor builds the widgets, reads the
 * categories from the main database and connects the buttons. run() copies the widgets' state into
 * the request and calls runWebUpdate, which asks for confirmation, writes the files and reports
 * through a callback that sets the two labels. The result of the last confirmed run stays in
 * m_last, where lastRun() gives it out.
 */
#include "maintenance/ui/web_output_window.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::maintenance
{

frmSpecialOutput::frmSpecialOutput(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialOutput"));
    setWindowTitle(QStringLiteral("Create Special Output Files"));

    List1 = named(new QListWidget(this), QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Frame1 = named(new QGroupBox(QStringLiteral("Within Selected Sales Category Include: "), this),
                   QStringLiteral("Frame1"));
    Option1 = named(new QRadioButton(QStringLiteral("All items"), Frame1), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("Selected 'Web Items' only"), Frame1),
                    QStringLiteral("Option2"));
    Option1->setChecked(true);
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(Option1);
    options->addWidget(Option2);
    Check1 = named(new QCheckBox(QStringLiteral("Create Customer File"), this), QStringLiteral("Check1"));
    Check1->setChecked(true);
    Label1 = named(new QLabel(this), QStringLiteral("Label1"));
    Label2 = named(new QLabel(this), QStringLiteral("Label2"));
    Command1 = named(new QPushButton(QStringLiteral("Create File(s)"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), QStringLiteral("Command2"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    layout->addWidget(Frame1);
    layout->addWidget(Check1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    trapErrors(session.interaction(), [this] {
        for (const WebCategory& c : webCategories(m_session.mainDb())) {
            auto* entry = new QListWidgetItem(c.text, List1);
            // run() reads the category back from this number, so the entry's text can change its
            // form without touching the request.
            entry->setData(Qt::UserRole, c.number);
            // The twelve sales categories are chosen when the window opens.
            entry->setSelected(c.number >= 1 && c.number <= 12);
        }
    });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSpecialOutput::run()
{
    WebUpdateRequest request;
    for (const QListWidgetItem* entry : List1->selectedItems())
        request.categories.insert(entry->data(Qt::UserRole).toInt());
    // All entries count here, chosen or not: writeWebUpdateFiles takes this as the highest
    // category number an item may carry.
    request.listEntries = List1->count();
    request.webItemsOnly = Option2->isChecked();
    request.customers = Check1->isChecked();
    const Settings& s = m_session.settings;
    // Without a web update path in the settings the files go to the data folder.
    request.folder = s.webUpdatePath.isEmpty() ? s.dataFolder : s.webUpdatePath;
    // Left unstarted, so isValid() is false and the first report is drawn at once.
    QElapsedTimer drawn;
    const auto result = runWebUpdate(m_session.interaction(), m_session.mainDb(), request,
                                     [&](const QString& status, const QString& count) {
                                         // Compared before setText below, which would make the two
                                         // texts equal and hide a change of status.
                                         const bool newStatus = status != Label1->text();
                                         Label1->setText(status);
                                         Label2->setText(count);
                                         // The count runs faster than anyone reads it: drawn a few times a
                                         // second.
                                         if (newStatus || !drawn.isValid() || drawn.elapsed() > 100) {
                                             // The files are built inside this one call, so a
                                             // label that is only set would wait for the event
                                             // loop; repaint() draws it now.
                                             Label1->repaint();
                                             Label2->repaint();
                                             drawn.restart();
                                         }
                                     });
    // A declined confirmation gives no result, and the one of the earlier run is kept.
    if (result) m_last = result;
}

} // namespace kx::maintenance
