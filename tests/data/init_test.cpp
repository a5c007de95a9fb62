#include "admin/admin_data.h"
#include "admin/flag_files.h"
#include "admin/installation_secrets.h"
#include "admin/password_checks.h"
#include "admin/password_hash.h"
#include "app/state_report_menu.h"
#include "app/workstation_init.h"
#include "customers/commission.h"
#include "customers/route_update.h"
#include "data/init.h"
#include "data/report_library.h"
#include "data/schema_dump.h"
#include "db/put_in_place.h"
#include "filings/florida/florida_data.h"
#include "platform/files.h"
#include "platform/jet/jet_read.h"
#include "receivables/finance_charges.h"
#include "reportengine/report_definition.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/test_server.h"
#include "support/test_world.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace kx {
namespace {

TEST(Init, CreatesBothDatabasesFromTheCatalogue)
{
    test::TestWorld w;
    auto control = w.control();
    const auto row = control->first(QStringLiteral("SELECT * FROM LocalControl"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("DataPath")).toString(), w.dataFolder());
    EXPECT_EQ(row->value(QStringLiteral("Printer_01")).toString(), QStringLiteral("N/A"));
    EXPECT_TRUE(control->hasTable(QStringLiteral("Workstation_Options")));

    auto& main = w.main();
    for (const auto& t : app::catalogue().main) EXPECT_TRUE(main.hasTable(t.name)) << t.name.toStdString();
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 9999")).toString(),
              QStringLiteral("14.9"));
}

int refusalOf(const std::function<void()>& write, const QString& named = {})
{
    try {
        write();
    } catch (const Error& e) {
        if (!named.isEmpty()) {
            EXPECT_TRUE(e.description().contains(named)) << e.description().toStdString();
        }
        return e.number();
    }
    return 0;
}

// A new data folder holds what its definitions say, on either engine, whoever writes: a statement
// written by hand, an INSERT ... SELECT, or a value bound into a field of each type.
TEST(Catalogue, ANewDataFolderRefusesANullKeyATextInANumberAndANumberOutsideItsRange)
{
    test::TestWorld w;
    auto& main = w.main();
    test::addCustomer(main, 1, QStringLiteral("FIRST"));
    test::addItem(main, 1, QStringLiteral("4O"));
    const QString key = QStringLiteral("Customer.C_Number");
    for (int twice = 0; twice < 2; ++twice)
        EXPECT_EQ(refusalOf([&] { main.execute(QStringLiteral("INSERT INTO Customer (C_Name) VALUES ('NO NUMBER')")); },
                            key),
                  3058);
    EXPECT_EQ(refusalOf([&] { main.execute(QStringLiteral("UPDATE Customer SET C_Number = NULL")); }, key), 3058);
    EXPECT_EQ(refusalOf([&] { main.execute(QStringLiteral("UPDATE Customer SET C_Number = :n"),
                                           {{QStringLiteral(":n"), QStringLiteral("X")}}); },
                        key),
              3464);
    EXPECT_EQ(refusalOf([&] { main.execute(QStringLiteral("UPDATE Customer SET C_Number = 'X'")); }), 3464);
    EXPECT_EQ(refusalOf([&] { main.execute(QStringLiteral("UPDATE Inventory SET Price1 = '4O'")); }), 3464);
    EXPECT_EQ(refusalOf([&] {
                  main.execute(QStringLiteral("UPDATE Inventory SET Price1 = :p"), {{QStringLiteral(":p"), QStringLiteral("4O")}});
              }, QStringLiteral("Inventory.Price1")),
              3464);
    EXPECT_EQ(refusalOf([&] {
                  main.execute(QStringLiteral("INSERT INTO Inventory (Item_Number, Price1) SELECT 2, Description "
                                              "FROM Inventory WHERE Item_Number = 1"));
              }),
              3464);
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 1);
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT count(*) FROM Inventory WHERE Price1 <> 0")).toInt(), 0);

    // A field of every type of the catalogue, the first of its type outside a key.
    const struct {
        db::FieldType type;
        QVariant wrong;
        int number;
    } kinds[] = {
        {db::FieldType::Byte, 256, 3349},          {db::FieldType::Byte, QStringLiteral("X"), 3464},
        {db::FieldType::Integer, 32768, 3349},     {db::FieldType::Integer, QStringLiteral("X"), 3464},
        {db::FieldType::Long, 2147483648LL, 3349}, {db::FieldType::Long, QStringLiteral("X"), 3464},
        {db::FieldType::Currency, 1e16, 3349},     {db::FieldType::Currency, QStringLiteral("4O"), 3464},
        {db::FieldType::Double, QStringLiteral("4O"), 3464}, {db::FieldType::Single, QStringLiteral("X"), 3464},
        {db::FieldType::Date, QStringLiteral("X"), 3464},    {db::FieldType::YesNo, QStringLiteral("X"), 3464},
        {db::FieldType::YesNo, 40000, 3349},       {db::FieldType::Text, QString(300, QLatin1Char('x')), 3163},
    };
    for (const auto& k : kinds) {
        const db::TableDef* table = nullptr;
        const db::FieldDef* field = nullptr;
        for (const auto& t : app::catalogue().main) {
            QStringList keyFields;
            for (const auto& ix : t.indexes)
                if (ix.primary) keyFields += ix.fields;
            for (const auto& f : t.fields)
                if (!field && f.type == k.type && !keyFields.contains(f.name, Qt::CaseInsensitive)) {
                    table = &t;
                    field = &f;
                }
            if (field) break;
        }
        if (!field) continue; // a type the catalogue does not use (the data layer's own tests hold it)
        const QString named = table->name + QLatin1Char('.') + field->name;
        SCOPED_TRACE(named.toStdString() + " " + k.wrong.toString().left(10).toStdString());
        EXPECT_EQ(refusalOf([&] {
                      main.execute(QStringLiteral("UPDATE %1 SET %2 = :v").arg(table->name, field->name),
                                   {{QStringLiteral(":v"), k.wrong}});
                  }, named),
                  k.number);
        // Written by hand (and so held by the database itself on either engine).
        if (main.onServer() || k.type != db::FieldType::Text) { // SQLite holds a text's size in its helpers
            EXPECT_EQ(refusalOf([&] {
                          main.execute(QStringLiteral("UPDATE %1 SET %2 = %3")
                                           .arg(table->name, field->name, db::Database::literal(k.wrong)));
                      }),
                      main.rows(QStringLiteral("SELECT 1 FROM %1").arg(table->name)).empty() ? 0 : k.number);
        }
    }
}

