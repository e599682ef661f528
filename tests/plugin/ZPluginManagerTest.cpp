/*
 * Checks how ZPluginManager opens character modules, refuses unsuitable ones and forwards calls to
 * the character it holds. A test copies a built module variant into the temporary plug-in
 * directory, opens it by file name and compares results with the fixed sizes, margins and pixel
 * colours that the module produces. Refusals are judged by the false return value together with
 * the trace lines read back through the fixture. Because pixels encode member and frame number, a
 * single pixel tells which call made an image. The door and walk tests depend on call order, since
 * the module object keeps counters between calls.
 */
#include "plugin/ZPluginManager.h"

#include "plugin/ZPluginError.h"
#include "plugin/ZPluginTestFixture.h"
#include "plugin/ZTestModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// This text is compared as a prefix, since the reason for the failure follows it on the same trace
// line. The other text is compared as the whole line where it applies.
const QString s_sOpenFailed = QStringLiteral("WRN,00000000,プラグインアセンブリのオープンに失敗しました。");
const QString s_sNotAPlugin =
    QStringLiteral("ERR,00000000,指定されたファイルはZelvoPluginではありませんね！じっちゃんの名にかけて！！");

// The colour the test character paints a member's frame with (see modules/ZTestChara.cpp).
QRgb FrameColour(int p_nMember, int p_nFrame) { return 0xFF000000u | uint32_t(p_nMember) << 16 | uint32_t(p_nFrame) << 8 | 0x80u; }

class PluginManagerTest : public ZPluginTestFixture
{
protected:
    // Installs a test module under p_sFileName and opens it on m_hManager.
    bool Open(const QString& p_sTarget, const QString& p_sFileName = QStringLiteral("ZMPTest.zpl"))
    {
        // Open() returns a bool, and a fatal ASSERT_ macro can only be used in a function
        // returning void. A failed install is therefore recorded here and the open is still tried.
        EXPECT_TRUE(ZTestModule::Install(p_sTarget, p_sFileName)) << p_sTarget.toStdString();
        return m_hManager.OpenPlugin(p_sFileName);
    }

    ZPluginManager m_hManager;
};

TEST_F(PluginManagerTest, ModulesThatAreNoCharacterAreRefusedWithTheirTraceLine)
{
    // sLine refers to one of the two constants above, which outlive the table. szMessagePart is
    // the detail that tells apart refusals sharing the same opening text.
    struct Case { const char* szTarget; const QString& sLine; const char* szMessagePart; };
    const Case cases[] = {
        {"", s_sOpenFailed, "No such file"},
        {"ZTestCharaNoEntry", s_sOpenFailed, "ZMPGetModule"},
        {"ZTestCharaOtherAbi", s_sOpenFailed, "version 99"},
        {"ZTestCharaFirstAbi", s_sOpenFailed, "version 1;"},
        {"ZTestCharaShortDescriptor", s_sOpenFailed, "in 8 bytes"},
        {"ZTestCharaCreateFails", s_sOpenFailed, "テスト用の失敗: create"},
        {"ZTestCharaAbstract", s_sNotAPlugin, ""},
        {"ZTestCharaNotPublic", s_sNotAPlugin, ""},
        {"ZTestCharaWrongCase", s_sNotAPlugin, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szTarget);
        // A fresh library and trace directory per case keeps the module and trace lines of earlier
        // cases out of the count below. The manager is declared after the directory, so it is
        // destroyed first, while the directory still exists.
        ZTempLibraryDir hDir;
        const QString sTrace = hDir.filePath(QStringLiteral("Trace"));
        ZTrace::SetTraceDirectory(sTrace);
        const QString sTarget = QString::fromUtf8(c.szTarget);
        ZPluginManager hManager;
        if (!sTarget.isEmpty()) {
            ASSERT_TRUE(ZTestModule::Install(sTarget, QStringLiteral("ZMPTest.zpl")));
        }

        EXPECT_FALSE(hManager.OpenPlugin(QStringLiteral("ZMPTest.zpl")));
        EXPECT_FALSE(hManager.IsOpen());

        const QStringList hLines = TraceLines(sTrace);
        // TraceLines() does not filter by level, so this also rules out additional debug lines,
        // not just a second warning or error.
        ASSERT_EQ(hLines.size(), 1) << hLines.join(QLatin1Char('\n')).toStdString();
        const QString& sLine = hLines[0];
        EXPECT_TRUE(sLine.startsWith(c.sLine)) << sLine.toStdString();
        EXPECT_TRUE(sLine.contains(QString::fromUtf8(c.szMessagePart))) << sLine.toStdString();
        if (c.sLine == s_sNotAPlugin) {
            EXPECT_EQ(sLine, c.sLine);
        }
    }
}

