#pragma once

#include "platform/ZPlatform.h"
#include "support/ZTempDir.h"
#include "support/ZTraceCapture.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// A fresh user data directory with the trace at debug level, and the paths and files of today's
// logs inside it. The trace has a fixed clock, so its file is the same whenever the test runs.
class StoreTest : public ::testing::Test
{
protected:
    static QString Month() { return QDate::currentDate().toString(QStringLiteral("yyyyMM")); }
    static QString Day() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

    // A path below the user data directory.
    static QString UserPath(const QString& p_sRelative) { return ZPlatform::UserDataDirectory() + QLatin1Char('/') + p_sRelative; }

    static QByteArray ReadFile(const QString& p_sPath)
    {
        QFile hFile(p_sPath);
        return hFile.open(QIODevice::ReadOnly) ? hFile.readAll() : QByteArray();
    }
    static void WriteFile(const QString& p_sPath, const QByteArray& p_hContent)
    {
        QDir().mkpath(QFileInfo(p_sPath).path());
        QFile hFile(p_sPath);
        ASSERT_TRUE(hFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(hFile.write(p_hContent), p_hContent.size());
    }
    // The UTF-16LE bytes of a text.
    static QByteArray Utf16(const QString& p_s)
    {
        return QByteArray(reinterpret_cast<const char*>(p_s.utf16()), p_s.size() * 2);
    }

    ZTempLibraryDir m_hDir;
    ZTraceCapture m_hTrace{m_hDir.filePath(QStringLiteral("Trace"))};
};
