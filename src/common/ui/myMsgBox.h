#pragma once

#include "platform/interaction.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kx::common
{

// A yes/no question that sounds the beep and answers to the Y and N keys, for questions asked in the
// middle of fast keyboard entry ("Return to stock ?").
class myMsgBox : public QDialog
{
    Q_OBJECT
public:
    // Answer::Yes or Answer::No. Esc and the close box answer No, as the "&No" button does.
    static kx::Answer ask(Interaction& ui, const QString& caption, const QString& question);

    explicit myMsgBox(QWidget* parent = nullptr);
    kx::Answer answer() const { return m_answer; }

    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    kx::Answer m_answer = kx::Answer::Yes;
};

} // namespace kx::common