// Tables several areas read are defined once, and no two areas disagree on a field's type.
TEST(Catalogue, EveryTableOnceAndNoFieldOfTwoTypes)
{
    const data::Catalogue& c = app::catalogue();
    EXPECT_TRUE(c.clashes.isEmpty()) << c.clashes.join(QStringLiteral(", ")).toStdString();
    for (const auto* list : {&c.main, &c.control}) {
        QStringList names;
        for (const auto& t : *list) {
            EXPECT_FALSE(names.contains(t.name, Qt::CaseInsensitive)) << t.name.toStdString();
            names << t.name;
        }
    }
}

// Every folder under a folder, and every file with its size and time, to see that nothing changed.
QStringList tree(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out << (f.isDir() ? f.filePath() + QLatin1Char('/')
                          : QStringLiteral("%1 %2 %3")
                                .arg(f.filePath())
                                .arg(f.size())
                                .arg(f.lastModified().toMSecsSinceEpoch()));
    }
    out.sort();
    return out;
}

int failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// The codes a run told, by the caption each line starts with ("Support Password: %ABCD").
std::map<admin::Secret, QString> toldCodes(const QString& said)
{
    std::map<admin::Secret, QString> codes;
    for (const admin::Secret which : admin::allSecrets) {
        const QRegularExpression line(QStringLiteral("^") +
                                          QRegularExpression::escape(admin::secretCaption(which)) +
                                          QStringLiteral(": (.*)$"),
                                      QRegularExpression::MultilineOption);
        const auto found = line.match(said);
        if (found.hasMatch()) codes[which] = found.captured(1);
    }
    return codes;
}

TEST(Init, ANewDataFolderTellsAdminsPasswordAndTheInstallationCodesOnce)
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/data");
    const QString said = app::initWorkstation(dir.path() + QStringLiteral("/prog"), data, std::nullopt,
                                              admin::drawStartingCodes, true);
    EXPECT_TRUE(said.contains(QStringLiteral("password ") + admin::firstAdministratorPassword()));
    Settings s;
    auto main = db::Database::open(data + QStringLiteral("/Kestrix.mdb"));
    admin::loadInstallationSecrets(s, *main);
    const auto codes = toldCodes(said);
    ASSERT_EQ(codes.size(), std::size(admin::allSecrets)) << said.toStdString();
    // Each code opens what it guards, through the same tests the windows make.
    EXPECT_TRUE(admin::supportPasswordAccepted(s, codes.at(admin::Secret::SupportPassword).toLower()));
    EXPECT_TRUE(
        admin::managerPasswordAccepted(s, std::nullopt, codes.at(admin::Secret::ManagerPassword)));
    EXPECT_TRUE(admin::secretMatches(s, admin::Secret::SalesEditUnlockCode,
                                     codes.at(admin::Secret::SalesEditUnlockCode)));
    EXPECT_TRUE(admin::secretMatches(s, admin::Secret::DeletionToolWord,
                                     codes.at(admin::Secret::DeletionToolWord).toLower()));
    // Those without a value start unset and open nothing.
    for (const admin::Secret which :
         {admin::Secret::ManualArAccessCode, admin::Secret::HouseChargePassword}) {
        EXPECT_EQ(codes.at(which), QStringLiteral("not set"));
        EXPECT_FALSE(admin::secretIsSet(s, which));
    }
    // The remote folder is there, writable by the program's account and its group only.
    const QFileDevice::Permissions remote = QFile::permissions(data + QStringLiteral("/Remote"));
    EXPECT_TRUE(remote.testFlag(QFileDevice::WriteGroup));
    EXPECT_FALSE(remote.testFlag(QFileDevice::WriteOther));
    // Each feature's flag file is there, switched off.
    for (const QString& feature : admin::featureFlagNames()) {
        EXPECT_TRUE(QFile::exists(data + QLatin1Char('/') + feature + QStringLiteral("_OFF.inf")))
            << feature.toStdString();
        EXPECT_FALSE(QFile::exists(data + QLatin1Char('/') + feature + QStringLiteral(".inf")));
    }
    // The side databases come with it, each with its tables; one made on request does not.
    ASSERT_FALSE(app::catalogue().sides.empty());
    for (const data::SideDatabase& side : app::catalogue().sides) {
        if (side.onRequest) {
            EXPECT_FALSE(db::Database::exists(data + QLatin1Char('/') + side.fileName));
            continue;
        }
        auto db = db::Database::open(data + QLatin1Char('/') + side.fileName);
        for (const db::TableDef& t : side.tables) EXPECT_TRUE(db->hasTable(t.name)) << t.name.toStdString();
    }
    // The route devices' update database has its template, a Jet file holding every route table.
    const QStringList held =
        jet::File::open(data + QLatin1Char('/') + customers::routeUpdateTemplateName()).tableNames();
    for (const QString& t : customers::routeUpdateTables())
        EXPECT_TRUE(held.contains(t, Qt::CaseInsensitive)) << t.toStdString();
}

