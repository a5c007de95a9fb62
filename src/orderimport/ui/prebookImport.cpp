/*
 * Collects the choices for a pre-book import and hands them to importPrebookFile as one request.
 * The file type picked in Combo1 decides which files are listed and how the chosen one is read, so
 * listFiles and createPrebooks map its index in the same way. The import's status text comes back
 * into Label1.
 */
#include "orderimport/ui/prebookImport.h"
#include "platform/files.h"

#include "common/ui/dialog_support.h"
#include "orderimport/prebook_import.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::orderimport
{

// Sets both check boxes and today's date as starting values, then lists the files for the starting
// type.
prebookImport::prebookImport(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("prebookImport"));
    setWindowTitle(QStringLiteral("Prebook Import Utility"));
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems(prebookFileTypes());
    File1 = named(new QListWidget(this), "File1");
    Check1 = named(new QCheckBox(QStringLiteral("ALT Customer Number"), this), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Use Deliver Date From File ... OR ..."), this), "Check2");
    Check1->setChecked(true);
    Check2->setChecked(true);
    Text1 = named(new QLineEdit(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")), this), "Text1");
    // Ten characters is exactly the length of a date such as 03/05/2024.
    Text1->setMaxLength(10);
    Text2 = named(new QLineEdit(this), "Text2");
    Text2->setMaxLength(28);
    Label1 = named(new QLabel(QStringLiteral("Status:"), this), "Label1");
    Command1 = named(new QPushButton(QStringLiteral("Create Prebooks"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");

    auto* form = new QFormLayout;
    form->addRow(Check2, Text1);
    form->addRow(QStringLiteral("Message:"), Text2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Combo1);
    layout->addWidget(File1, 1);
    layout->addWidget(Check1);
    layout->addLayout(form);
    layout->addWidget(Label1);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    resize(460, 420);

    // activated fires on a user's choice, not on setCurrentIndex, which is why the constructor
    // calls listFiles itself after choosing index 1, the Csv type.
    connect(Combo1, &QComboBox::activated, this, &prebookImport::listFiles);
    connect(Command1, &QPushButton::clicked, this, &prebookImport::createPrebooks);
    connect(Command2, &QPushButton::clicked, this, &prebookImport::reject);
    Combo1->setCurrentIndex(1);
    listFiles();
}

// Replaces the list with the files of the chosen type: index 0 is Tab, any other index Csv. The
// earlier file choice is lost with the old items.
void prebookImport::listFiles()
{
    File1->clear();
    File1->addItems(prebookImportFiles(m_session.settings.prebookPath, Combo1->currentIndex() == 0
                                                                           ? PrebookFileType::Tab
                                                                           : PrebookFileType::Csv,
                                       m_session.settings.dataFolder));
}

// Copies the widgets into the request unchecked; judging the values is left to the import.
void prebookImport::createPrebooks()
{
    trapErrors(m_session.interaction(), [this] {
        PrebookImportRequest r;
        r.folder = m_session.settings.prebookPath;
        // An item can be current without being selected, so both are tested. With no selected file
        // the name goes out empty.
        r.fileName = File1->currentItem() && File1->currentItem()->isSelected() ? File1->currentItem()->text()
                                                                                : QString();
        r.type = Combo1->currentIndex() == 0 ? PrebookFileType::Tab : PrebookFileType::Csv;
        r.altCustomer = Check1->isChecked();
        // The date box is passed on in either case, along with the choice of whether the file's
        // own date is used.
        r.dateInFile = Check2->isChecked();
        r.shipDateBox = Text1->text();
        r.message = Text2->text();
        r.user = m_session.settings.signedOnUserName;
        const PrebookImportResult done =
            importPrebookFile(m_session.mainDb(), m_session.interaction(), r, m_session.settings.dataFolder);
        // A run that did not take place, or one without a status, leaves the previous text
        // standing.
        if (done.ran && !done.status.isEmpty()) Label1->setText(done.status);
    });
}

} // namespace kx::orderimport
