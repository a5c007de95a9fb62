#pragma once

#include "common/handheld/wand_link.h"
#include "session/session.h"
#include "stock/handheld_count.h"

#include <QDialog>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kx::stock
{

// What the count options window hands the count import.
struct CountImportOptions {
    bool countedEnabled = false; // physical count mode: counted stock may be chosen
    bool counted = false;        // update counted stock rather than on-hand stock
    bool dataReceived = false;   // the count file was received before the window opened
};

// "Wand Inventory Import": receives the handheld count file, lists what it finds in it and, on
// the user's command, adds the counts to stock. The raw wand's window and the Dolphin's share it.
class CountImportWindow : public QDialog
{
    Q_OBJECT
public:
    // Receive view
    QGroupBox* Frame5 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton* Command2 = nullptr;
    // Results view
    QPlainTextEdit* Text2 = nullptr;
    QGroupBox *Frame4 = nullptr, *Frame1 = nullptr;
    QLabel* Label3 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *Command3 = nullptr;
    QAction *mnuFileExit = nullptr, *mnuProcess = nullptr;

    bool processW = false;

protected:
    CountImportWindow(Session& session, const CountImportOptions& options, CountRules rules, QWidget* parent);
    void buildControls();
    QString countFilePath() const;
    void verify();
    void showResults();
    void afterReceive();
    void manuallyProcess();
    virtual void update();
    void applyCounts();
    void reject() override;
    // The port opens (or the file present is processed) once the window shows.
    void showEvent(QShowEvent* event) override;
    virtual void start() = 0;
    virtual bool mayLeave() { return true; }
    virtual QString missingFileTitle() const = 0;

    Session& m_session;
    CountImportOptions m_options;
    CountRules m_rules;
    bool m_started = false;
};

// The raw wand's count import: listens on the cradle for the upload ending in end-of-text.
class WandInv : public CountImportWindow
{
    Q_OBJECT
public:
    WandInv(Session& session, const CountImportOptions& options, std::unique_ptr<serial::Port> port,
            QWidget* parent = nullptr);
    ~WandInv() override;
    QAction* mnurewrite = nullptr;

protected:
    void start() override;
    void update() override;
    QString missingFileTitle() const override;

private:
    std::unique_ptr<serial::Port> m_port;
    common::EtxUpload m_upload;
};

// The Dolphin terminal's count import: the count file comes by the terminal's file transfer.
class WandInvDolphin : public CountImportWindow
{
    Q_OBJECT
public:
    WandInvDolphin(Session& session, const CountImportOptions& options,
                   std::unique_ptr<common::HandheldFileReceiver> receiver, QWidget* parent = nullptr);
    ~WandInvDolphin() override;
    QPushButton* Command5 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    bool readyToUpdate = false;

protected:
    void start() override;
    void update() override;
    bool mayLeave() override;
    QString missingFileTitle() const override;

private:
    std::unique_ptr<common::HandheldFileReceiver> m_receiver;
    common::DolphinTransfer m_transfer;
};

} // namespace kx::stock