// Whether the file is mapped into this process: a module still loaded.
bool IsLoaded(const QString& p_sPath)
{
    // The map list holds resolved paths, hence the canonical form. The file must exist when this
    // is called: canonicalFilePath() is empty for a missing file, and a search for an empty string
    // succeeds. If the list can't be opened the result is false.
    QFile hMaps(QStringLiteral("/proc/self/maps"));
    return hMaps.open(QIODevice::ReadOnly) && hMaps.readAll().contains(QFile::encodeName(QFileInfo(p_sPath).canonicalFilePath()));
}

TEST_F(PluginManagerTest, ARefusedModuleIsUnloadedAndAnAcceptedOneStays)
{
    for (const char* szTarget : {"ZTestCharaOtherAbi", "ZTestCharaNotPublic", "ZTestChara"}) {
        SCOPED_TRACE(szTarget);
        // Each module gets a file name of its own, so the mapping looked up below can't be one
        // left by an earlier pass of the loop.
        const QString sFile = QStringLiteral("ZMP%1.zpl").arg(QLatin1String(szTarget));
        const bool bOpened = Open(QString::fromLatin1(szTarget), sFile);
        EXPECT_EQ(bOpened, QByteArray(szTarget) == "ZTestChara");
        EXPECT_EQ(IsLoaded(ZPlatform::PluginDirectory() + QLatin1Char('/') + sFile), bOpened);
    }
}

TEST_F(PluginManagerTest, ALaterMinorVersionOfTheContractIsAccepted)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestCharaLaterMinor")));
    EXPECT_EQ(m_hManager.GetName(), QStringLiteral("テストキャラ"));
    EXPECT_TRUE(ReportedLines().isEmpty());
}

TEST_F(PluginManagerTest, AFrameKeptLongerThanItsManagerKeepsItsPixels)
{
    QImage hKept;
    QImage hReplaced;
    {
        // This scope ends the manager's life before the pixels are read, so both images have to
        // keep their memory alive by themselves.
        ZPluginManager hManager;
        ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), QStringLiteral("ZMPTest.zpl")));
        ASSERT_TRUE(hManager.OpenPlugin(QStringLiteral("ZMPTest.zpl")));
        QPoint ptMargin;
        hReplaced = hManager.DoorImage(ptMargin);
        // A second open replaces the object that made the first image.
        ASSERT_TRUE(hManager.OpenPlugin(QStringLiteral("ZMPTest.zpl")));
        hKept = hManager.DoorImage(ptMargin);
    }
    // Under the sanitizers a read of freed pixels fails here.
    for (const QImage* pImage : {&hKept, &hReplaced}) {
        EXPECT_EQ(pImage->size(), QSize(64, 32));
        // The key pixel keeps its yellow but has alpha 0. Its neighbour is member 1, frame 0:
        // 0xFF000000 | 1 << 16 | 0 << 8 | 0x80 = 0xFF010080.
        EXPECT_EQ(pImage->pixel(0, 0), 0x00FFFF00u);
        EXPECT_EQ(pImage->pixel(1, 0), FrameColour(1, 0));
    }
}

TEST_F(PluginManagerTest, AFileThatIsNoModuleIsRefused)
{
    // The fixture's SetUp() has already created the plug-in directory; without it this open would
    // fail.
    QFile hFile(ZPlatform::PluginDirectory() + QStringLiteral("/ZMPText.zpl"));
    ASSERT_TRUE(hFile.open(QIODevice::WriteOnly));
    hFile.write("This is not a module.\n");
    hFile.close();

    EXPECT_FALSE(m_hManager.OpenPlugin(QStringLiteral("ZMPText.zpl")));
    const QStringList hLines = ReportedLines();
    ASSERT_EQ(hLines.size(), 1);
    EXPECT_TRUE(hLines[0].startsWith(s_sOpenFailed));
}

