#pragma once

// What another account of the workstations' group can do between a job's read of a shared file and the
// removal of its name after the job's commit, done at the last moment (the outbox's, just before it
// takes the name away), and what each must leave behind.

#include "db/db.h"
#include "platform/error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kx::test
{

enum class BeforeRemoval {
    Nothing,
    FolderLinkedOut,    // the folder holding the file exchanged for a link to an outside folder
    NameGivenToAnother, // the file read renamed away and another file put at its name
    Stop                // the run stops after its commit, before the removal; the next open goes on
};
inline constexpr BeforeRemoval kEveryMomentBeforeRemoval[] = {
    BeforeRemoval::Nothing, BeforeRemoval::FolderLinkedOut, BeforeRemoval::NameGivenToAnother,
    BeforeRemoval::Stop};

inline const char* beforeRemovalName(BeforeRemoval b)
{
    switch (b) {
    case BeforeRemoval::Nothing:
        return "nothing in between";
    case BeforeRemoval::FolderLinkedOut:
        return "its folder linked out";
    case BeforeRemoval::NameGivenToAnother:
        return "its name given to another file";
    case BeforeRemoval::Stop:
        return "a stop before the removal";
    }
    return "";
}

inline QByteArray bytesAt(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nothing)");
}

// Acts once, when the outbox comes to remove `file`, and checks afterwards that only the file read
// went. `outside` is a folder beside the shared one, holding a file of the same name.
class RemovalMoment
{
public:
    RemovalMoment(BeforeRemoval what, QString file, QString outside)
        : m_what(what), m_file(std::move(file)), m_outside(std::move(outside))
    {
        const QString outsideFile = m_outside + QFileInfo(m_file).fileName();
        QDir().mkpath(m_outside);
        QFile f(outsideFile);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OUTSIDE");
        f.close();
        db::setOutboxSeam([this](const QString& target) {
            if (target != m_file || m_done) return;
            m_done = true;
            act();
        });
    }
    ~RemovalMoment() { db::setOutboxSeam({}); }
    RemovalMoment(const RemovalMoment&) = delete;
    RemovalMoment& operator=(const RemovalMoment&) = delete;

    // Runs the job that reads the file and commits: only the stop may fail it.
    void run(const std::function<void()>& job) const
    {
        try {
            job();
        } catch (const Error& e) {
            EXPECT_EQ(m_what, BeforeRemoval::Stop) << e.description().toStdString();
        }
    }
    // After the job: `reopen` opens the main database again (which carries out what a stop left).
    void expectOnlyTheFileReadGone(const std::function<void()>& reopen)
    {
        EXPECT_TRUE(m_done) << "the file was never handed over for removal";
        db::setOutboxSeam({});
        if (m_what == BeforeRemoval::Stop) {
            EXPECT_TRUE(QFileInfo::exists(m_file)) << "removed before the stop";
            reopen();
        }
        EXPECT_EQ(bytesAt(m_outside + QFileInfo(m_file).fileName()), QByteArray("OUTSIDE"))
            << "outside touched";
        switch (m_what) {
        case BeforeRemoval::Nothing:
        case BeforeRemoval::Stop:
            EXPECT_FALSE(QFileInfo::exists(m_file)) << "the file read stayed";
            break;
        case BeforeRemoval::FolderLinkedOut:
            EXPECT_TRUE(QFileInfo::exists(m_real + QFileInfo(m_file).fileName())) << "the file read went";
            break;
        case BeforeRemoval::NameGivenToAnother:
            EXPECT_EQ(bytesAt(m_file), QByteArray("ANOTHER")) << "the other file went";
            break;
        }
    }

    // Acts at once, for a removal that is not the outbox's (the test calls it at the moment before).
    void now()
    {
        if (m_done) return;
        m_done = true;
        act();
    }

private:
    void act()
    {
        const QFileInfo at(m_file);
        switch (m_what) {
        case BeforeRemoval::Nothing:
            return;
        case BeforeRemoval::FolderLinkedOut: {
            const QString folder = at.absolutePath();
            m_real = folder + QStringLiteral(".real/");
            EXPECT_TRUE(QDir().rename(folder, folder + QStringLiteral(".real")));
            EXPECT_TRUE(QFile::link(QDir::cleanPath(m_outside), folder));
            return;
        }
        case BeforeRemoval::NameGivenToAnother: {
            // Kept under another name, so that its inode is not given to the new file.
            EXPECT_TRUE(QFile::rename(m_file, m_file + QStringLiteral(".read")));
            QFile f(m_file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ANOTHER");
            return;
        }
        case BeforeRemoval::Stop:
            throw Error(err::PathFileAccess, QStringLiteral("stopped before the removal"));
        }
    }

    BeforeRemoval m_what;
    QString m_file;
    QString m_outside;
    QString m_real;
    bool m_done = false;
};

} // namespace kx::test
