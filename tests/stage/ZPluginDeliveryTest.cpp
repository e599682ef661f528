/*
 * Starts deliveries by plug-in name, so that finding, loading and initialising a real character
 * module is part of each test. A test installs a module under a file name, builds or starts the
 * delivery, and checks the stage, the trace and the dialogs. A missing character falls back to the
 * default one; if that is missing too, or Initialize fails, the message ends up in a dialog and no
 * stage window remains. The last two tests cover how the stored sound setting and the host's
 * choice decide on the door sound.
 */
#include "ZStageFixture.h"

#include "config/ZConfig.h"
#include "plugin/ZTestModule.h"

#include <QScreen>

// Deliveries of the test character module through the plug-in manager, as the host starts them.
class PluginDelivery : public StageFixture
{
protected:
    std::unique_ptr<ZCharaManager> PluginDeliveryOf(const QString& p_sPluginName)
    {
        ZSendRecvIndex stMessage = Message();
        stMessage.m_sPluginName = p_sPluginName;
        // No character object is handed over, so the delivery has to find one from the name in the
        // message.
        return std::make_unique<ZCharaManager>(stMessage, QStringLiteral("Header: x"), QStringLiteral("Body line"));
    }
};

TEST_F(PluginDelivery, PlaysTheNamedCharacter)
{
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPTest.zpl")));
    auto d = PluginDeliveryOf(QStringLiteral("ZMPTest.zpl"));
    ASSERT_TRUE(d->BuildStage());
    const QRect hScreen = QGuiApplication::primaryScreen()->geometry();
    // The test character puts the door point 96 above the bottom and its door 32 above that.
    EXPECT_EQ(d->StartPoint(), QPoint(96, hScreen.height() - 96));
    // On a screen 1080 high the start point is at Y 984 and the door's top at 952; with a height
    // of 32 the door ends exactly at the start point.
    EXPECT_EQ(d->Door()->geometry(), QRect(96, hScreen.height() - 128, 64, 32));
    EXPECT_EQ(d->Chara()->size(), QSize(48, 64));
    EXPECT_EQ(d->MsgFromTo(), QStringLiteral("Aliceさんから\r\nBob, Carolさんへ"));
    TickTo(*d, 160);
    EXPECT_EQ(d->Status(), ZCharaManager::Standing);
    EXPECT_EQ(d->Chara()->pos(), d->EndPoint());
    EXPECT_FALSE(TraceText().contains(QStringLiteral(",WRN,")));
}

TEST_F(PluginDelivery, MissingCharacterIsPlayedByTheDefaultWithAWarning)
{
    // Installed under the default name only, so the requested ZMPGone.zpl cannot be found and the
    // fallback has to play.
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPSkulkin.zpl")));
    auto d = PluginDeliveryOf(QStringLiteral("ZMPGone.zpl"));
    EXPECT_TRUE(d->BuildStage());
    EXPECT_TRUE(TraceText().contains(QStringLiteral(",WRN,00000000,指定されたプラグインが無いからデフォルトで開いてみるよ")));
    // The fallback is reported in the trace alone; the user sees no dialog.
    EXPECT_TRUE(m_hDialogs->m_hMessages.isEmpty());
}

TEST_F(PluginDelivery, NoCharacterAtAllEndsAtOnceInTheDialog)
{
    auto d = PluginDeliveryOf(QStringLiteral("ZMPGone.zpl"));
    // Nothing is installed, so the default character fails as well. Start is used because it
    // carries the failure through to the dialog.
    d->Start();
    ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1);
    EXPECT_TRUE(m_hDialogs->m_hMessages.first().sText.startsWith(QStringLiteral("キャラプラグインが読み込めないのでダイアログで表示するよ。\r\n--\r\nHeader: x")));
    EXPECT_EQ(StageWindowsOnScreen(), 0);
}

TEST_F(PluginDelivery, FailingInitializeGivesTheTwoLinesOfTheStage)
{
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestCharaInitializeFails"), QStringLiteral("ZMPTest.zpl")));
    auto d = PluginDeliveryOf(QStringLiteral("ZMPTest.zpl"));
    d->Start();
    ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1);
    const QStringList hLines = m_hDialogs->m_hMessages.first().sText.split(QStringLiteral("\r\n"));
    // Must come before the at() calls below, which need an index within the list.
    ASSERT_GE(hLines.size(), 3);
    EXPECT_EQ(hLines.at(1), QStringLiteral("プラグインの初期化に失敗しました。"));
    // The third line carries the module's own error text after the fixed line of the stage.
    EXPECT_TRUE(hLines.at(2).contains(QStringLiteral("テスト用の失敗: Initialize"))) << hLines.at(2).toStdString();
    EXPECT_EQ(StageWindowsOnScreen(), 0);
}

TEST_F(PluginDelivery, DoorSoundFollowsTheSoundSetting)
{
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPTest.zpl")));
    for (bool bSound : {false, true}) {
        ZServerConfig hConfig;
        hConfig.SetSound(bSound);
        // Stored before the delivery is created, so that building the stage finds this value.
        ASSERT_TRUE(ZConfig::SetServerConfig(hConfig));
        auto d = PluginDeliveryOf(QStringLiteral("ZMPTest.zpl"));
        ASSERT_TRUE(d->BuildStage());
        EXPECT_EQ(d->HasDoorSound(), bSound);
        // The sound starts at counter 22 and plays, or stays silent, on its own.
        TickTo(*d, 30);
    }
    EXPECT_TRUE(m_hDialogs->m_hMessages.isEmpty());
}

TEST_F(PluginDelivery, SoundChosenByTheHostOverridesTheSettingWithoutChangingIt)
{
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPTest.zpl")));
    // Runs all four pairs of stored and chosen values, so the host's choice is also tested where
    // it contradicts the setting.
    for (bool bStored : {false, true}) {
        ZServerConfig hConfig;
        hConfig.SetSound(bStored);
        ASSERT_TRUE(ZConfig::SetServerConfig(hConfig));
        for (bool bChosen : {false, true}) {
            auto d = PluginDeliveryOf(QStringLiteral("ZMPTest.zpl"));
            // Has to come before BuildStage, after which the presence of the door sound is
            // checked.
            d->SetSound(bChosen);
            ASSERT_TRUE(d->BuildStage());
            EXPECT_EQ(d->HasDoorSound(), bChosen) << "stored " << bStored;
        }
        std::optional<ZServerConfig> hAfter;
        ASSERT_TRUE(ZConfig::GetServerConfig(hAfter));
        // The read can succeed and still leave the optional empty, so it is checked before being
        // dereferenced.
        ASSERT_TRUE(hAfter);
        // Both choices have been played by now; the stored value must be the one written at the
        // top of the loop.
        EXPECT_EQ(hAfter->Sound(), bStored);
    }
}