TEST_F(PluginManagerTest, NamesWithADirectoryPartNeverReachAFileOutsideThePluginDirectory)
{
    // A valid character waits one level up and at an absolute path; none of these names may load it.
    const QString sOutside = QDir(ZPlatform::PluginDirectory() + QStringLiteral("/..")).absolutePath();
    ASSERT_TRUE(QFile::copy(ZTestModule::BuiltPath(QStringLiteral("ZTestChara")), sOutside + QStringLiteral("/ZMPOut.zpl")));
    // The names cover both slash styles, a path that leaves and re-enters a directory, an absolute
    // path, a drive prefix, the dot entries and a null string. The last one carries a NUL
    // character: read as a C string it would end right after ZMPOut.zpl.
    const QString sNames[] = {
        QStringLiteral("../ZMPOut.zpl"), QStringLiteral("..\\ZMPOut.zpl"), QStringLiteral("../../plugin/ZMPOut.zpl"),
        sOutside + QStringLiteral("/ZMPOut.zpl"), QStringLiteral("C:ZMPOut.zpl"), QStringLiteral("."),
        QStringLiteral(".."), QString(), QStringLiteral("ZMPOut.zpl") + QChar(0) + QStringLiteral("x"),
    };
    for (const QString& sName : sNames) {
        SCOPED_TRACE(sName.toStdString());
        EXPECT_FALSE(m_hManager.OpenPlugin(sName));
        // The return value alone would not show a character left open by mistake, so a forwarded
        // call has to throw as well.
        EXPECT_THROW(m_hManager.GetName(), ZError);
    }
    const QStringList hLines = ReportedLines();
    // One reported line per name: a refusal is neither silent nor reported twice.
    ASSERT_EQ(hLines.size(), qsizetype(std::size(sNames)));
    for (const QString& sLine : hLines)
        EXPECT_TRUE(sLine.startsWith(s_sOpenFailed)) << sLine.toStdString();
}

TEST_F(PluginManagerTest, PropertiesAreForwardedAndCopied)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestChara")));
    EXPECT_TRUE(ReportedLines().isEmpty());

    EXPECT_EQ(m_hManager.GetName(), QStringLiteral("テストキャラ"));
    EXPECT_EQ(m_hManager.GetWidth(), 48);
    EXPECT_EQ(m_hManager.GetHeight(), 64);
    EXPECT_EQ(m_hManager.GetMsgPos(), 0);
    EXPECT_EQ(m_hManager.GetFromSuffix(), QStringLiteral("さんから"));
    EXPECT_EQ(m_hManager.GetToSuffix(), QStringLiteral("さんへ"));
    EXPECT_EQ(m_hManager.GetOpacity(), QColor(255, 255, 0));
    // The module returns the fourth argument less 96, here 928, so a mix-up in the argument order
    // would give another number.
    EXPECT_EQ(m_hManager.Initialize(32, 640, 1280, 1024), 1024 - 96);

    const QByteArray hSound = m_hManager.GetDoorSound();
    // 844 bytes are a 44-byte header and 800 bytes of samples. In the header RIFF stands at offset
    // 0 and WAVE at offset 8, after the four-byte size.
    EXPECT_EQ(hSound.size(), 844);
    EXPECT_TRUE(hSound.startsWith("RIFF") && hSound.mid(8, 4) == "WAVE");

    const QImage hIcon = m_hManager.GetIcon();
    EXPECT_EQ(hIcon.size(), QSize(16, 16));
    EXPECT_EQ(hIcon.pixel(7, 7), 0xFF0000FFu);
    // The icon is the caller's own copy, not a view of the module's pixels.
    EXPECT_NE(hIcon.constBits(), m_hManager.GetIcon().constBits());
}

