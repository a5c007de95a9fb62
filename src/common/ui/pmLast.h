#pragma once

#include "common/copy_targets.h"
#include "common/summaries.h"

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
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
// produced file to one of the installation's copy targets (a mounted medium or the export folder),
// keeping it in its folder. A run that produced no file (an empty file name) offers no copy.
class pmLast : public QDialog
{
    Q_OBJECT
public:
    // Shows the run's summary until the user leaves; the copy targets are the installation's unless
    // given.
    static void showModal(Session& session, const ManufacturerSummary& summary,
                          const ManufacturerFiles& files,
                          std::optional<std::vector<CopyTarget>> targets = std::nullopt);

    pmLast(Session& session, ManufacturerFiles files, std::vector<CopyTarget> targets,
           QWidget* parent = nullptr);
    void setSummary(const ManufacturerSummary& summary);
    ManufacturerSummary summary() const;
    const QString& disketteDrive() const { return m_drive; }

    QLabel* Label3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 9> Label2{};
    QLabel* Label1 = nullptr;
    QComboBox* Drive1 = nullptr; // the copy target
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
    std::vector<CopyTarget> m_targets;
    QString m_drive;
};

} // namespace kx::common
