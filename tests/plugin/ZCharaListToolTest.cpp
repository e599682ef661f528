/*
 * Runs the zm-charalist program as a separate process and checks its exit code, its tab-separated
 * listing and its error text. The tests work in the fixture's temporary plug-in directory. Where a
 * listing is checked, modules are installed first, because Tool() blocks until the program has
 * ended and its output reflects the directory at that moment.
 */
#include "plugin/ZPluginTestFixture.h"
#include "plugin/ZTestModule.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

class CharaListToolTest : public ZPluginTestFixture
{
protected:
    struct Run { int nExit; QStringList hOut; QString sErr; };

    Run Tool(const QStringList& p_hArgs)
    {
        QProcess hProcess;
        hProcess.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zm-charalist"));
        hProcess.setArguments(p_hArgs);
        hProcess.start();
        EXPECT_TRUE(hProcess.waitForFinished(60000));
        // Empty lines are dropped here, so positions in hOut count non-empty lines only.
        return {hProcess.exitCode(), QString::fromUtf8(hProcess.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                QString::fromUtf8(hProcess.readAllStandardError())};
    }
};

TEST_F(CharaListToolTest, ListsIndexedCharactersInOrderThenTheUnlistedOnes)
{
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPFirst.zpl")));
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestCharaAbstractFirst"), QStringLiteral("ZMPSecond.zpl")));
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPExtra.zpl")));
    const QString sIndex = ZPlatform::PluginDirectory() + QStringLiteral("/chara.zdx");
    // The index names the files in the reverse of both install and name order and leaves
    // ZMPExtra.zpl out, so positions 0 and 1 below have to come from the index itself.
    ASSERT_EQ(Tool({QStringLiteral("--write-index"), sIndex, QStringLiteral("ZMPSecond.zpl"), QStringLiteral("ZMPFirst.zpl")}).nExit, 0);

    const Run hRun = Tool({});
    EXPECT_EQ(hRun.nExit, 0) << hRun.sErr.toStdString();
    ASSERT_EQ(hRun.hOut.size(), 5);
    EXPECT_EQ(hRun.hOut[2], QStringLiteral("0\tZMPSecond.zpl\t二番目のキャラ\t48x64\tさんから\tさんへ"));
    EXPECT_EQ(hRun.hOut[3], QStringLiteral("1\tZMPFirst.zpl\tテストキャラ\t48x64\tさんから\tさんへ"));
    EXPECT_EQ(hRun.hOut[4], QStringLiteral("-\tZMPExtra.zpl\tテストキャラ\t48x64\tさんから\tさんへ"));
}

TEST_F(CharaListToolTest, AnIndexThatCantBeWrittenFailsTheRun)
{
    // The device takes the open but refuses every byte written to it.
    const Run hRun = Tool({QStringLiteral("--write-index"), QStringLiteral("/dev/full"), QStringLiteral("ZMPFirst.zpl")});
    EXPECT_EQ(hRun.nExit, 1);
    EXPECT_TRUE(hRun.sErr.startsWith(QStringLiteral("/dev/full: "))) << hRun.sErr.toStdString();
}

TEST_F(CharaListToolTest, AModuleThatCantBeOpenedFailsTheRunAndSaysWhy)
{
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestCharaNotPublic"), QStringLiteral("ZMPHidden.zpl")));
    const Run hRun = Tool({});
    EXPECT_EQ(hRun.nExit, 1);
    // value(2) yields an empty string when the line is missing, so a short listing fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(hRun.hOut.value(2), QStringLiteral("-\tZMPHidden.zpl\t(cannot be opened)"));
    EXPECT_TRUE(hRun.sErr.contains(QStringLiteral("ZMPHidden.zpl: ERR,00000000,指定されたファイルはZelvoPlugin"))) << hRun.sErr.toStdString();
}

} // namespace