TEST_F(PluginManagerTest, FramesComeWithTheirMarginsAndTheKeyColourTransparent)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestChara")));
    // A start value other than (0, 0) makes an untouched secret margin distinguishable from one
    // that was cleared.
    const QPoint ptStart(0, -8);

    QPoint ptMargin;
    const QImage hDoor = m_hManager.DoorImage(ptMargin);
    EXPECT_EQ(ptMargin, QPoint(0, -32));
    EXPECT_EQ(hDoor.size(), QSize(64, 32));
    EXPECT_EQ(hDoor.format(), QImage::Format_ARGB32);
    EXPECT_EQ(hDoor.pixel(0, 0), 0x00FFFF00u);
    EXPECT_EQ(hDoor.pixel(1, 0), FrameColour(1, 0));

    // Cleared so that the margin checked next must have been written by the second call and not
    // left over from the first.
    ptMargin = {};
    EXPECT_EQ(m_hManager.BackgroundDoorImage(ptMargin).pixel(5, 5), FrameColour(2, 0));
    EXPECT_EQ(ptMargin, QPoint(16, -32));

    // fnCall gives the members one common signature. ptMargin and ptSecret are the values expected
    // after the call, and nMember is the number the module paints into the red channel.
    struct Case { const char* szMember; std::function<QImage(QPoint&, QPoint&)> fnCall; QPoint ptMargin; QPoint ptSecret; int nMember; };
    const Case cases[] = {
        {"StandAppear", [&](QPoint& m, QPoint& s) { return m_hManager.StandAppear(m, s); }, {0, -64}, {8, -16}, 4},
        {"Talk", [&](QPoint& m, QPoint& s) { return m_hManager.Talk(m, s); }, {0, -2}, {8, -18}, 7},
        // Stand writes neither margin: the values passed in stay.
        {"Stand", [&](QPoint& m, QPoint& s) { return m_hManager.Stand(m, s); }, {0, 0}, ptStart, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szMember);
        QPoint ptFrameMargin;
        QPoint ptSecret = ptStart;
        const QImage hImage = c.fnCall(ptFrameMargin, ptSecret);
        EXPECT_EQ(ptFrameMargin, c.ptMargin);
        EXPECT_EQ(ptSecret, c.ptSecret);
        EXPECT_EQ(hImage.size(), QSize(48, 64));
        EXPECT_EQ(qAlpha(hImage.pixel(0, 0)), 0);
        // The last pixel shows that the full 48 x 64 area is reachable. Frame 0 is right for Talk
        // and Stand too, because each has its own counter and is called here for the first time.
        EXPECT_EQ(hImage.pixel(47, 63), FrameColour(c.nMember, 0));
    }
}

TEST_F(PluginManagerTest, ImagesAreTheObjectsOwnPixels)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestChara")));
    QPoint ptMargin;
    const QImage hFirst = m_hManager.DoorImage(ptMargin);
    const QImage hAgain = m_hManager.DoorImage(ptMargin);
    // The module returns the same buffer for the same member and frame, so equal addresses mean
    // that no copy was made on the way. Both images are const and constBits() never detaches, so
    // the comparison itself causes no copy.
    EXPECT_EQ(hFirst.constBits(), hAgain.constBits());
    // Already transparent from the first call, the key pixel stays so.
    EXPECT_EQ(hAgain.pixel(0, 0), 0x00FFFF00u);
}