// What kestrix-init makes in a data folder is for the program's group only, whatever the umask: no other
// account of the machine reads the databases or the files beside them. SQLite's -wal and -shm files
// take the database file's mode.
TEST(Init, TheDataFolderIsForTheProgramsGroupOnly)
{
    if (test::onServer()) GTEST_SKIP() << "the databases are on the server";
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/data/");
    const mode_t before = ::umask(022);
    app::initWorkstation(dir.path() + QStringLiteral("/program"), data, std::nullopt, admin::drawStartingCodes,
                         true, {});
    { auto main = db::Database::open(data + QStringLiteral("Kestrix.mdb")); }
    ::umask(before);
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(data), 0770u);
    int files = 0;
    QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        EXPECT_EQ(modeOf(path), QFileInfo(path).isDir() ? 0770u : 0660u) << path.toStdString();
    }
    EXPECT_GT(files, 3);
    // A database and its lock file made later by the program, as a side database is.
    const mode_t again = ::umask(022);
    { auto side = db::Database::create(data + QStringLiteral("Later.mdb")); }
    ::umask(again);
    EXPECT_EQ(modeOf(data + QStringLiteral("Later.mdb")), 0660u);
    for (const QString& name : QDir(data).entryList({QStringLiteral("Later.mdb*")}, QDir::Files | QDir::Hidden))
        EXPECT_EQ(modeOf(data + name), 0660u) << name.toStdString();
}

TEST(Init, AFurtherWorkstationGetsOnlyItsControlDatabase)
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/data/");
    app::initWorkstation(dir.path() + QStringLiteral("/first"), data, std::nullopt, admin::drawStartingCodes,
                         true);
    const QStringList before = tree(data);
    const QString said = app::initWorkstation(dir.path() + QStringLiteral("/second"), data, std::nullopt,
                                              admin::drawStartingCodes, true);
    EXPECT_EQ(tree(data), before);
    EXPECT_FALSE(said.contains(QStringLiteral("ADMIN")));
    EXPECT_TRUE(toldCodes(said).empty()) << said.toStdString();
    auto control = db::Database::open(dir.path() + QStringLiteral("/second/KXcontrl.mdb"));
    EXPECT_EQ(control->scalar(QStringLiteral("SELECT DataPath FROM LocalControl")).toString(), data);
}

TEST(Init, RefusesAnEmptyPathOrAnExistingControlDatabaseAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/prog");
    app::initWorkstation(program, dir.path() + QStringLiteral("/data"));
    const QStringList before = tree(dir.path());
    // An empty path would be the current folder; the test stands in a folder of its own.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const struct {
        QString program, data;
        int number;
    } cases[] = {
        {QString(), QString(), err::BadFileName},
        {program, QStringLiteral(" "), err::BadFileName},
        {QString(), dir.path() + QStringLiteral("/data2"), err::BadFileName},
        {program, dir.path() + QStringLiteral("/data2"), 3204},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure([&] { app::initWorkstation(c.program, c.data); }), c.number) << c.data.toStdString();
        EXPECT_EQ(tree(dir.path()), before) << c.data.toStdString();
    }
    QDir::setCurrent(cwd);
}

TEST(Init, AFailedRunTakesAwayWhatItMadeAndNothingElse)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/prog");
    QDir().mkpath(program + QStringLiteral("/KXcontrl.mdb.lck")); // a folder in the lock file's place
    QFile(program + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    app::initWorkstation(dir.path() + QStringLiteral("/other"), dir.path() + QStringLiteral("/used"));
    const QStringList before = tree(dir.path());
    for (const char* data : {"/new/data", "/used"}) {
        EXPECT_NE(failure([&] { app::initWorkstation(program, dir.path() + QString::fromLatin1(data)); }), 0);
        EXPECT_EQ(tree(dir.path()), before) << data;
    }
}

TEST(Init, WithAServerTheMainDatabaseGoesThereAndNeverOverAnExistingOne)
{
    if (!test::onServer()) GTEST_SKIP() << "needs a server; the suite's server run (scripts/test) has one";
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/scratch"));
    test::ServerDatabase server;
    server.useEmpty(dir.path() + QStringLiteral("/scratch"));
    db::ServerConnection c = *test::testServer();
    c.database = server.name();

    const QString data = dir.path() + QStringLiteral("/data/");
    const QString said = app::initWorkstation(dir.path() + QStringLiteral("/first"), data, c);
    EXPECT_TRUE(said.contains(QStringLiteral("password ") + admin::firstAdministratorPassword()));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("Kestrix.mdb")));
    {
        auto main = db::Database::open(data + QStringLiteral("Kestrix.mdb"));
        EXPECT_TRUE(main->onServer());
        for (const auto& t : app::catalogue().main)
            EXPECT_TRUE(main->hasTable(t.name)) << t.name.toStdString();
        Settings s;
        admin::loadInstallationSecrets(s, *main);
        EXPECT_TRUE(admin::supportPasswordAccepted(s, toldCodes(said)[admin::Secret::SupportPassword]));
    }
    // Another new data folder on the same server database is refused and leaves nothing behind.
    const QStringList before = tree(dir.path());
    EXPECT_EQ(failure([&] {
                  app::initWorkstation(dir.path() + QStringLiteral("/second"),
                                       dir.path() + QStringLiteral("/data2"), c);
              }),
              3204);
    EXPECT_EQ(tree(dir.path()), before);
    // A further workstation of the server's data folder keeps its control database to itself.
    app::initWorkstation(dir.path() + QStringLiteral("/third"), data);
    EXPECT_FALSE(db::Database::open(dir.path() + QStringLiteral("/third/KXcontrl.mdb"))->onServer());
}

