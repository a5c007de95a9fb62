#include "platform/ui/trap_errors.h"

namespace kx
{

void showErrorBox(Interaction& ui, const Error& e)
{
    ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok, Icon::None);
}

bool trapErrors(Interaction& ui, const std::function<void()>& body,
                const std::function<void(const Error&)>& tell)
{
    auto report = [&](const Error& e) {
        if (tell)
            tell(e);
        else
            showErrorBox(ui, e);
    };
    try {
        body();
        return true;
    } catch (const Error& e) {
        report(e);
    } catch (const std::exception& e) {
        report(Error(err::DatabaseGeneric, QString::fromLocal8Bit(e.what())));
    }
    return false;
}

} // namespace kx
