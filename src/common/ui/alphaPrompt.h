#pragma once

#include <QDialog>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::common
{

// Asks for the beginning of a name or description to look customers or items up by. The last
// pattern taken is shared by every lookup of the session, so F3 repeats it and F4 brings it back.
class alphaPrompt : public QDialog
{
    Q_OBJECT
public:
    // The pattern for the opener's query ("*" for all), also left in `alphaPattern`; nullopt when
    // nothing is to be looked up (cancelled, closed, or F3 with no earlier lookup). `prompt` replaces
    // "Description:" when given (the customer lookups ask for "Customer Name:").
    static std::optional<QString> ask(Interaction& ui, Settings& settings, const QString& prompt = {});

    alphaPrompt(Settings& settings, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuRepeat = nullptr;
    QAction* mnuRefill = nullptr;

public Q_SLOTS:
    void reject() override;

private:
    void okClicked();
    void repeatLast();
    void refillLast();

    Settings& m_settings;
};

} // namespace kx::common