TEST(Init, InstallsTheDefaultReportsWithoutReplacingTheDistributorsOwn)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/prog");
    const QString data = dir.path() + QStringLiteral("/data/");
    QDir().mkpath(data);
    {
        QFile own(data + QStringLiteral("C_LIST.RPT"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("our own list");
    }
    app::initWorkstation(program, data);
    ASSERT_FALSE(app::catalogue().reports.empty());
    for (const auto& r : app::catalogue().reports) {
        const auto path = files::findFile(data, r.fileName);
        ASSERT_TRUE(path) << r.fileName.toStdString();
        if (r.fileName == QStringLiteral("c_list.rpt")) continue;
        QFile f(*path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_TRUE(text.contains("\r\n")) << r.fileName.toStdString();
        EXPECT_FALSE(text.contains("\n\n")) << "bare line ends in " << r.fileName.toStdString();
        EXPECT_NO_THROW(report::Definition::load(*path, data)) << r.fileName.toStdString();
    }
    QFile own(data + QStringLiteral("C_LIST.RPT"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("our own list"));
    EXPECT_EQ(QDir(data).entryList({QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files).size(),
              static_cast<int>(app::catalogue().reports.size()));
    // Every default definition reads as it is built in, too.
    for (const auto& r : app::catalogue().reports)
        EXPECT_NO_THROW(report::Definition::parse(QString::fromUtf8(r.text), r.fileName))
            << r.fileName.toStdString();
}

// The rebuild's delivered database: empty, in the layout before the first schema patch; never made
// over one that is there.
TEST(KestrixInit, TheRebuildsDatabaseIsDeliveredInTheLayoutBeforeThePatches)
{
    QTemporaryDir dir;
    for (const int expected : {0, 1}) {
        QProcess init;
        init.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrix-init"),
                   {QStringLiteral("--dbfix-baseline"), dir.path()});
        ASSERT_TRUE(init.waitForFinished(60000));
        EXPECT_EQ(init.exitCode(), expected) << init.readAllStandardError().toStdString();
    }
    auto vezed = db::Database::open(dir.filePath(QStringLiteral("vezED.mdb")));
    EXPECT_EQ(data::schemaDump(*vezed), data::layoutBeforePatches());
    EXPECT_EQ(vezed->scalar(QStringLiteral("SELECT COUNT(*) FROM Options_Other")).toInt(), 0);
}

// What kestrix-init prints on its standard output for a workstation.
QString runInit(const QString& program, const QString& data)
{
    QProcess init;
    init.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrix-init"), {program, data});
    EXPECT_TRUE(init.waitForFinished(60000));
    EXPECT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    return QString::fromUtf8(init.readAllStandardOutput());
}

// A data folder made without a feature's side database (as scripts/run makes one) gets it later from
// "kestrix-init --add", which leaves every other file of the folder, and a side database it has, alone.
TEST(KestrixInit, AddGivesADataFolderInUseTheSideDatabasesItLacksAndChangesNothingElse)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    runInit(dir.filePath(QStringLiteral("prog")), data);
    const auto add = [&](const QStringList& args) {
        QProcess init;
        init.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrix-init"),
                   QStringList{QStringLiteral("--add")} + args);
        EXPECT_TRUE(init.waitForFinished(60000));
        return std::pair{init.exitCode(),
                         QString::fromUtf8(init.readAllStandardOutput() + init.readAllStandardError())};
    };
    const auto names = [](const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };
    const QString finance = receivables::financeChargesFileName();
    const QString commission = customers::commissionFileName();
    const QStringList before = names(data);
    const QByteArray mainBefore = test::fileBytes(data + QStringLiteral("/Kestrix.mdb"));
    ASSERT_FALSE(before.contains(finance));
    ASSERT_FALSE(before.contains(commission));

    const auto [made, madeText] =
        add({data, QStringLiteral("--finance-charges"), QStringLiteral("--commission")});
    ASSERT_EQ(made, 0) << madeText.toStdString();
    EXPECT_TRUE(madeText.contains(QStringLiteral("Made ") + finance)) << madeText.toStdString();
    EXPECT_TRUE(madeText.contains(QStringLiteral("Made ") + commission)) << madeText.toStdString();
    // Besides the two (and what a database keeps beside it), the folder holds what it held.
    const QStringList after = names(data);
    for (const QString& name : before)
        EXPECT_TRUE(after.contains(name)) << name.toStdString();
    for (const QString& name : after)
        EXPECT_TRUE(before.contains(name) || name.startsWith(finance) || name.startsWith(commission))
            << name.toStdString();
    EXPECT_TRUE(after.contains(finance) && after.contains(commission));
    EXPECT_EQ(test::fileBytes(data + QStringLiteral("/Kestrix.mdb")), mainBefore);
    EXPECT_TRUE(db::Database::open(data + QLatin1Char('/') + finance)->hasTable(receivables::lastRunTableDef().name));
    {
        auto db = db::Database::open(data + QLatin1Char('/') + commission);
        ASSERT_TRUE(db->hasTable(customers::commissionsTableDef().name));
        db->execute(QStringLiteral("CREATE TABLE Kept (K INTEGER)"));
    }

    // Asked again: what is there stays as it is.
    const auto [again, againText] = add({data, QStringLiteral("--commission")});
    ASSERT_EQ(again, 0) << againText.toStdString();
    EXPECT_TRUE(againText.contains(commission + QStringLiteral(" already; it was left as it is.")))
        << againText.toStdString();
    EXPECT_TRUE(db::Database::open(data + QLatin1Char('/') + commission)->hasTable(QStringLiteral("Kept")));

    // A folder without a main database, and a call without a side database or with a new folder's
    // options, are refused, and nothing is made.
    const QString empty = dir.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    const auto [noMain, noMainText] = add({empty, QStringLiteral("--finance-charges")});
    EXPECT_EQ(noMain, 1);
    EXPECT_TRUE(noMainText.contains(QStringLiteral("holds no main database"))) << noMainText.toStdString();
    EXPECT_TRUE(names(empty).isEmpty());
    EXPECT_EQ(add({data}).first, 2);
    EXPECT_EQ(add({data, QStringLiteral("--filing-state"), QStringLiteral("MI"), QStringLiteral("--pick-log")}).first,
              2);
    EXPECT_FALSE(files::fileExists(data, QStringLiteral("pickLog.mdb")));
}

// kestrix-init --add with these arguments: its exit code and all it printed.
std::pair<int, QString> runAdd(const QStringList& args)
{
    QProcess init;
    init.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrix-init"),
               QStringList{QStringLiteral("--add")} + args);
    EXPECT_TRUE(init.waitForFinished(60000));
    return {init.exitCode(), QString::fromUtf8(init.readAllStandardOutput() + init.readAllStandardError())};
}

