#pragma once

#include "config/ZTrace.h"
#include "platform/ZCodePage.h"
#include "support/ZScriptedDialogs.h"
#include "support/ZTempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

// Each test gets a library directory of its own, its trace there at debug level, and dialogs
// that answer from a script instead of waiting for a person.
class ZEditFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZTrace::SetClock(&FixedClock);
        ZTrace::SetTraceDirectory(m_hDir.filePath(QStringLiteral("Trace")));
        ZTrace::SetTraceLogLevel(4);
        auto hDialogs = std::make_unique<ZScriptedDialogs>();
        m_pDialogs = hDialogs.get();
        m_hDialogGuard = ZDialogs::Replace(std::move(hDialogs));
    }
    void TearDown() override
    {
        ZTrace::SetTraceLogLevel(0);
        ZTrace::SetClock(nullptr);
    }

    // The descriptions of the trace lines of one level tag ("ERR", "DBG"), in order.
    QStringList TraceLines(const QString& p_sTag) const
    {
        QFile hFile(m_hDir.filePath(QStringLiteral("Trace/ZM20090401.log")));
        if (!hFile.open(QIODevice::ReadOnly))
            return {};
        QStringList hLines;
        for (const QString& sLine : ZCodePage::FromCp932(hFile.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList hFields = sLine.split(u',');
            if (hFields.size() >= 4 && hFields[1] == p_sTag)
                hLines.append(sLine.section(u',', 3));
        }
        return hLines;
    }
    QStringList ErrorLines() const { return TraceLines(QStringLiteral("ERR")); }

    // Writes a file of p_nSize bytes below the test directory and returns its path.
    QString MakeFile(const QString& p_sRelative, qint64 p_nSize = 10) const
    {
        const QString sPath = m_hDir.filePath(p_sRelative);
        QDir().mkpath(QFileInfo(sPath).absolutePath());
        QFile hFile(sPath);
        if (hFile.open(QIODevice::WriteOnly))
            hFile.write(QByteArray(p_nSize, 'x'));
        return sPath;
    }

    static QDateTime FixedClock() { return QDateTime(QDate(2009, 4, 1), QTime(10, 0, 0)); }

    ZTempLibraryDir m_hDir;
    ZScriptedDialogs* m_pDialogs = nullptr;
    std::unique_ptr<ZDialogs::Replacement> m_hDialogGuard;
};
