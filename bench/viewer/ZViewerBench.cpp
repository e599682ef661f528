// The log viewer over large logs, on the offscreen platform:
// - a search that finds nothing over 10 000 stored messages (half plain text, half rich text,
//   about 2 KB each), from the first row round to it again; target: under 1 s;
// - opening a list of 100 000 records, from the tree selection until its first rows are
//   painted; target: under 300 ms. The window is blocked for exactly that time, so the figure is
//   also the longest pause of the window.
#include "message/ZSendRecvIndex.h"
#include "message/ZSendRecvManager.h"
#include "platform/ZDialogs.h"
#include "platform/ZPlatform.h"
#include "viewer/ZMsgViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int SearchMessages = 10000;
constexpr int ListRecords = 100000;

// A library directory of its own for the run.
class BenchLibraryDir
{
public:
    BenchLibraryDir() { qputenv(ZPlatform::LibraryDirectoryOverrideVariable, m_dir.path().toLocal8Bit()); }
    ~BenchLibraryDir() { qunsetenv(ZPlatform::LibraryDirectoryOverrideVariable); }

private:
    QTemporaryDir m_dir;
};

QString MonthFolder(const QString& p_sFrom)
{
    return ZPlatform::UserDataDirectory() + QStringLiteral("/Root/Receive/%1/%2")
                                                .arg(p_sFrom, QDate::currentDate().toString(QStringLiteral("yyyyMM")));
}

// About 2 KB of text: a few lines of mixed words.
QString Words(int p_n)
{
    QString sText;
    while (sText.size() < 1000)
        sText += QStringLiteral("Message %1 本文のテキスト and more words.\r\n").arg(p_n);
    return sText;
}

void StoreMessages(const QString& p_sFrom)
{
    for (int n = 0; n < SearchMessages; ++n) {
        ZSendRecvIndex hIndex;
        hIndex.m_sFrom = p_sFrom;
        hIndex.m_nSendRecv = 1;
        hIndex.m_nBodyType = n % 2 ? 4 : 1;
        const QString sBody = n % 2 ? QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Sans;}}\\f0 {\\b Message} ")
                                          + Words(n).replace(QStringLiteral("\r\n"), QStringLiteral("\\par "))
                                                .replace(QStringLiteral("本文のテキスト"), QStringLiteral("\\u26412?\\u25991?"))
                                          + QStringLiteral("}")
                                    : Words(n);
        ZSendRecvManager::SaveData(QStringLiteral("X-ZMessenger-From: x (b)\r\n"), sBody, hIndex.m_nFileOffset,
                                   hIndex.m_nFileSize, hIndex.m_sFileName, 1);
        ZSendRecvManager::AppendIndex(hIndex, {}, {});
    }
}

void WriteList(const QString& p_sFrom)
{
    ZSendRecvIndex hIndex;
    hIndex.m_sFrom = p_sFrom;
    hIndex.m_sTo = QStringLiteral("Blue、Green");
    hIndex.m_sFileName = QStringLiteral("200801_00.zxt");
    hIndex.m_nSendRecv = 1;
    hIndex.m_nAddress = 167880896;
    QByteArray hBytes;
    hBytes.reserve(qsizetype(ListRecords) * ZSendRecvIndex::GetSize());
    for (int n = 0; n < ListRecords; ++n) {
        hIndex.m_sDate = QStringLiteral("2008/01/15 10:%1").arg(n);
        hIndex.WriteBytes(hBytes);
    }
    QDir().mkpath(MonthFolder(p_sFrom));
    QFile hFile(MonthFolder(p_sFrom) + QStringLiteral("/zlist.zdx"));
    if (hFile.open(QIODevice::WriteOnly))
        hFile.write(hBytes);
}

// Counts the "not found" boxes instead of waiting for a person.
class ZCountingDialogs : public ZDialogs
{
public:
    QMessageBox::StandardButton ShowMessage(QWidget*, const MessageRequest&) override
    {
        ++m_nShown;
        return QMessageBox::Ok;
    }
    int m_nShown = 0;
};

struct BenchStore
{
    BenchStore()
    {
        StoreMessages(QStringLiteral("Search"));
        WriteList(QStringLiteral("Large"));
    }
    BenchLibraryDir m_hDir;
};

BenchStore& Store()
{
    static BenchStore s_hStore;
    return s_hStore;
}

void SelectFolder(ZMsgViewer& p_hViewer, const QString& p_sFolder)
{
    p_hViewer.Tree()->setCurrentItem(p_hViewer.FindNode(p_sFolder));
}

void BM_SearchFindingNothing(benchmark::State& p_hState)
{
    Store();
    auto hDialogs = std::make_unique<ZCountingDialogs>();
    ZCountingDialogs* pDialogs = hDialogs.get();
    const auto hGuard = ZDialogs::Replace(std::move(hDialogs));
    ZMsgViewer* hViewer = ZMsgViewer::Instance();
    hViewer->show();
    SelectFolder(*hViewer, MonthFolder(QStringLiteral("Search")));
    hViewer->SearchBox()->setEditText(QStringLiteral("nowhere to be found"));
    for (auto _ : p_hState) {
        hViewer->List()->clearSelection();
        hViewer->Search(0);
    }
    p_hState.counters["messages"] = double(hViewer->ListedRecords()->size());
    p_hState.counters["boxes"] = pDialogs->m_nShown;
    hViewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SearchFindingNothing)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenLargeList(benchmark::State& p_hState)
{
    Store();
    ZMsgViewer* hViewer = ZMsgViewer::Instance();
    hViewer->show();
    QTreeWidgetItem* hOther = hViewer->FindNode(ZMsgViewer::ReceiveKey);
    for (auto _ : p_hState) {
        p_hState.PauseTiming();
        hViewer->Tree()->setCurrentItem(hOther);
        p_hState.ResumeTiming();
        SelectFolder(*hViewer, MonthFolder(QStringLiteral("Large")));
        // The first rows on the screen: paint the list now, as the event loop would next.
        hViewer->List()->viewport()->repaint();
    }
    p_hState.counters["rows"] = hViewer->List()->model()->rowCount();
    hViewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_OpenLargeList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