// A failed --add takes away only the work database it was making: the side database it had put in
// place already stays, whole (a workstation may have opened it meanwhile), and so does what another
// workstation wrote into the folder meanwhile (a route update run's file, its work copy and its log),
// whether the second database cannot be made at all or fails once made.
TEST(KestrixInit, AFailedAddTakesAwayOnlyWhatItMadeItself)
{
    const QString finance = receivables::financeChargesFileName();
    const QString commission = customers::commissionFileName();
    const struct {
        const char* what;
        bool failsOnceMade; // else a folder stands where its lock file goes
    } cases[] = {{"the second cannot be made", false}, {"the second fails once made", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
        runInit(dir.filePath(QStringLiteral("prog")), data);
        if (!c.failsOnceMade)
            QDir().mkpath(data::sideDatabaseWorkPath(data + commission) + QStringLiteral(".lck"));
        const QStringList before = tree(data);
        const std::map<QString, QByteArray> meanwhile = {
            {QStringLiteral("Kestrix_update00.mdb"), QByteArray("a route update file")},
            {QStringLiteral("Kestrix_update99.mdb"), QByteArray("its work copy")},
            {QStringLiteral("RouteUpdateLog.txt"), QByteArray("Route update file for 00\r\n")}};
        data::setSideDatabaseMadeHook([&](const QString& work) {
            if (QFileInfo(work).fileName().contains(finance)) {
                for (const auto& [name, bytes] : meanwhile) {
                    QFile f(data + name);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
                    f.write(bytes);
                }
                return;
            }
            throw Error(err::DiskFull, QStringLiteral("Disk full"));
        });
        QStringList inPlace;
        EXPECT_NE(failure([&] {
                      data::addSideDatabases(app::catalogue(), data, {finance, commission},
                                             [&](const QString& name) { inPlace << name; });
                  }),
                  0);
        data::setSideDatabaseMadeHook({});
        EXPECT_EQ(inPlace, QStringList{finance});
        QStringList after;
        for (const QString& line : tree(data))
            if (std::none_of(
                    meanwhile.begin(), meanwhile.end(),
                    [&](const auto& m) { return line.startsWith(data + m.first + QLatin1Char(' ')); }) &&
                !line.startsWith(data + finance + QLatin1Char(' ')))
                after << line;
        EXPECT_EQ(after, before);
        for (const auto& [name, bytes] : meanwhile)
            EXPECT_EQ(test::fileBytes(data + name), bytes) << name.toStdString();
        EXPECT_TRUE(db::Database::open(data + finance)->hasTable(receivables::lastRunTableDef().name));
    }
}

// Something under a side database's name that is not that database (an empty file or one without its
// tables, as a run killed while it made one left them, another program's database, a file of anything
// else, and what is no file: a folder, a named pipe, a socket, a link that leads nowhere or to a
// folder) is never taken for it: --add names it and what it is before anything is made, and changes
// nothing. A named pipe is not opened, so nothing waits on it. What is no file of its own under the
// name of the file a run holds while it makes the database (a named pipe, a folder, a link) is told in
// the same words, naming that file, and never waited on. What a run
// killed halfway left under the work name is no such thing: it goes, and the database is made whole;
// while another run is making it, nothing is made.
TEST(KestrixInit, AddTakesOnlyAWholeSideDatabaseForOneThere)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    runInit(dir.filePath(QStringLiteral("prog")), data);
    const QString finance = receivables::financeChargesFileName();
    const QString path = data + finance;
    const QString work = data::sideDatabaseWorkPath(path);
    const QString lastRun = receivables::lastRunTableDef().name;
    QStringList tables; // what a finance charges database holds
    for (const data::SideDatabase& side : app::catalogue().sides)
        if (side.fileName == finance)
            for (const db::TableDef& t : side.tables)
                tables << t.name;
    const QString without = QStringLiteral("it is a database without its tables (%1)").arg(tables.join(", "));
    const auto write = [](const QString& at, const QByteArray& bytes) {
        QFile f(at);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        f.write(bytes);
    };
    const auto database = [](const QString& at, const char* table) {
        auto db = db::Database::createFile(at);
        if (table) db->execute(QStringLiteral("CREATE TABLE %1 (K INTEGER)").arg(QLatin1String(table)));
    };
    std::unique_ptr<db::Database> making; // a run at work on it
    const QString nowhere = dir.filePath(QStringLiteral("gone.mdb"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QByteArray name = QFile::encodeName(path);
    // The file a run holds while it makes the database: something else there is told as plainly, and
    // never waited on.
    const QString claim = work + QStringLiteral(".claim");
    const QByteArray claimName = QFile::encodeName(claim);
    const QString inTheClaimsWay = claim +
                                   QStringLiteral(" is there, but it is not the claim file of a run of "
                                                  "kestrix-init making ") +
                                   finance +
                                   QStringLiteral(": it is %1. Nothing was added; move it out of the "
                                                  "way and run kestrix-init --add again. (3343)");
    const QString aFile = dir.filePath(QStringLiteral("a-file"));
    write(aFile, "x");
    const struct {
        const char* what;
        std::function<void()> lay;
        int exit;
        QString said;
        bool aboutTheClaim = false;
    } cases[] = {
        {"an empty file", [&] { write(path, {}); }, 1, QStringLiteral("it is empty (0 bytes)")},
        {"a database without its tables", [&] { database(path, nullptr); }, 1, without},
        {"another program's database", [&] { database(path, "Other"); }, 1, without},
        {"a file of something else", [&] { write(path, QByteArray(4096, 'x')); }, 1,
         QStringLiteral("it is no database")},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(path)); }, 1, QStringLiteral("it is a folder.")},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); }, 1,
         QStringLiteral("it is a named pipe (FIFO).")},
        {"a socket", [&] { ASSERT_EQ(::mknod(name.constData(), S_IFSOCK | 0600, 0), 0); }, 1,
         QStringLiteral("it is a socket.")},
        {"a link that leads nowhere", [&] { ASSERT_TRUE(QFile::link(nowhere, path)); }, 1,
         QStringLiteral("it is a link to %1, which is not there.").arg(nowhere)},
        {"a link to a folder", [&] { ASSERT_TRUE(QFile::link(elsewhere, path)); }, 1,
         QStringLiteral("it is a link to %1, which is a folder.").arg(elsewhere)},
        {"a run's work database left half-made",
         [&] {
             database(work, nullptr);
             write(work + QStringLiteral("-journal"), {});
         },
         0, QStringLiteral("Made ") + finance},
        {"a run making it just now", [&] { making = db::Database::create(work); }, 1,
         finance + QStringLiteral(" is being made by another run of kestrix-init just now")},
        {"a named pipe under the claim file's name",
         [&] { ASSERT_EQ(::mkfifo(claimName.constData(), 0600), 0); }, 1,
         inTheClaimsWay.arg(QStringLiteral("a named pipe (FIFO)")), true},
        {"a folder under the claim file's name", [&] { ASSERT_TRUE(QDir().mkdir(claim)); }, 1,
         inTheClaimsWay.arg(QStringLiteral("a folder")), true},
        {"a link to a file under the claim file's name", [&] { ASSERT_TRUE(QFile::link(aFile, claim)); }, 1,
         inTheClaimsWay.arg(QStringLiteral("a link to %1").arg(aFile)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.lay();
        const QStringList before = tree(data);
        const auto [exit, said] = runAdd({data, QStringLiteral("--finance-charges")});
        EXPECT_EQ(exit, c.exit) << said.toStdString();
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        if (exit != 0) {
            if (c.exit == 1 && !making && !c.aboutTheClaim) {
                EXPECT_TRUE(said.contains(
                    path + QStringLiteral(" is there, but it is not the side database ") + finance))
                    << said.toStdString();
            }
            EXPECT_EQ(tree(data), before);
        } else {
            EXPECT_TRUE(db::Database::open(path)->hasTable(lastRun));
            EXPECT_TRUE(
                QDir(data)
                    .entryList({QLatin1Char('.') + finance + QLatin1Char('*')}, QDir::Files | QDir::Hidden)
                    .isEmpty());
        }
        making.reset();
        for (const QString& left :
             QDir(data).entryList({finance + QLatin1Char('*'), QLatin1Char('.') + finance + QLatin1Char('*')},
                                  QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_TRUE(QFile::remove(data + left) || QDir().rmdir(data + left)) << left.toStdString();
    }
}

// A second run started while the first is making a side database (its work database made, not yet in
// place) leaves the first's work database alone: it makes nothing and says that another run is making
// it, and the first puts every one it was asked for in place.
TEST(KestrixInit, ASecondAddWhileTheFirstIsMakingLeavesTheFirstsWorkAlone)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    QDir().mkpath(data);
    std::optional<test::ServerDatabase> server;
    if (test::onServer()) {
        server.emplace();
        server->useWithMain(data);
    } else {
        runInit(dir.filePath(QStringLiteral("prog")), data);
    }
    const QString finance = receivables::financeChargesFileName();
    const QString commission = customers::commissionFileName();
    std::vector<std::pair<int, QString>> second;
    data::setSideDatabaseMadeHook([&](const QString& work) {
        if (QFileInfo(work).fileName().contains(finance))
            second.push_back(
                runAdd({data, QStringLiteral("--finance-charges"), QStringLiteral("--commission")}));
    });
    QStringList made;
    EXPECT_EQ(failure([&] {
                  made = data::addSideDatabases(app::catalogue(), data, {finance, commission});
              }),
              0);
    data::setSideDatabaseMadeHook({});
    EXPECT_EQ(made, (QStringList{finance, commission}));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].first, 1) << second[0].second.toStdString();
    EXPECT_TRUE(second[0].second.contains(data + finance +
                                          QStringLiteral(" is being made by another run of kestrix-init just "
                                                         "now; nothing was added. (3262)")))
        << second[0].second.toStdString();
    EXPECT_TRUE(db::Database::open(data + finance)->hasTable(receivables::lastRunTableDef().name));
    EXPECT_TRUE(db::Database::open(data + commission)->hasTable(customers::commissionsTableDef().name));
    EXPECT_TRUE(QDir(data).entryList({QStringLiteral(".*.new*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// On a file system without hard links and without the rename that never replaces a file, a side
// database cannot take its name without the risk of replacing one that appeared meanwhile: --add says
// what the data folder needs, names no hidden work file, and leaves the folder as it was.
TEST(KestrixInit, AddOnAFileSystemWithoutHardLinksSaysWhatTheDataFolderNeeds)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    runInit(dir.filePath(QStringLiteral("prog")), data);
    const QString finance = receivables::financeChargesFileName();
    const QStringList before = tree(data);
    QProcess init;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"),
               QCoreApplication::applicationDirPath() + QStringLiteral("/kx_no_links_shim.so"));
    init.setProcessEnvironment(env);
    init.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrix-init"),
               {QStringLiteral("--add"), data, QStringLiteral("--finance-charges")});
    ASSERT_TRUE(init.waitForFinished(60000));
    const QString said = QString::fromUtf8(init.readAllStandardOutput() + init.readAllStandardError());
    EXPECT_EQ(init.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(
        said.contains(QStringLiteral("Cannot put '%1' in place: the file system of %2 has neither hard "
                                     "links nor a rename that never replaces a file. The data folder "
                                     "must be on a local file system that has them (ext4, XFS or "
                                     "Btrfs). (70)")
                          .arg(data + finance, QDir::cleanPath(data))))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral(".new"))) << said.toStdString();
    EXPECT_EQ(tree(data), before);
}

