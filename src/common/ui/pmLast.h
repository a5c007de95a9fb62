#pragma once

#include "common/summaries.h"

#include <QDialog>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::common
{

// Closes a manufacturer or data-service file run: shows and prints its totals and copies the
// produced file to the diskette drive of the company settings.
class pmLast : public QDialog
{
    Q_OBJECT
public:
    // Shows the run's summary until the user leaves. Drive letters name folders under `mediaRoot`.
    static void showModal(Session& session, const ManufacturerSummary& summary,
                          const ManufacturerFiles& files, const QString& mediaRoot = defaultMediaRoot());

    pmLast(Session& session, ManufacturerFiles files, QString mediaRoot = defaultMediaRoot(),
           QWidget* parent = nullptr);
    void setSummary(const ManufacturerSummary& summary);
    ManufacturerSummary summary() const;
    const QString& disketteDrive() const { return m_drive; }

    QLabel* Label3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 9> Label2{};
    QLabel* Label1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuCopy = nullptr;

protected:
    // Esc prints the summary as Enter does, rather than closing the window.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void printSummary();
    void copyFile();

    Session& m_session;
    ManufacturerFiles m_files;
    QString m_mediaRoot;
    QString m_drive;
};

} // namespace kx::common
