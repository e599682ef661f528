#pragma once

#include "ZFakeCharacter.h"

#include "config/ZTrace.h"
#include "platform/ZCodePage.h"
#include "support/ZScriptedDialogs.h"
#include "stage/ZBalloon.h"
#include "stage/ZChara.h"
#include "stage/ZCharaManager.h"
#include "stage/ZDoor.h"
#include "stage/ZDoorBack.h"
#include "support/ZStageSample.h"
#include "support/ZTempDir.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <memory>

// A delivery of a scripted character with real windows offscreen, its dialogs answered and its
// trace written into a temporary directory.
class StageFixture : public ::testing::Test
{
protected:
    StageFixture()
    {
        auto hDialogs = std::make_unique<ZScriptedDialogs>();
        m_hDialogs = hDialogs.get();
        m_hDialogGuard = ZDialogs::Replace(std::move(hDialogs));
        ZTrace::SetTraceDirectory(m_hDir.filePath(QStringLiteral("Trace")));
        ZTrace::SetTraceLogLevel(3);
    }
    ~StageFixture() override { ZTrace::SetTraceLogLevel(0); }

    static ZSendRecvIndex Message() { return ZStageSampleMessage(QStringLiteral("ZMPTest.zpl")); }

    // A delivery of p_stMessage played by the fake character (which it owns).
    std::unique_ptr<ZCharaManager> Delivery(const ZSendRecvIndex& p_stMessage = Message())
    {
        auto hDelivery = std::make_unique<ZCharaManager>(p_stMessage, QStringLiteral("Header: x"), QStringLiteral("Body line"));
        auto hFake = std::make_unique<ZFakeCharacter>();
        m_hFake = hFake.get();
        // The delivery creates its character once; the test keeps a pointer to script it.
        hDelivery->SetCharacterFactory([h = std::make_shared<std::unique_ptr<ZFakeCharacter>>(std::move(hFake))] {
            return std::unique_ptr<ZStageCharacter>(std::move(*h));
        });
        return hDelivery;
    }

    // Ticks until the counter, before the tick, is p_nCount (at most p_nLimit ticks).
    static void TickTo(ZCharaManager& p_hDelivery, qint32 p_nCount, int p_nLimit = 2000)
    {
        for (int i = 0; i < p_nLimit && p_hDelivery.Count() != p_nCount; ++i)
            p_hDelivery.OnTimerTick();
        ASSERT_EQ(p_hDelivery.Count(), p_nCount);
    }
    static void Ticks(ZCharaManager& p_hDelivery, int p_nTicks)
    {
        for (int i = 0; i < p_nTicks; ++i)
            p_hDelivery.OnTimerTick();
    }

    QString TraceText() const
    {
        QString sText;
        const QDir hDir(m_hDir.filePath(QStringLiteral("Trace")));
        for (const QString& sFile : hDir.entryList(QDir::Files)) {
            QFile hFile(hDir.filePath(sFile));
            if (hFile.open(QIODevice::ReadOnly))
                sText += ZCodePage::FromCp932(hFile.readAll());
        }
        return sText;
    }

    static int StageWindowsOnScreen()
    {
        int n = 0;
        for (QWidget* hWidget : QApplication::topLevelWidgets())
            n += qobject_cast<ZStageWindow*>(hWidget) && hWidget->isVisible();
        return n;
    }

    ZTempLibraryDir m_hDir;
    ZScriptedDialogs* m_hDialogs = nullptr;
    std::unique_ptr<ZDialogs::Replacement> m_hDialogGuard;
    ZFakeCharacter* m_hFake = nullptr;
};
