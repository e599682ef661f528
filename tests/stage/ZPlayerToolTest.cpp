#include "plugin/ZTestModule.h"
#include "support/ZTempDir.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Starts the player without a display, on the library directory p_sLibraryDir; p_sPlatform is
// the QT_QPA_PLATFORM it is given, none when empty.
void StartWithoutDisplay(QProcess& p_hPlayer, const QString& p_sLibraryDir, const QString& p_sPlatform,
                         const QStringList& p_hArguments)
{
    QProcessEnvironment hEnvironment = QProcessEnvironment::systemEnvironment();
    for (const char* szName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        hEnvironment.remove(QLatin1String(szName));
    if (!p_sPlatform.isEmpty())
        hEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), p_sPlatform);
    hEnvironment.insert(QStringLiteral("ZMESSAGELIB_LIBRARY_DIR"), p_sLibraryDir);
    p_hPlayer.setProcessEnvironment(hEnvironment);
    p_hPlayer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zm-player"), p_hArguments);
}

} // namespace

// The player as the README's first command runs it without a display: offscreen, into a filmstrip.
TEST(PlayerTool, WithoutADisplayWritesAFilmstripOfTheWholePlay)
{
    ZTempLibraryDir hDir;
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPTest.zpl")));
    const QString sFilmstrip = hDir.filePath(QStringLiteral("filmstrip.png"));

    QProcess hPlayer;
    StartWithoutDisplay(hPlayer, hDir.path(), QString(),
                        {QStringLiteral("--chara"), QStringLiteral("ZMPTest.zpl"), QStringLiteral("--filmstrip"), sFilmstrip});
    ASSERT_TRUE(hPlayer.waitForStarted()) << hPlayer.program().toStdString() << ": " << hPlayer.errorString().toStdString();
    ASSERT_TRUE(hPlayer.waitForFinished(120000)) << hPlayer.errorString().toStdString();
    EXPECT_EQ(hPlayer.exitCode(), 0) << hPlayer.readAllStandardError().toStdString();
    EXPECT_TRUE(hPlayer.readAllStandardOutput().contains("Filmstrip of 6 moments"));

    const QImage hStrip(sFilmstrip);
    ASSERT_FALSE(hStrip.isNull());
    // Six pictures side by side, each at least as wide as the talk balloon.
    EXPECT_GT(hStrip.width(), 6 * 320);
}

// Asked for the offscreen platform by name, the player still knows that nobody watches: a message
// it cannot deliver is printed, not left waiting in a dialog that nobody can answer.
TEST(PlayerTool, OnTheOffscreenPlatformByNameItPrintsWhatItCannotPlay)
{
    ZTempLibraryDir hDir; // no character at all
    QProcess hPlayer;
    StartWithoutDisplay(hPlayer, hDir.path(), QStringLiteral("offscreen"),
                        {QStringLiteral("--filmstrip"), hDir.filePath(QStringLiteral("filmstrip.png"))});
    ASSERT_TRUE(hPlayer.waitForStarted()) << hPlayer.program().toStdString() << ": " << hPlayer.errorString().toStdString();
    const bool bFinished = hPlayer.waitForFinished(30000);
    if (!bFinished)
        hPlayer.kill();
    ASSERT_TRUE(bFinished) << "the player waits for an answer nobody can give";
    EXPECT_TRUE(hPlayer.readAllStandardOutput().contains("offscreen"));
    EXPECT_TRUE(QString::fromUtf8(hPlayer.readAllStandardError()).contains(QStringLiteral("キャラプラグインが読み込めない")));
}

namespace {

struct PlayerRun
{
    int nExitCode;
    QString sError;
    QString sOutput;
};

// The player offscreen in a temporary library directory holding the test character as
// ZMPTest.zpl (and no default character).
PlayerRun RunPlayer(const QStringList& p_hArguments)
{
    ZTempLibraryDir hDir;
    EXPECT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPTest.zpl")));
    QProcess hPlayer;
    StartWithoutDisplay(hPlayer, hDir.path(), QStringLiteral("offscreen"),
                        p_hArguments + QStringList{QStringLiteral("--filmstrip"), hDir.filePath(QStringLiteral("f.png"))});
    if (!hPlayer.waitForFinished(120000))
        hPlayer.kill();
    return {hPlayer.exitCode(), QString::fromUtf8(hPlayer.readAllStandardError()), QString::fromUtf8(hPlayer.readAllStandardOutput())};
}

} // namespace

// A tick list the player cannot read is refused, not ignored.
TEST(PlayerTool, RefusesATickListItCannotRead)
{
    for (const char* szOption : {"--talk-at", "--stand-at", "--disappear-at"}) {
        for (const char* szList : {"abc,-5", "10,0", "3,x"}) {
            const PlayerRun stRun = RunPlayer({QLatin1String(szOption), QLatin1String(szList)});
            EXPECT_EQ(stRun.nExitCode, 2) << szOption << ' ' << szList;
            EXPECT_TRUE(stRun.sError.contains(QStringLiteral("is not a tick"))) << stRun.sError.toStdString();
        }
    }
}

// A character that cannot play is named with the reason, and so is the plug-in folder searched.
TEST(PlayerTool, SaysWhyACharacterCannotPlayAndWhereItLooked)
{
    const PlayerRun stRun = RunPlayer({QStringLiteral("--chara"), QStringLiteral("ZMPMissing.zpl")});
    EXPECT_TRUE(stRun.sError.contains(QStringLiteral("no character could be loaded from the plug-in folder"))) << stRun.sError.toStdString();
    EXPECT_TRUE(stRun.sError.contains(QStringLiteral("there is no "))) << stRun.sError.toStdString();
    EXPECT_TRUE(stRun.sError.contains(QStringLiteral("plugin/chara/ZMPMissing.zpl"))) << stRun.sError.toStdString();
    EXPECT_TRUE(stRun.sError.contains(QStringLiteral("キャラプラグインが読み込めない"))) << stRun.sError.toStdString();
}

// A sealed play scripted through its password gate and a quote: the wrong password is told, the
// right one (none is stored: the empty text) opens the message, and the stand-in host gets the
// quote.
TEST(PlayerTool, ScriptsThePasswordGateAndAQuote)
{
    const PlayerRun stRun = RunPlayer({QStringLiteral("--chara"), QStringLiteral("ZMPTest.zpl"), QStringLiteral("--sealed"),
                                       QStringLiteral("--prompt-at"), QStringLiteral("200"), QStringLiteral("--password-at"),
                                       QStringLiteral("240:wrong"), QStringLiteral("--password-at"), QStringLiteral("280:"),
                                       QStringLiteral("--talk-at"), QStringLiteral("340"), QStringLiteral("--quote-at"), QStringLiteral("380"),
                                       QStringLiteral("--disappear-at"), QStringLiteral("420")});
    EXPECT_EQ(stRun.nExitCode, 0) << stRun.sError.toStdString();
    EXPECT_TRUE(stRun.sError.contains(QStringLiteral("パスワードがマチガットルブプレ"))) << stRun.sError.toStdString();
    EXPECT_TRUE(stRun.sOutput.contains(QStringLiteral("Quote received (body type 1): こんにちは！"))) << stRun.sOutput.toStdString();
    EXPECT_TRUE(stRun.sOutput.contains(QStringLiteral("Filmstrip of 8 moments"))) << stRun.sOutput.toStdString();
}
