#include "pricing/ui/future_pricing_command.h"

#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "pricing/future_prices.h"
#include "session/session.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace kx::pricing
{

namespace
{
class SelectAllOnEntry : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
    }
};
} // namespace

std::optional<QDate> addFuturePricing(Session& session, std::int32_t item, const QString& effectiveText,
                                      const std::array<std::optional<Currency>, 12>& values)
{
    Interaction& ui = session.interaction();
    const QString title = QStringLiteral("Future Pricing");
    const auto effective = value::toDate(effectiveText);
    if (!effective) {
        ui.message(QStringLiteral("Invalid Date"), title, Buttons::Ok, Icon::None);
        return std::nullopt;
    }
    std::optional<FuturePrice> existing;
    if (!trapErrors(ui, [&] { existing = futurePrice(session.mainDb(), item); })) return std::nullopt;
    // Overwriting a row is answered No on Enter.
    const auto defaultAnswer = existing ? std::optional<Answer>(Answer::No) : std::nullopt;
    if (ui.message(futurePricingQuestion(existing, *effective), title, Buttons::YesNo, Icon::None,
                   defaultAnswer) != Answer::Yes)
        return std::nullopt;
    QString done;
    if (!trapErrors(ui, [&] {
            done = writeFuturePricing(session.mainDb(), item, *effective, values, QDate::currentDate());
        }))
        return std::nullopt;
    ui.message(done, title, Buttons::Ok, Icon::None);
    return effective;
}

void selectAllOnEntry(QLineEdit* box)
{
    box->installEventFilter(new SelectAllOnEntry(box));
}

} // namespace kx::pricing
