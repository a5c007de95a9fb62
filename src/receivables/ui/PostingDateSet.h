#pragma once

#include "receivables/posting_date.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kx::receivables
{

struct PostingDateInput {
    QDate postingDate;
    QString batch;
};

// "Set AR Posting Date ": the posting date and batch code the receivables screen stamps on the
// payments, adjustments and returned checks entered after it, and the restart of the batch total.
class PostingDateSet : public QDialog
{
    Q_OBJECT
public:
    PostingDateSet(Session& session, const PostingDateInput& input, QWidget* parent = nullptr);
    // What to apply; nothing after "&Cancel".
    static std::optional<PostingDateAnswer> ask(Session& session, const PostingDateInput& input,
                                                QWidget* parent = nullptr);
    void ok();

    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    std::optional<PostingDateAnswer> answer;

private:
    Session& m_session;
};

} // namespace kx::receivables
