#pragma once

#include "db/db.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>

namespace kx::test
{

// An e-invoice folder in the world's root with one partner folder: the partner's row names it and
// holds its FTP settings (the password as given, so clear unless sealed first).
struct EInvoiceFolders {
    explicit EInvoiceFolders(TestWorld& world, const QString& group = QStringLiteral("PARTNER"))
        : w(world), root(world.root() + QStringLiteral("edi/")), partner(root + group + QLatin1Char('/'))
    {
        QDir().mkpath(partner);
        w.session->settings.eInvoicePath = root;
        w.main().insert(QStringLiteral("EDI810_Settings"),
                        {{QStringLiteral("EDI_Number"), 8101},
                         {QStringLiteral("EDI_Group"), group},
                         {QStringLiteral("FTP_Host"), QStringLiteral("ftp://127.0.0.1:1")},
                         {QStringLiteral("FTP_User"), QStringLiteral("partner")},
                         {QStringLiteral("FTP_Password"), QStringLiteral("Pw-81x3-secret")},
                         {QStringLiteral("FTP_Directory"), QStringLiteral("in")}});
    }
    void setFtp(const QString& host, const QString& directory)
    {
        w.main().execute(QStringLiteral("UPDATE EDI810_Settings SET FTP_Host = :h, FTP_Directory = :d"),
                         {{QStringLiteral(":h"), host}, {QStringLiteral(":d"), directory}});
    }
    // A file of the customer's invoice, named as invoicing names it.
    static QString name(int customer, int invoice)
    {
        return QStringLiteral("810_AB_202403051200_%1_%2.XEI")
            .arg(customer, 6, 10, QLatin1Char('0'))
            .arg(invoice, 6, 10, QLatin1Char('0'));
    }
    static void write(const QString& folder, const QString& name, const QByteArray& text = "ISA*00~")
    {
        QFile f(folder + name);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    static bool has(const QString& folder, const QString& name) { return QFile::exists(folder + name); }

    TestWorld& w;
    QString root;
    QString partner;
};

} // namespace kx::test
