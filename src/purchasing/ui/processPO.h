#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::purchasing
{

// "Create PO From Import File": picks one file of the PO import folder. It only chooses; the caller
// reads the file.
class processPO : public QDialog
{
    Q_OBJECT
public:
    processPO(Session& session, const QString& folder, std::int16_t poImportFormat,
              QWidget* parent = nullptr);
    // The chosen file's name, without the folder; nothing after Cancel.
    const std::optional<QString>& chosen() const { return m_chosen; }

    static std::optional<QString> choose(Session& session, QWidget* parent);

    QLabel *Label3 = nullptr, *Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton *Command2 = nullptr, *Command1 = nullptr;

private:
    Session& m_session;
    std::optional<QString> m_chosen;
};

} // namespace kx::purchasing
