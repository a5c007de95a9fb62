#include "receivables/transfer.h"

#include "platform/files.h"
#include "platform/format.h"
#include "receivables/receivable_lock.h"

#include <optional>

namespace kx::receivables
{

QString transferLogName(const QDateTime& started)
{
    return QStringLiteral("AR_XFER") + started.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".txt");
}

QStringList transferLogStart(const QDateTime& started, std::int32_t source, std::int32_t destination)
{
    return {started.toString(QStringLiteral("MM/dd/yyyy  HH:mm:ss")),
            QStringLiteral("Customer Source=") + QString::number(source),
            QStringLiteral("Customer Destination=") + QString::number(destination),
            QStringLiteral("Begin Transfer.")};
}

TransferOutcome transferReceivables(db::Database& main, const ReceivableTransfer& t,
                                    const std::function<void(const QString&)>& progress)
{
    if (t.destination == 0) return TransferOutcome::NothingChosen;
    // The source's lock is the screen's own; the destination's is taken for the move, unless it is the
    // source itself.
    std::optional<ReceivableLock> destinationLock;
    if (t.destination != t.source) {
        destinationLock = ReceivableLock::tryTake(main, t.destination);
        if (!destinationLock) return TransferOutcome::DestinationLocked;
    }
    const QString logPath = files::withSlash(t.dataFolder) + transferLogName(t.started);
    QStringList log = transferLogStart(t.started, t.source, t.destination);
    files::writeLines(logPath, log, files::Access::Default, t.dataFolder);

    // History rows still waiting for the archive go in first, so they move with the rest; those that
    // cannot would stay behind on the source, so the move is refused while they wait.
    main.applyOutbox();
    {
        db::Transaction tx(main);
        main.checkSideWaiting(t.archivePath);
        const db::Params moved{{QStringLiteral(":d"), t.destination}, {QStringLiteral(":s"), t.source}};
        const std::pair<const char*, const char*> steps[] = {
            {"Cust_Receivables", "Updating Customer Receivables"},
            {"AR_Log", "Updating Payment Log"},
            {"AR_Updated", "Updating Payment History"},
        };
        for (const auto& [table, text] : steps) {
            if (progress) progress(QString::fromLatin1(text));
            main.execute(QStringLiteral("UPDATE %1 SET C_Number = :d WHERE C_Number = :s").arg(QLatin1String(table)),
                         moved);
        }
        if (progress) progress(QStringLiteral("Updating Transction Detail"));
        main.sideUpdate(t.archivePath, QStringLiteral("AR_Details"), {{QStringLiteral("C_Number"), t.source}},
                        {{QStringLiteral("C_Number"), t.destination}});
        tx.commit();
    }
    // The history is moved once the archive has taken its change.
    main.finishSideWrites();
    log << QStringLiteral("Process Complete.");
    files::writeLines(logPath, log, files::Access::Default, t.dataFolder);
    return TransferOutcome::Moved;
}

} // namespace kx::receivables
