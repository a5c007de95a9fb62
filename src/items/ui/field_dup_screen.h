#pragma once

#include "items/field_dup.h"
#include "items/field_dup_run.h"
#include "session/session.h"

#include <map>

class QComboBox;
class QGroupBox;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

// What the item mass-update windows share: their conditions frame, the hold on the item file they take
// at load, and the box of a run that fails.
namespace kx::items
{

// "Where These Conditions Are Met". The expanded-price screen has no description box.
struct DupConditionBoxes {
    QGroupBox* frame = nullptr;
    QLineEdit *txtStartSeq = nullptr, *txtEndSeq = nullptr, *txtPack = nullptr, *txtPrice01 = nullptr,
              *txtRetail01 = nullptr, *txtDescription = nullptr;
    QComboBox *cboSalesCat = nullptr, *cboPriceClass = nullptr, *cboVendor = nullptr;
};
// Builds the frame and adds its boxes' leave rules to `rules`. The miscellaneous screen shows its
// description box without the "* (All Items)" note.
DupConditionBoxes makeConditionFrame(QWidget* parent, bool withDescription,
                                     std::map<QLineEdit*, DupBox>& rules, bool withAllNote = true);
// The lists from the code tables and every box at its default.
void fillConditions(Session& session, const DupConditionBoxes& boxes);
ItemSelection conditionSelection(const DupConditionBoxes& boxes);

// The item file held against the other mass updates and sole use; on failure the required box is shown
// and an empty lock comes back.
db::RecordLock holdItemFile(Session& session);
// The same for any table; `name` says which file in the box ("Item", "Customer").
db::RecordLock holdFile(Session& session, const QString& table, const QString& name);

// The context of a run from the screen's session, telling its progress to `progress`.
DupRunContext runContext(Session& session, bool rollbackOn, ProgressLine progress);
// The box of a run that failed: the description, titled with the bare number.
void showRunFailure(Interaction& ui, const Error& e);
// The progress line under a screen: the step's text ("Label4") and its count beside it ("Label5"),
// added to layout.
struct RunProgressLine {
    QLabel *text = nullptr, *count = nullptr;
};
RunProgressLine addRunProgressLine(QWidget* parent, QBoxLayout* layout);
// Shows a step of the run at once: its text, and the count while there is one.
void showRunProgress(const RunProgressLine& line, const QString& text, long long count);

inline QString processingDataText()
{
    return QStringLiteral("Processing Data ... please wait");
}

} // namespace kx::items
