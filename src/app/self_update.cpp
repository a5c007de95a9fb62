#include "app/self_update.h"

#include "app/data_folder.h"
#include "platform/files.h"
#include "platform/process.h"

#include <QFileInfo>

namespace kx::app
{

namespace
{
const QString kTitle = QStringLiteral("Update My Workstation");

QString noteText()
{
    return QStringLiteral(
        "Note: Ctrl+V will paste the correct 'Unzip to folder' in the next 'Self-Extractor' window.");
}

bool sameFolder(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A package the user can choose, as its extension-less name, the way the prompt shows it.
QString packageExtension()
{
    return QStringLiteral(".run");
}

// A program of the data folder, started only when it is the site's own (files::SiteFile).
bool start(Session& session, const QString& name, const QStringList& arguments = {})
{
    try {
        startSiteProgram(files::OpenFolder(session.settings.dataFolder), name, arguments, {});
    } catch (const Error& e) {
        session.interaction().message(e.description(), QStringLiteral("Error"), Buttons::Ok);
        return false;
    }
    return true;
}
} // namespace

bool updateToLatestVersion(Session& session, const QString& currentFolder, const UpdatePrompt& prompt)
{
    const QString question = QStringLiteral("This will copy the latest version of the Velmora Software\r\n"
                                            "from the 'server' to your workstation.\r\n\r\n"
                                            "Make sure to 'Unzip' to the following destination: ") +
                             currentFolder + QStringLiteral("\r\n\r\nOK to proceed ?");
    if (session.interaction().message(question, kTitle, Buttons::YesNo) != Answer::Yes) return false;
    // Only the one version package exists here, so the prompt offers no C:\KESTRIX choice.
    UpdatePromptSetup setup;
    setup.option2Enabled = false;
    if (sameFolder(currentFolder, programFilesFolder())) {
        setup.selectedOption = 1;
    } else {
        setup.selectedOption = 3;
        setup.destination = currentFolder;
        setup.note = noteText();
    }
    const UpdatePromptResult answer = prompt(setup);
    if (!answer.ok) return false;
    session.settings.pcType = answer.programFilesChosen ? 0 : 1;
    return start(session, versionPackageName());
}

bool updateOtherFiles(Session& session, const QString& currentFolder, const UpdatePrompt& prompt)
{
    if (session.interaction().message(
            QStringLiteral("This will update additional workstation files.  Are you sure ?"), kTitle,
            Buttons::YesNo) != Answer::Yes)
        return false;
    UpdatePromptSetup setup;
    QString name = otherFilesPackageName();
    if (name.endsWith(packageExtension(), Qt::CaseInsensitive)) name.chop(packageExtension().size());
    setup.fileName = name;
    setup.destinationShown = false;
    setup.fileNameShown = true;
    setup.destination = currentFolder;
    const UpdatePromptResult answer = prompt(setup);
    if (!answer.ok) return false;
    session.settings.pcType = answer.programFilesChosen ? 0 : 1;
    // The name as the user left it; a name that is no file in the data folder is told as not found.
    return start(session, answer.fileName + packageExtension());
}

LoaderCommand wandLoaderCommand(const Settings& s, const QString& programFileBase)
{
    const QString program = files::findFile(s.dataFolder, QStringLiteral("UC.EXE"))
                                .value_or(s.dataFolder + QStringLiteral("UC.EXE"));
    return {program,
            {s.dataFolder + programFileBase, QStringLiteral("/L"),
             QStringLiteral("/COMPORT=%1").arg(s.wandComPort)}};
}

namespace
{
void loadWandProgram(Session& session, const char* field)
{
    QString base;
    if (const auto row = session.mainDb().first(QStringLiteral("SELECT * FROM Settings"))) {
        const QVariant v = row->value(QString::fromLatin1(field));
        if (!v.isNull()) base = v.toString();
    }
    const LoaderCommand command = wandLoaderCommand(session.settings, base);
    start(session, QFileInfo(command.program).fileName(), command.arguments);
}
} // namespace

void loadWandInventoryProgram(Session& session)
{
    loadWandProgram(session, "WandInventory");
}
void loadWandOrderEntryProgram(Session& session)
{
    loadWandProgram(session, "WandOrderEntry");
}

} // namespace kx::app
