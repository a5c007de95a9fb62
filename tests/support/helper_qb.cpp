// The QuickBooks modes of kx_test_helper:
//   kx_test_helper qb-bill-answered DATA_FOLDER REFERENCE   posts the pending bill through the data
//                                          folder's QuickBooks exchange; once the bridge's answer has been
//                                          read, says "answered" and waits to be killed before the marks
#include "accounting/qb_bill_posting.h"
#include "accounting/qb_bills.h"
#include "platform/print/printers.h"
#include "session/session.h"
#include "support/scripted_interaction.h"

#include <QThread>
#include <cstdio>

namespace
{

// The exchange as the program has it, stopped once the answer of a ticketed request is in hand.
class StopAfterAnswer : public kx::qbxml::RequestProcessor
{
public:
    explicit StopAfterAnswer(std::unique_ptr<kx::qbxml::RequestProcessor> inner) : m_inner(std::move(inner)) {}
    void OpenConnection(const QString& appID, const QString& appName) override
    {
        m_inner->OpenConnection(appID, appName);
    }
    QString BeginSession(const QString& companyFile, int openMode) override
    {
        return m_inner->BeginSession(companyFile, openMode);
    }
    QString ProcessRequest(const QString& ticket, const QString& request) override
    {
        return m_inner->ProcessRequest(ticket, request);
    }
    void EndSession(const QString& ticket) override { m_inner->EndSession(ticket); }
    void CloseConnection() override { m_inner->CloseConnection(); }
    QString ProcessTicketed(const QString& session, const QString& ticket, const QString& request) override
    {
        m_inner->ProcessTicketed(session, ticket, request);
        std::printf("answered\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    kx::qbxml::TicketStatus AskTicket(const QString& session, const QString& ticket) override
    {
        return m_inner->AskTicket(session, ticket);
    }

private:
    std::unique_ptr<kx::qbxml::RequestProcessor> m_inner;
};

} // namespace

int runQbHelper(const QStringList& a)
{
    if (a.value(1) != QLatin1String("qb-bill-answered")) return -1;
    kx::test::ScriptedInteraction ui;
    kx::FixedPrinterCatalog printers({QStringLiteral("Front Counter")}, QStringLiteral("Front Counter"));
    kx::Session session(a[2], ui, printers);
    session.settings.dataFolder = a[2];
    session.settings.mainDbPath = a[2] + QStringLiteral("Kestrix.mdb");
    kx::db::Database& main = session.mainDb();
    const kx::qbxml::ProcessorFactory folder =
        kx::accounting::folderProcessors(kx::accounting::qbBridgeSettings(main, a[2]));
    kx::accounting::QbChannel channel(
        ui, [folder] { return std::make_unique<StopAfterAnswer>(folder()); },
        kx::accounting::billPostingVariant());
    kx::accounting::postBillsQB(main, a[2] + kx::accounting::qbBillsFileName(), ui, channel,
                                kx::accounting::billAccounts(main), {std::int32_t(a[3].toInt())},
                                QDate::currentDate());
    std::printf("done\n");
    return 0;
}
