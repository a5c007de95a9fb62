#include "admin/troubleshooting.h"

namespace kx::admin
{

namespace
{
const QString kBreak = QStringLiteral("\r\n");
const QString kTwo = kBreak + kBreak;
const QString kNetworkStep = QStringLiteral(
    "1. If Data Path is a Network Path, confirm that the connection exists through Windows Network or My "
    "Network Places. You must be able to 'see' the path through Windows in order for the software to "
    "establish a data connection.");
const QString kWorkstationStep = QStringLiteral("2. If path is valid: Setup | View Workstation Options");
const QString kPathSteps =
    kTwo + kNetworkStep + kTwo + kWorkstationStep + kBreak + QStringLiteral("Enter the correct Data Path.");
} // namespace

QStringList troubleCodeList()
{
    return {QStringLiteral("Select Error Code"),
            QStringLiteral("3024"),
            QStringLiteral("3044"),
            QStringLiteral("3343"),
            QStringLiteral("484"),
            QStringLiteral("52"),
            QStringLiteral("76")};
}

QString troubleText(int number, const QString& dataFolder)
{
    QString body;
    switch (number) {
    case 3024:
        body = QStringLiteral("The Data Path (folder): '") + dataFolder +
               QStringLiteral(
                   "' is a valid path but the database file 'Kestrix.mdb' was not found in this folder.") +
               kTwo + QStringLiteral("Setup | View Workstation Options") + kTwo +
               QStringLiteral("Correct the Data Path");
        break;
    case 3044:
        body = QStringLiteral("The Data Path (folder): '") + dataFolder +
               QStringLiteral("' is not a valid path.") + kPathSteps;
        break;
    case 3343:
        body = QStringLiteral("Database is corrupted. Try the following steps to resolve the issue:") + kTwo +
               QStringList{QStringLiteral("1. Get all users out of the application"),
                           QStringLiteral("2. Click Utilities | Support Utilities"),
                           QStringLiteral("3. Click 'Go' (Repair Database - No password required)"),
                           QStringLiteral("4. Click 'Repair'"),
                           QStringLiteral("5. If Repair Successful, Exit and Restart the Application")}
                   .join(kBreak);
        break;
    case 484:
        body = QStringLiteral(
                   "Printer assigment error. Make sure that at least one printer is installed and/or "
                   "visible on this workstation and that a valid printer is set as 'default printer'. "
                   "You may also need to restart your computer.") +
               kTwo;
        break;
    case 52:
        body =
            QStringLiteral("Invalid Data Path.  Most likely the Data Path contains a Network Path that does "
                           "not exist or is not available.") +
            kPathSteps;
        break;
    default:
        body = QStringLiteral("Undefined Error.");
    }
    return QStringLiteral("ERROR ") + QString::number(number) + kTwo + body;
}

} // namespace kx::admin
