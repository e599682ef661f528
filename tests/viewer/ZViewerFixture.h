/*
 * Gives each viewer test its own store, trace and scripted dialogs, with helpers to fill the
 * store, drive the window and read back what it lists. SetUp swaps the dialogs before a test can
 * open the viewer, and TearDown closes the viewer while the directory and the dialog guard still
 * exist. Store and StoreBodies write through ZSendRecvManager without touching the window. The
 * selection and cell helpers go through Viewer, which opens the window on first use, so messages
 * it should find on opening must be stored earlier.
 */
#pragma once

#include "message/ZSendRecvIndex.h"
#include "message/ZSendRecvManager.h"
#include "support/ZScriptedDialogs.h"
#include "platform/ZPlatform.h"
#include "support/ZTempDir.h"
#include "support/ZTraceCapture.h"
#include "viewer/ZMsgViewer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDirIterator>
#include <QItemSelectionModel>
#include <QMap>
#include <QPointer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

// A real store in a temporary user data directory, the trace at debug level, dialogs answered
// by a script, and the viewer opened over it on demand (and closed after the test).
class ViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto hDialogs = std::make_unique<ZScriptedDialogs>();
        // The raw pointer is taken before the move, because hDialogs is null afterwards; tests
        // reach the script through it while ownership has gone to Replace.
        m_pDialogs = hDialogs.get();
        m_hDialogGuard = ZDialogs::Replace(std::move(hDialogs));
    }
    void TearDown() override
    {
        // Null both when the test never opened the viewer and when the window has already been
        // destroyed, since a QPointer clears itself.
        if (m_hViewer)
            m_hViewer->close();
        // deleteLater only posts an event that waits for an event loop. Delivering those events
        // here destroys the objects before the fixture's members go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Read from the clock on each call and independent of a message's sDate, whose default lies in
    // 2009.
    static QString Month() { return QDate::currentDate().toString(QStringLiteral("yyyyMM")); }
    static QString UserPath(const QString& p_sRelative) { return ZPlatform::UserDataDirectory() + QLatin1Char('/') + p_sRelative; }
    static QString ReceiveMonth(const QString& p_sFrom) { return UserPath(QStringLiteral("Root/Receive/%1/%2").arg(p_sFrom, Month())); }
    static QString SendMonth() { return UserPath(QStringLiteral("Root/Send/") + Month()); }

    // sFrom names the other party in both directions: with nSendRecv 0, Store makes it the
    // recipient and "me" the sender.
    struct Message
    {
        QString sFrom = QStringLiteral("Red");
        qint32 nSendRecv = 1;
        qint32 nBodyType = 1;
        QString sBody = QStringLiteral("hello\r\n");
        QString sDate = QStringLiteral("2009/04/01 10:00:00");
        qint64 nAddress = 0;
        qint32 nWidth = 300;
        qint32 nHeight = 200;
    };

    // Stores a message as a host does: its texts with SaveData, its record with AppendIndex.
    static ZSendRecvIndex Store(const Message& p_stMessage)
    {
        ZSendRecvIndex hIndex;
        hIndex.m_sFrom = p_stMessage.nSendRecv ? p_stMessage.sFrom : QStringLiteral("me");
        hIndex.m_sTo = p_stMessage.nSendRecv ? QStringLiteral("me") : p_stMessage.sFrom;
        hIndex.m_sDate = p_stMessage.sDate;
        hIndex.m_nBodyType = p_stMessage.nBodyType;
        hIndex.m_nSendRecv = p_stMessage.nSendRecv;
        hIndex.m_nAddress = p_stMessage.nAddress;
        hIndex.m_nBalloonWidth = p_stMessage.nWidth;
        hIndex.m_nBalloonHeight = p_stMessage.nHeight;
        const QString sHeader = QStringLiteral("X-ZMessenger-From: x (%1)\r\n").arg(hIndex.m_sFrom);
        // SaveData comes first because it is handed the offset, size and file name fields that are
        // still unset, and AppendIndex then takes the whole record. EXPECT rather than ASSERT, as
        // ASSERT needs a function returning void; a failure is recorded and the record is still
        // returned.
        EXPECT_TRUE(ZSendRecvManager::SaveData(sHeader, p_stMessage.sBody, hIndex.m_nFileOffset, hIndex.m_nFileSize,
                                               hIndex.m_sFileName, hIndex.m_nSendRecv));
        EXPECT_TRUE(ZSendRecvManager::AppendIndex(hIndex, sHeader, p_stMessage.sBody));
        return hIndex;
    }
    // Stores received plain messages from Red with these bodies, oldest first.
    static void StoreBodies(const QStringList& p_hBodies, qint32 p_nBodyType = 1)
    {
        for (const QString& sBody : p_hBodies) {
            Message stMessage;
            stMessage.sBody = sBody;
            stMessage.nBodyType = p_nBodyType;
            Store(stMessage);
        }
    }

    ZMsgViewer& Viewer()
    {
        if (!m_hViewer)
            m_hViewer = ZMsgViewer::Instance();
        return *m_hViewer;
    }
    // Selects the tree node with the key (which loads its list).
    void SelectNode(const QString& p_sKey)
    {
        QTreeWidgetItem* hNode = Viewer().FindNode(p_sKey);
        // A failed ASSERT leaves only this helper, so the calling test carries on with the
        // previous selection.
        ASSERT_NE(hNode, nullptr) << p_sKey.toStdString();
        Viewer().Tree()->setCurrentItem(hNode);
    }
    void SelectRow(int p_nRow)
    {
        // The Rows flag widens the selection to the full row, which SelectedRows depends on:
        // selectedRows() reports only rows selected in all columns.
        QTreeView* hList = Viewer().List();
        hList->selectionModel()->select(hList->model()->index(p_nRow, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The selected rows of the list, in order.
    QList<int> SelectedRows()
    {
        QList<int> hRows;
        for (const QModelIndex& hRow : Viewer().List()->selectionModel()->selectedRows())
            hRows.append(hRow.row());
        // The selection model promises no order, so sorting lets tests compare with a fixed list.
        std::sort(hRows.begin(), hRows.end());
        return hRows;
    }
    // The listed cell's text.
    QString Cell(int p_nRow, int p_nColumn)
    {
        QAbstractItemModel* hModel = Viewer().List()->model();
        return hModel->data(hModel->index(p_nRow, p_nColumn)).toString();
    }
    // Every file below the user data directory with a digest of its content.
    static QMap<QString, QByteArray> Snapshot()
    {
        // Keyed by path, so comparing two snapshots reveals added, removed and changed files.
        // Directories cannot be opened as files and get the marker "dir", which no 20-byte SHA-1
        // digest can equal.
        QMap<QString, QByteArray> hFiles;
        QDirIterator it(ZPlatform::UserDataDirectory(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString sPath = it.next();
            QFile hFile(sPath);
            hFiles[sPath] = hFile.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(hFile.readAll(), QCryptographicHash::Sha1)
                                                            : QByteArray("dir");
        }
        return hFiles;
    }
    int Messages() const { return int(m_pDialogs->m_hMessages.size()); }

    // Declaration order matters: m_hTrace builds its path from m_hDir, so the directory must be
    // constructed first, and it is destroyed last.
    ZTempLibraryDir m_hDir;
    ZTraceCapture m_hTrace{m_hDir.filePath(QStringLiteral("Trace"))};
    ZScriptedDialogs* m_pDialogs = nullptr;
    std::unique_ptr<ZDialogs::Replacement> m_hDialogGuard;
    QPointer<ZMsgViewer> m_hViewer;
};
