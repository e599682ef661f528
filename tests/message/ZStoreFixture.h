#pragma once

#include "message/ZStoreClock.h"
#include "platform/ZPlatform.h"
#include "support/ZTempDir.h"
#include "support/ZTraceCapture.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// A fresh user data directory with the trace at debug level, and the paths and files of the
// store's day inside it. The trace and the store have fixed clocks, so their files are the same
// whenever the test runs, midnight and a month's end included.
class StoreTest : public ::testing::Test
{
protected:
    static QDate StoreDay() { return QDate(2026, 12, 31); }
    static QString Month() { return StoreDay().toString(QStringLiteral("yyyyMM")); }
    static QString Day() { return StoreDay().toString(QStringLiteral("yyyyMMdd")); }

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
    ZStoreClock::Fixed m_hStoreDay{StoreDay()};
};
