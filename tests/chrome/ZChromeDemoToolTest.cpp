/*
 * Runs the demo program as a separate process with no display set and judges it by exit code,
 * error output and picture file. RunDemo does the starting and waiting for both tests: one asks
 * for a screenshot, the other passes nothing and expects exit code 2 with a hint.
 */
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the demo without a display and returns its exit code; the error output goes to p_sErr.
int RunDemo(const QStringList& p_hArguments, QString& p_sErr)
{
    QProcess hDemo;
    QProcessEnvironment hEnvironment = QProcessEnvironment::systemEnvironment();
    // A display or platform inherited from the caller would change what the demo does, so these
    // variables are removed.
    for (const char* szName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        hEnvironment.remove(QLatin1String(szName));
    hDemo.setProcessEnvironment(hEnvironment);
    hDemo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zm-chrome-demo"), p_hArguments);
    EXPECT_TRUE(hDemo.waitForStarted()) << hDemo.errorString().toStdString();
    if (!hDemo.waitForFinished(60000)) {
        // The second wait collects the killed process before its output is read.
        hDemo.kill();
        hDemo.waitForFinished();
        ADD_FAILURE() << "the demo did not end";
    }
    p_sErr = QString::fromUtf8(hDemo.readAllStandardError());
    return hDemo.exitCode();
}

TEST(ChromeDemoTool, OffscreenItWritesTheSceneAsAPicture)
{
    QTemporaryDir hDir;
    const QString sShot = hDir.filePath(QStringLiteral("chrome.png"));
    QString sErr;
    EXPECT_EQ(RunDemo({QStringLiteral("--screenshot"), sShot}, sErr), 0) << sErr.toStdString();
    const QImage hShot(sShot);
    ASSERT_FALSE(hShot.isNull());
    // The whole screen, with the host window on it.
    EXPECT_GE(hShot.width(), 760);
    EXPECT_GE(hShot.height(), 480);
}

TEST(ChromeDemoTool, WithoutADisplayOrAFileItSaysWhatItNeeds)
{
    QString sErr;
    EXPECT_EQ(RunDemo({}, sErr), 2);
    EXPECT_TRUE(sErr.contains(QStringLiteral("--screenshot"))) << sErr.toStdString();
}

} // namespace