// On a server the side databases are schemas there, made under their work names as files are: a failed
// --add drops only the work schema it was making and keeps the one it had put in place, a schema under
// the name without its tables is refused, and what a killed run left under a work name goes.
TEST(KestrixInit, OnAServerAddMakesEachSideSchemaWholeAndTakesAwayOnlyItsOwn)
{
    if (!test::onServer()) GTEST_SKIP() << "needs a server; the suite's server run (scripts/test) has one";
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    QDir().mkpath(data);
    test::ServerDatabase server;
    server.useWithMain(data);
    const QString finance = receivables::financeChargesFileName();
    const QString commission = customers::commissionFileName();
    const auto databases = [&] {
        QStringList names = db::Database::databasesIn(data);
        names.sort();
        return names;
    };
    const QStringList before = databases();

    data::setSideDatabaseMadeHook([&](const QString& work) {
        if (QFileInfo(work).fileName().contains(finance)) {
            QFile log(data + QStringLiteral("RouteUpdateLog.txt"));
            ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            return;
        }
        throw Error(err::DiskFull, QStringLiteral("Disk full"));
    });
    EXPECT_NE(failure([&] { data::addSideDatabases(app::catalogue(), data, {finance, commission}); }), 0);
    data::setSideDatabaseMadeHook({});
    QStringList withFinance = before;
    withFinance << finance.toLower();
    withFinance.sort();
    EXPECT_EQ(databases(), withFinance);
    EXPECT_TRUE(db::Database::open(data + finance)->hasTable(receivables::lastRunTableDef().name));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("RouteUpdateLog.txt")));
    EXPECT_TRUE(db::removeDatabase(data + finance));
    EXPECT_EQ(databases(), before);

    {
        auto bare = db::Database::create(data + finance);
    }
    EXPECT_EQ(failure([&] { data::addSideDatabases(app::catalogue(), data, {finance}); }), err::NotADatabase);
    EXPECT_TRUE(db::removeDatabase(data + finance));

    {
        auto left = db::Database::create(data::sideDatabaseWorkPath(data + finance));
    }
    EXPECT_EQ(data::addSideDatabases(app::catalogue(), data, {finance}), QStringList{finance});
    EXPECT_TRUE(db::Database::open(data + finance)->hasTable(receivables::lastRunTableDef().name));
    QStringList after = before;
    after << finance.toLower();
    after.sort();
    EXPECT_EQ(databases(), after);

    // A killed run's work schema with tables in it goes with all it holds, and what the server says of
    // that is for its log: the user reads only what was made.
    {
        auto left = db::Database::create(data::sideDatabaseWorkPath(data + commission));
        left->execute(QStringLiteral("CREATE TABLE Half (K INTEGER)"));
        left->execute(QStringLiteral("CREATE VIEW HalfView AS SELECT K FROM Half"));
    }
    const auto [exit, said] = runAdd({data, QStringLiteral("--commission")});
    EXPECT_EQ(exit, 0) << said.toStdString();
    EXPECT_EQ(said.toStdString(),
              QStringLiteral("Made %1 in %2.\nEach workstation has the feature from its next start.\n")
                  .arg(commission, data)
                  .toStdString());
}

