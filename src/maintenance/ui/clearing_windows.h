#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

// What the four run windows share: an explanation, the exclusive-use warning, "O&K" and "&Cancel".
// The window closes once a run has ended, finished or failed.
class ClearingWindow : public QDialog
{
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;        // "THIS PROCESS REQUIRES EXCLUSIVE USE OF THE SYSTEM"
    QPushButton* Command1 = nullptr; // "O&K"
    QPushButton* Command2 = nullptr; // "&Cancel"

protected:
    ClearingWindow(Session& session, const char* name, const QString& caption, const QString& explanation,
                   QWidget* parent);
    // The run has started: the warning goes, the buttons wait, and the progress text shows in label.
    void running(QLabel* label, const QString& text);
    virtual void run() = 0;

    Session& m_session;
};

// "Week Clearing".
class wkclear : public ClearingWindow
{
    Q_OBJECT
public:
    explicit wkclear(Session& session, QWidget* parent = nullptr);
    QLabel* Label3 = nullptr; // progress text

protected:
    void run() override;
};

// "Monthly Clearing", with the choice to compact the database first.
class moclear : public ClearingWindow
{
    Q_OBJECT
public:
    explicit moclear(Session& session, QWidget* parent = nullptr);
    QLabel* Label3 = nullptr;
    QCheckBox* Check1 = nullptr; // "Compact the Database"

protected:
    void run() override;
};

// "Quarterly Update".
class qtclear : public ClearingWindow
{
    Q_OBJECT
public:
    explicit qtclear(Session& session, QWidget* parent = nullptr);

protected:
    void run() override;
};

// "Year Clearing".
class yrclear : public ClearingWindow
{
    Q_OBJECT
public:
    explicit yrclear(Session& session, QWidget* parent = nullptr);

protected:
    void run() override;
};

} // namespace kx::maintenance