TEST_F(PluginManagerTest, DoorOpensThroughEightFramesAndClosesBackThroughThem)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestChara")));
    QList<int> hFrames;
    // The frame number sits in bits 8 to 15, the green channel. Pixel (1, 1) is used because (0,
    // 0) holds the key colour.
    auto frameOf = [](const QImage& hImage) { return int(qGreen(hImage.pixel(1, 1))); };
    for (int i = 0; i < 8; ++i) {
        QPoint ptMargin;
        hFrames << frameOf(m_hManager.OpenDoorImage(ptMargin));
    }
    for (int i = 0; i < 8; ++i) {
        QPoint ptMargin;
        hFrames << frameOf(m_hManager.CloseDoorImage(ptMargin));
    }
    // Opening and closing share one counter. Eight openings leave it at 8, and closing decrements
    // before use, so frame 7 appears twice in a row and the last closing returns frame 0.
    EXPECT_EQ(hFrames, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(PluginManagerTest, WalksCopyPositionEndFlagAndSecretMarginBack)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestChara")));
    // A tick moves each axis by at most 8. The y distance is 4, so y reaches 896 on the first tick
    // while x needs three; the end flag has to wait for both.
    qint32 x = 96, y = 900;
    bool bEnd = false;
    QPoint ptSecret(0, -8);
    int nTicks = 0;
    // The limit of 100 turns an end flag that never arrives into a failed count instead of an
    // endless loop.
    while (!bEnd && nTicks < 100) {
        m_hManager.MoveAppear(x, y, 120, 896, bEnd, ptSecret);
        ++nTicks;
    }
    EXPECT_EQ(nTicks, 3); // 96 -> 104 -> 112 -> 120
    EXPECT_EQ(QPoint(x, y), QPoint(120, 896));
    EXPECT_EQ(ptSecret, QPoint(8, -16));

    // The module sets the flag at the goal but never clears it, so the caller has to reset it
    // before a new walk.
    bEnd = false;
    const QImage hImage = m_hManager.MoveDisappear(x, y, 100, 896, bEnd, ptSecret);
    // One step of 8 takes x from 120 to 112, still 12 short of 100, so the flag stays false. The
    // red channel then identifies member 6, MoveDisappear.
    EXPECT_EQ(QPoint(x, y), QPoint(112, 896));
    EXPECT_FALSE(bEnd);
    EXPECT_EQ(qRed(hImage.pixel(1, 1)), 6);
}

TEST_F(PluginManagerTest, AModuleThatWritesNoMarginLeavesTheCallersValues)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestCharaNoMargins")));
    QPoint ptMargin;
    QPoint ptSecret(0, -8);
    m_hManager.DoorImage(ptMargin);
    m_hManager.StandAppear(ptMargin, ptSecret);
    // Start and goal are equal, so the first step already counts as arrival. The end flag is still
    // written by this variant, which leaves out only the margins.
    qint32 x = 10, y = 20;
    bool bEnd = false;
    m_hManager.MoveAppear(x, y, 10, 20, bEnd, ptSecret);
    m_hManager.Talk(ptMargin, ptSecret);
    EXPECT_EQ(ptMargin, QPoint(0, 0));
    EXPECT_EQ(ptSecret, QPoint(0, -8));
    EXPECT_TRUE(bEnd); // already at its goal on the first step
}

TEST_F(PluginManagerTest, ErrorsOfTheModuleReachTheCallerUnchangedAndLeaveArgumentsAlone)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestCharaTalkFails")));
    // Four different values, none of them 0, so that a cleared, swapped or overwritten coordinate
    // would show.
    QPoint ptMargin(3, 4), ptSecret(5, 6);
    // EXPECT_THROW would check only the type; catching by hand also gives access to the code and
    // the message.
    try {
        m_hManager.Talk(ptMargin, ptSecret);
        ADD_FAILURE() << "Talk did not fail";
    } catch (const ZPluginError& e) {
        EXPECT_EQ(e.Code(), 42);
        EXPECT_EQ(e.Message(), QStringLiteral("テスト用の失敗: Talk"));
    }
    EXPECT_EQ(ptMargin, QPoint(3, 4));
    EXPECT_EQ(ptSecret, QPoint(5, 6));
    // The manager itself traces nothing for forwarded calls.
    EXPECT_TRUE(ReportedLines().isEmpty());
    // Other members still work.
    EXPECT_EQ(m_hManager.GetWidth(), 48);
}

TEST_F(PluginManagerTest, AnAbsentImageIsAnErrorNotAnEmptyFrame)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestCharaNoStandImage")));
    QPoint ptMargin, ptSecret(0, -8);
    // The module reports success here but supplies no pixels, so the exception has to come from
    // the library side.
    EXPECT_THROW(m_hManager.Stand(ptMargin, ptSecret), ZError);
    EXPECT_EQ(ptSecret, QPoint(0, -8));
    EXPECT_FALSE(m_hManager.Talk(ptMargin, ptSecret).isNull());
}

