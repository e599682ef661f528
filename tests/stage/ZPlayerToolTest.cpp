#include "plugin/ZTestModule.h"
#include "support/ZTempDir.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Starts the player without a display, its library directory the test's own.
void StartWithoutDisplay(QProcess& p_hPlayer, const ZTempLibraryDir& p_hDir, const QStringList& p_hArguments)
{
    QProcessEnvironment hEnvironment = QProcessEnvironment::systemEnvironment();
    for (const char* szName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        hEnvironment.remove(QLatin1String(szName));
    hEnvironment.insert(QStringLiteral("ZMESSAGELIB_LIBRARY_DIR"), p_hDir.path());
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
    StartWithoutDisplay(hPlayer, hDir, {QStringLiteral("--chara"), QStringLiteral("ZMPTest.zpl"), QStringLiteral("--filmstrip"), sFilmstrip});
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
    QProcessEnvironment hEnvironment = QProcessEnvironment::systemEnvironment();
    for (const char* szName : {"DISPLAY", "WAYLAND_DISPLAY"})
        hEnvironment.remove(QLatin1String(szName));
    hEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    hEnvironment.insert(QStringLiteral("ZMESSAGELIB_LIBRARY_DIR"), hDir.path());
    hPlayer.setProcessEnvironment(hEnvironment);
    hPlayer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zm-player"),
                  {QStringLiteral("--filmstrip"), hDir.filePath(QStringLiteral("filmstrip.png"))});
    ASSERT_TRUE(hPlayer.waitForStarted()) << hPlayer.program().toStdString() << ": " << hPlayer.errorString().toStdString();
    const bool bFinished = hPlayer.waitForFinished(30000);
    if (!bFinished)
        hPlayer.kill();
    ASSERT_TRUE(bFinished) << "the player waits for an answer nobody can give";
    EXPECT_TRUE(hPlayer.readAllStandardOutput().contains("offscreen"));
    EXPECT_TRUE(QString::fromUtf8(hPlayer.readAllStandardError()).contains(QStringLiteral("キャラプラグインが読み込めない")));
}

// A sealed play scripted through its password gate and a quote: the wrong password is told, the
// right one (none is stored: the empty text) opens the message, and the stand-in host gets the
// quote.
TEST(PlayerTool, ScriptsThePasswordGateAndAQuote)
{
    ZTempLibraryDir hDir;
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPTest.zpl")));
    const QString sFilmstrip = hDir.filePath(QStringLiteral("sealed.png"));
    QProcess hPlayer;
    StartWithoutDisplay(hPlayer, hDir,
                        {QStringLiteral("--chara"), QStringLiteral("ZMPTest.zpl"), QStringLiteral("--sealed"), QStringLiteral("--prompt-at"),
                         QStringLiteral("200"), QStringLiteral("--password-at"), QStringLiteral("240:wrong"), QStringLiteral("--password-at"),
                         QStringLiteral("280:"), QStringLiteral("--talk-at"), QStringLiteral("340"), QStringLiteral("--quote-at"),
                         QStringLiteral("380"), QStringLiteral("--disappear-at"), QStringLiteral("420"), QStringLiteral("--filmstrip"),
                         sFilmstrip});
    ASSERT_TRUE(hPlayer.waitForStarted());
    ASSERT_TRUE(hPlayer.waitForFinished(120000));
    const QString sError = QString::fromUtf8(hPlayer.readAllStandardError());
    const QString sOutput = QString::fromUtf8(hPlayer.readAllStandardOutput());
    EXPECT_EQ(hPlayer.exitCode(), 0) << sError.toStdString();
    EXPECT_TRUE(sError.contains(QStringLiteral("パスワードがマチガットルブプレ"))) << sError.toStdString();
    EXPECT_TRUE(sOutput.contains(QStringLiteral("Quote received (body type 1): こんにちは！"))) << sOutput.toStdString();
    EXPECT_TRUE(sOutput.contains(QStringLiteral("Filmstrip of 8 moments"))) << sOutput.toStdString();
}