// The filing state and the picker log are the new data folder's when asked for; a state that is no
// state makes nothing.
TEST(KestrixInit, TheFilingStateAndThePickerLogAreMadeOnRequest)
{
    QTemporaryDir dir;
    const auto run = [&](const QString& folder, const QStringList& options) {
        QProcess init;
        init.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrix-init"),
                   QStringList{dir.filePath(folder + QStringLiteral("/prog")),
                               dir.filePath(folder + QStringLiteral("/data"))} +
                       options);
        EXPECT_TRUE(init.waitForFinished(60000));
        return std::pair{init.exitCode(),
                         QString::fromUtf8(init.readAllStandardOutput() + init.readAllStandardError())};
    };
    const auto filingState = [&](const QString& folder) {
        auto main = db::Database::open(dir.filePath(folder + QStringLiteral("/data/Kestrix.mdb")));
        return main->scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 100"));
    };
    const auto [asked, askedText] =
        run(QStringLiteral("oh"),
            {QStringLiteral("--filing-state"), QStringLiteral("oh"), QStringLiteral("--pick-log")});
    ASSERT_EQ(asked, 0) << askedText.toStdString();
    EXPECT_TRUE(askedText.contains(QStringLiteral("Special Reporting files for the state OH.")))
        << askedText.toStdString();
    EXPECT_EQ(filingState(QStringLiteral("oh")).toString(), QStringLiteral("OH"));
    auto pickLog = db::Database::open(dir.filePath(QStringLiteral("oh/data/pickLog.mdb")));
    EXPECT_EQ(pickLog->scalar(QStringLiteral("SELECT COUNT(*) FROM pickers")).toInt(), 0);

    const auto [plain, plainText] = run(QStringLiteral("plain"), {});
    ASSERT_EQ(plain, 0);
    EXPECT_TRUE(
        plainText.contains(QStringLiteral("Special Reporting stays off until the filing state is set")));
    EXPECT_TRUE(filingState(QStringLiteral("plain")).isNull());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plain/data/pickLog.mdb"))));

    const auto [refused, refusedText] =
        run(QStringLiteral("bad"), {QStringLiteral("--filing-state"), QStringLiteral("Ohio")});
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(refusedText.contains(QStringLiteral("two-letter code"))) << refusedText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("bad/data/Kestrix.mdb"))));

    // The folder made for Florida has the database its filing keeps.
    const auto [florida, floridaText] =
        run(QStringLiteral("fl"), {QStringLiteral("--filing-state"), QStringLiteral("fl")});
    ASSERT_EQ(florida, 0) << floridaText.toStdString();
    EXPECT_TRUE(files::fileExists(dir.filePath(QStringLiteral("fl/data")), filings::floridaFileName()));
    EXPECT_FALSE(files::fileExists(dir.filePath(QStringLiteral("oh/data")), filings::floridaFileName()));

    // A state the program does not file for is refused too, naming the ones it does; --help lists them.
    const QString offered = app::filingStates().join(QStringLiteral(", "));
    const auto [unknown, unknownText] =
        run(QStringLiteral("zz"), {QStringLiteral("--filing-state"), QStringLiteral("ZZ")});
    EXPECT_EQ(unknown, 1);
    EXPECT_TRUE(unknownText.contains(QStringLiteral("\"ZZ\""))) << unknownText.toStdString();
    EXPECT_TRUE(unknownText.contains(offered)) << unknownText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("zz/data/Kestrix.mdb"))));
    QProcess help;
    help.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrix-init"), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(60000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(help.readAllStandardOutput()).contains(QStringLiteral("--filing-state ST: one of ") + offered));
}

