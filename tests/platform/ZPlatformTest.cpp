/*
 * Checks the platform helpers against the real environment: directories below the library
 * directory, path joining, the message box and the CP932 conversion. The directory tests depend on
 * the process-wide override variable, and the dialog test needs a running QApplication, because a
 * timer has to close the box while ShowMessage is still waiting.
 */
#include "platform/ZCodePage.h"
#include "platform/ZDialogs.h"
#include "platform/ZPlatform.h"
#include "support/ZTempDir.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Platform, DirectoriesFollowTheLibraryDirectoryOverride)
{
    ZTempLibraryDir dir;
    EXPECT_EQ(ZPlatform::LibraryDirectory(), dir.path());
    EXPECT_EQ(ZPlatform::PluginDirectory(), dir.path() + QStringLiteral("/plugin/chara"));
    EXPECT_EQ(ZPlatform::UserDataDirectory(), dir.path() + QStringLiteral("/Data/") + ZPlatform::LoginName());
    EXPECT_FALSE(ZPlatform::LoginName().isEmpty());
}

TEST(Platform, LibraryDirectoryWithoutOverrideHoldsTheLibrary)
{
    // A value left in the environment would win over the library's own location, so it goes first.
    qunsetenv(ZPlatform::LibraryDirectoryOverrideVariable);
    EXPECT_TRUE(QFile::exists(ZPlatform::LibraryDirectory() + QStringLiteral("/libZMessageLib.so")));
}

TEST(Platform, CombinePath)
{
    // Backslashes become slashes, but "." is kept and not resolved. An absolute second path
    // replaces the first one.
    EXPECT_EQ(ZPlatform::CombinePath(QStringLiteral("/a"), QStringLiteral(".\\Trace")), QStringLiteral("/a/./Trace"));
    EXPECT_EQ(ZPlatform::CombinePath(QStringLiteral("/a/"), QStringLiteral("b")), QStringLiteral("/a/b"));
    EXPECT_EQ(ZPlatform::CombinePath(QStringLiteral("/a"), QStringLiteral("/x/y")), QStringLiteral("/x/y"));
}

TEST(Dialogs, MessageTextsAreShownAsTheyAreWrittenNotAsHtml)
{
    // File names and message bodies reach the message box; one that looks like HTML is text.
    const QString sText = QStringLiteral("[<img src='x.png'><b>a</b>] は、すでに登録されております。");
    Qt::TextFormat eFormat = Qt::AutoText;
    QString sShown;
    QTimer hCloser;
    // The box is open only while ShowMessage runs, so its properties are copied here before
    // accept() closes it. The timer repeats every 10 ms, so a tick that comes before the box is
    // visible does no harm.
    QObject::connect(&hCloser, &QTimer::timeout, [&] {
        for (QWidget* hWidget : QApplication::topLevelWidgets()) {
            auto* hBox = qobject_cast<QMessageBox*>(hWidget);
            if (!hBox || !hBox->isVisible())
                continue;
            eFormat = hBox->textFormat();
            sShown = hBox->text();
            hBox->accept();
        }
    });
    hCloser.start(10);
    ZDialogs hDialogs;
    hDialogs.ShowMessage(nullptr, {QStringLiteral("ZelvoMessenger"), sText});
    EXPECT_EQ(eFormat, Qt::PlainText);
    EXPECT_EQ(sShown, sText);
}

TEST(CodePage, RoundTripsJapaneseAndMarksTheUnencodable)
{
    const QString sText = QStringLiteral("abc 鬱 ｱｲｳ ①");
    const QByteArray hBytes = ZCodePage::ToCp932(sText);
    EXPECT_EQ(hBytes.left(4), QByteArray("abc "));
    EXPECT_EQ(ZCodePage::FromCp932(hBytes), sText);
    // Each character without a CP932 code becomes one question mark, even the emoji with its two
    // UTF-16 units.
    EXPECT_EQ(ZCodePage::ToCp932(QStringLiteral("a€b😀c")), QByteArray("a?b?c"));
    // 0x81 starts a two-byte character; without its second byte it decodes to U+FFFD.
    EXPECT_EQ(ZCodePage::FromCp932(QByteArray("a\x81")), QStringLiteral("a\uFFFD"));
}

// A lone high surrogate once took the unit behind it along as one character.
TEST(CodePage, ALoneSurrogateIsOneCharacterOfItsOwn)
{
    const QChar cHigh(0xD83D), cLow(0xDE00);
    struct Case { QString sText; QByteArray hExpected; };
    // In the third case the first high half stands alone and the other two units form one emoji,
    // hence two marks. In the fourth the halves are in the wrong order and count separately.
    const Case cases[] = {
        {QString(cHigh) + QStringLiteral("a"), "?a"},
        {QStringLiteral("あ") + cHigh + QStringLiteral("い"), ZCodePage::ToCp932(QStringLiteral("あ?い"))},
        {QString(cHigh) + cHigh + cLow, "??"},
        {QStringLiteral("x") + cLow + cHigh, "x??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZCodePage::ToCp932(c.sText), c.hExpected) << c.hExpected.toStdString();
}

} // namespace
