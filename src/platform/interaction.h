#pragma once

#include <QString>
#include <optional>

class QObject;

namespace kx {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Every message box, input box, modal dialog and progress display goes through here, so tests can
// answer them from a script and read back exactly what was shown.
class Interaction {
public:
    virtual ~Interaction() = default;
    virtual Answer message(const QString& text, const QString& title, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {}) = 0;
    // Shows a dialog (a QDialog) modally; returns its result code. Logic never creates dialogs itself.
    virtual int exec(QObject& dialog) = 0;
    // A progress display for work the user waits on; maximum 0 means unknown length.
    virtual void progress(const QString& text, long long value, long long maximum) = 0;
    virtual void progressDone() = 0;
};

} // namespace kx
