#include "items/ui/importData.h"

#include "items/upc_csv_update.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/ui/label_progress.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

importData::importData(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("importData"));
    setWindowTitle(QStringLiteral("Import / Update Data Fields From External CSV File(s)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Files:"), this));
    File1 = named(new QListWidget(this), "File1");
    layout->addWidget(File1);
    layout->addWidget(new QLabel(QStringLiteral("File Format:"), this));
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems({QStringLiteral("Select a File Format"), QStringLiteral("UPC File")});
    layout->addWidget(Combo1);
    Label3 =
        named(new QLabel(QStringLiteral("Note: 1st line of the file needs to contain field names."), this),
              "Label3");
    Label4 = named(new QLabel(this), "Label4");
    Command1 = named(new QPushButton(QStringLiteral("Process"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2)})
        layout->addWidget(w);
    connect(Command1, &QPushButton::clicked, this, &importData::process);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);

    File1->addItems(files::regularFiles(session.settings.dataFolder, {QStringLiteral("*.csv")},
                                        session.settings.dataFolder));
    if (File1->count() > 0) File1->setCurrentRow(0);
    Command1->setEnabled(File1->count() > 0);
}

void importData::process()
{
    Interaction& ui = m_session.interaction();
    if (Combo1->currentIndex() != 1) {
        ui.message(QStringLiteral("Please select a file format"), QStringLiteral("File Format Selction"));
        return;
    }
    const QListWidgetItem* file = File1->currentItem();
    if (!file) return;
    LabelProgress shown(ui, *Label4);
    trapErrors(ui, [&] {
        processUPC(m_session.mainDb(), shown, files::withSlash(m_session.settings.dataFolder) + file->text(),
                   m_session.settings.dataFolder);
    });
}

} // namespace kx::items
