#pragma once

#include "accounting/gl_summary.h"
#include "platform/qbxml.h"

#include <QDate>
#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kx
{
class Session;
}

namespace kx::accounting
{

// What the window takes from outside besides the session: the day it opens on and how it reaches
// QuickBooks (the folder bridge of the installation unless given).
struct GlSummaryEnvironment {
    QDate today = QDate::currentDate();
    qbxml::ProcessorFactory processors;
};

// "Create GL Summary": computes a period's GL summary and prints it or sends it to QuickBooks as one
// journal entry; its second tab holds the transfer-status reports.
class GL_Summary : public QDialog
{
    Q_OBJECT
public:
    explicit GL_Summary(Session& session, QWidget* parent = nullptr, GlSummaryEnvironment environment = {});

    QMenuBar* menuBar = nullptr;
    QAction *mnuView = nullptr, *mnuReset = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLabel *Label3 = nullptr, *Label9 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

private:
    void process();
    void printSummary(const GlRun& run);
    void exportSummary(GlRun& run);
    void status(const QString& text);
    void reportChosen(int index);
    void printReport();
    void resetStatus();

    Session& m_session;
    GlSummaryEnvironment m_environment;
};

} // namespace kx::accounting