TEST_F(PluginManagerTest, EveryForwardedCallFailsWhileNoCharacterIsOpen)
{
    // These only serve as targets for the reference parameters. The lambdas capture them by
    // reference, so they must outlive the table.
    QPoint pt;
    qint32 n = 0;
    bool b = false;
    const std::function<void()> calls[] = {
        [&] { m_hManager.GetName(); }, [&] { m_hManager.GetIcon(); }, [&] { m_hManager.GetWidth(); },
        [&] { m_hManager.GetHeight(); }, [&] { m_hManager.GetMsgPos(); }, [&] { m_hManager.GetFromSuffix(); },
        [&] { m_hManager.GetToSuffix(); }, [&] { m_hManager.GetOpacity(); }, [&] { m_hManager.GetDoorSound(); },
        [&] { m_hManager.Initialize(32, 640, 1280, 1024); }, [&] { m_hManager.DoorImage(pt); },
        [&] { m_hManager.BackgroundDoorImage(pt); }, [&] { m_hManager.OpenDoorImage(pt); },
        [&] { m_hManager.CloseDoorImage(pt); }, [&] { m_hManager.StandAppear(pt, pt); },
        [&] { m_hManager.MoveAppear(n, n, 0, 0, b, pt); }, [&] { m_hManager.MoveDisappear(n, n, 0, 0, b, pt); },
        [&] { m_hManager.Talk(pt, pt); }, [&] { m_hManager.Stand(pt, pt); },
    };
    auto expectAllFail = [&] {
        for (const auto& fnCall : calls)
            EXPECT_THROW(fnCall(), ZError);
    };
    expectAllFail();

    // A failed open after a successful one leaves no usable character either.
    ASSERT_TRUE(Open(QStringLiteral("ZTestChara")));
    EXPECT_FALSE(m_hManager.OpenPlugin(QStringLiteral("ZMPMissing.zpl")));
    // The first open succeeded, so these failures show that the failed attempt dropped the earlier
    // character instead of keeping it in use.
    expectAllFail();
}

TEST_F(PluginManagerTest, TheFirstSuitableClassInDeclarationOrderIsTaken)
{
    struct Case { const char* szTarget; QString sName; };
    const Case cases[] = {
        {"ZTestCharaTwoClasses", QStringLiteral("テストキャラ")},
        {"ZTestCharaAbstractFirst", QStringLiteral("二番目のキャラ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szTarget);
        ASSERT_TRUE(Open(QString::fromUtf8(c.szTarget), QString::fromUtf8(c.szTarget) + QStringLiteral(".zpl")));
        EXPECT_EQ(m_hManager.GetName(), c.sName);
    }
}

TEST_F(PluginManagerTest, TheDefaultCharacterStandsInForAFailedOpen)
{
    EXPECT_EQ(ZPluginManager::GetDefaultPluginName(), QStringLiteral("ZMPSkulkin.zpl"));
    ASSERT_TRUE(ZTestModule::Install(QStringLiteral("ZTestChara"), ZPluginManager::GetDefaultPluginName()));

    // OpenPlugin() does not fall back by itself. It returns false, and the caller then opens the
    // default name, as the next line does.
    EXPECT_FALSE(m_hManager.OpenPlugin(QStringLiteral("ZMPGone.zpl")));
    ASSERT_TRUE(m_hManager.OpenPlugin(ZPluginManager::GetDefaultPluginName()));
    EXPECT_EQ(m_hManager.GetName(), QStringLiteral("テストキャラ"));
}

TEST_F(PluginManagerTest, TheLastSuccessfulOpenWinsWithAFreshObject)
{
    ASSERT_TRUE(Open(QStringLiteral("ZTestChara")));
    QPoint ptMargin;
    // Two openings move the door counter to 2, so an object kept across the next open would return
    // frame 2 rather than 0.
    m_hManager.OpenDoorImage(ptMargin);
    m_hManager.OpenDoorImage(ptMargin);

    // The same file again: the module is reused, the object is new, its door counter at 0.
    ASSERT_TRUE(m_hManager.OpenPlugin(QStringLiteral("ZMPTest.zpl")));
    EXPECT_EQ(qGreen(m_hManager.OpenDoorImage(ptMargin).pixel(1, 1)), 0);

    ASSERT_TRUE(Open(QStringLiteral("ZTestCharaAbstractFirst"), QStringLiteral("ZMPOther.zpl")));
    EXPECT_EQ(m_hManager.GetName(), QStringLiteral("二番目のキャラ"));
}

} // namespace
