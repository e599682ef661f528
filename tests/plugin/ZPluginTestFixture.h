#pragma once

#include "config/ZTrace.h"
#include "platform/ZCodePage.h"
#include "platform/ZPlatform.h"
#include "support/ZTempDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

// A test with a temporary library directory of its own and every trace level switched on, whose
// trace lines it can read back without their time stamps ("WRN,00000000,text").
class ZPluginTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZTrace::SetTraceDirectory(m_dir.filePath(QStringLiteral("Trace")));
        ZTrace::SetTraceLogLevel(4);
        QDir().mkpath(ZPlatform::PluginDirectory());
    }
    void TearDown() override { ZTrace::SetTraceLogLevel(0); }

    // The lines of the trace files in p_sDirectory, by default those of this test.
    QStringList TraceLines(const QString& p_sDirectory = QString()) const
    {
        QStringList hLines;
        const QDir hTrace(p_sDirectory.isNull() ? m_dir.filePath(QStringLiteral("Trace")) : p_sDirectory);
        for (const QString& sFile : hTrace.entryList({QStringLiteral("ZM*.log")}, QDir::Files, QDir::Name)) {
            QFile hFile(hTrace.filePath(sFile));
            if (!hFile.open(QIODevice::ReadOnly))
                continue;
            for (const QString& sLine : ZCodePage::FromCp932(hFile.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                hLines << sLine.section(QLatin1Char(','), 1);
        }
        return hLines;
    }
    // The trace lines other than debug lines.
    QStringList ReportedLines() const { return TraceLines().filter(QRegularExpression(QStringLiteral("^(?!DBG,)"))); }

    ZTempLibraryDir m_dir;
};