TEST(KestrixInit, EachNewDataFolderGetsCodesOfItsOwnTheDatabaseKeepsOnlyHashed)
{
    QTemporaryDir dir;
    std::vector<QStringList> told;
    for (const char* place : {"/one", "/two"}) {
        const QString folder = dir.path() + QString::fromLatin1(place);
        auto codes = toldCodes(runInit(folder + QStringLiteral("/prog"), folder + QStringLiteral("/data")));
        // The forms the entry boxes and the people typing them expect.
        const struct {
            admin::Secret which;
            const char* form;
        } forms[] = {
            {admin::Secret::SupportPassword, "%[A-HJ-NP-Z]{4}"},
            {admin::Secret::ManagerPassword, "[0-9]{5}"},
            {admin::Secret::SalesEditUnlockCode, "[0-9]{10}"},
            {admin::Secret::DeletionToolWord, "[A-HJ-NP-Z]{8}"},
        };
        for (const auto& f : forms)
            EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(f.form)))
                            .match(codes[f.which])
                            .hasMatch())
                << codes[f.which].toStdString();

        // The database keeps a hash of each, and none of them anywhere as typed, not even inside a text.
        auto main = db::Database::open(folder + QStringLiteral("/data/Kestrix.mdb"));
        const auto kept = main->rows(QStringLiteral("SELECT Setting_Value FROM Installation_Settings"));
        EXPECT_EQ(kept.size(), std::size(forms));
        // Argon2id, with the program's own limits: moderate for the codes, interactive for sign-on.
        for (const db::Row& r : kept)
            EXPECT_TRUE(r.value(QStringLiteral("Setting_Value"))
                            .toString()
                            .startsWith(QStringLiteral("$argon2id$v=19$m=262144,t=3,p=1$")));
        const auto users = main->rows(QStringLiteral("SELECT UserPassword FROM Users"));
        ASSERT_FALSE(users.empty());
        for (const db::Row& r : users)
            EXPECT_TRUE(r.value(QStringLiteral("UserPassword"))
                            .toString()
                            .startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")));
        for (const QString& table : main->tables())
            for (const db::Row& row :
                 main->rows(QStringLiteral("SELECT * FROM ") + db::Database::quoteName(table)))
                for (const QVariant& v : row.values()) {
                    // A hash's own digits and base64 are no code.
                    if (admin::isSecretHash(v.toString())) continue;
                    const QStringList words =
                        v.toString().split(QRegularExpression(QStringLiteral("[^A-Za-z0-9%]+")));
                    for (const auto& f : forms)
                        EXPECT_FALSE(words.contains(codes[f.which], Qt::CaseInsensitive))
                            << table.toStdString() << ": " << v.toString().toStdString();
                }

        // A further workstation of the data folder is told nothing new.
        const QString again = runInit(folder + QStringLiteral("/prog2"), folder + QStringLiteral("/data"));
        EXPECT_TRUE(toldCodes(again).empty()) << again.toStdString();
        QStringList drawn;
        for (const auto& f : forms)
            drawn << codes[f.which];
        told.push_back(drawn);
    }
    EXPECT_NE(told[0], told[1]) << told[0].join(QLatin1Char(' ')).toStdString();
}

// A new site's first run: the program stands in the program folder it starts from, and the new data
// folder asks who signs on.
TEST(KestrixInit, PutsTheProgramIntoTheProgramFolderAndANewDataFolderAsksForSignOn)
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/prog");
    const QString told = runInit(program, dir.path() + QStringLiteral("/data"));
    const QFileInfo built(QCoreApplication::applicationDirPath() + QStringLiteral("/Kestrix"));
    const QFileInfo put(program + QStringLiteral("/Kestrix"));
    ASSERT_TRUE(put.isFile()) << told.toStdString();
    EXPECT_TRUE(put.isExecutable());
    EXPECT_EQ(put.size(), built.size());
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Kestrix.new")));
    EXPECT_TRUE(told.contains(put.absoluteFilePath())) << told.toStdString();
    // It tells what it has done, not what is left to do, naming each program it copied.
    QStringList helpers;
    for (const QString& helper : app::helperPrograms())
        helpers << put.absolutePath() + QLatin1Char('/') + helper;
    EXPECT_TRUE(told.contains(QStringLiteral("The program is now in the program folder as %1, with its %2 %3; "
                                             "start it from there.")
                                  .arg(put.absoluteFilePath(),
                                       helpers.size() == 1 ? QStringLiteral("helper") : QStringLiteral("helpers"),
                                       helpers.join(QStringLiteral(", ")))))
        << told.toStdString();
    // Beside it every helper the program starts from its own folder, the Jet file reader among them.
    ASSERT_TRUE(app::helperPrograms().contains(QStringLiteral("kx-jet-read")));
    for (const QString& helper : app::helperPrograms()) {
        const QFileInfo beside(program + QLatin1Char('/') + helper);
        EXPECT_TRUE(beside.isExecutable()) << helper.toStdString();
        EXPECT_EQ(beside.size(), QFileInfo(built.absolutePath() + QLatin1Char('/') + helper).size());
        EXPECT_FALSE(QFileInfo::exists(beside.filePath() + QStringLiteral(".new")));
    }
    EXPECT_FALSE(told.contains(QStringLiteral("not beside kestrix-init"))) << told.toStdString();
    auto main = db::Database::open(dir.path() + QStringLiteral("/data/Kestrix.mdb"));
    EXPECT_TRUE(main->scalar(QStringLiteral("SELECT security_on FROM Settings")).toBool());

    // A further workstation's folder gets its own copy; the folder the program is built in keeps its own.
    runInit(dir.path() + QStringLiteral("/prog2"), dir.path() + QStringLiteral("/data"));
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/prog2/Kestrix")).isExecutable());
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/prog2/kx-jet-read")).isExecutable());
    EXPECT_EQ(app::installProgram(built.absolutePath(), built.absolutePath()), QString());
    EXPECT_EQ(app::installProgram(dir.path() + QStringLiteral("/nowhere"), program), QString());
}

} // namespace
} // namespace kx
