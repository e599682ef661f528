/*
 * Checks that a formatting toolbar and the rich-text box it is built on stay in step. Selecting
 * text has to show up in the toolbar's controls without changing the text, and using a control has
 * to change the format of the selection or of the insertion point. The same formats are also sent
 * and read as CHARFORMATW records through SendMessage, addressed by the box's handle. Most tests
 * set the text, select a range, work a control and then read the document back, in that order,
 * because a control acts on what is selected at that moment. Failures are expected as lines from
 * ErrorLines(), not as exceptions.
 */
#include "ZEditFixture.h"

#include "edit/ZHtmlSetting.h"
#include "edit/ZRichSetting.h"
#include "edit/ZRichTextBox.h"
#include "edit/ZSendMessage.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

#include <cstring>

namespace {

class RichSettingTest : public ZEditFixture
{
protected:
    RichSettingTest() : m_hSetting(&m_hBox) {}

    // The box's text set to p_sText in one run of the given format.
    void SetText(const QString& p_sText, const QTextCharFormat& p_hFormat = {})
    {
        // A new cursor stands at position 0 and inserts there, so without clearing, the old text
        // would stay behind the new one.
        m_hBox.clear();
        QTextCursor(m_hBox.document()).insertText(p_sText, p_hFormat);
    }
    QTextCharFormat FormatAt(int p_nPosition) const
    {
        QTextCursor hCursor(m_hBox.document());
        // A cursor without a selection reports the format of the character before it, hence the +
        // 1: FormatAt(1) on "abc" puts the cursor at 2 and reads the "b".
        hCursor.setPosition(p_nPosition + 1);
        return hCursor.charFormat();
    }
    static QTextCharFormat Face(const QString& p_sFace, qreal p_nPoints = 9)
    {
        QTextCharFormat hFormat;
        hFormat.setFontFamilies({p_sFace});
        hFormat.setFontPointSize(p_nPoints);
        return hFormat;
    }

    // Declared before the toolbar, which takes its address in the constructor. Members are built
    // in this order and destroyed in reverse, so the box outlives the toolbar.
    ZRichTextBox m_hBox;
    ZRichSetting m_hSetting;
};

TEST_F(RichSettingTest, BuildsTheToolbarItemsInOrder)
{
    EXPECT_EQ(m_hSetting.size(), QSize(324, 25));
    EXPECT_EQ(m_hSetting.ToolStrip()->geometry(), QRect(0, 0, 324, 25));
    EXPECT_FALSE(m_hSetting.ToolStrip()->isMovable());
    QList<QWidget*> hOrder;
    // Comparing the widgets by pointer in action order proves both the sequence and that no
    // further item, such as a separator, stands between them.
    for (QAction* hAction : m_hSetting.ToolStrip()->actions())
        hOrder.append(m_hSetting.ToolStrip()->widgetForAction(hAction));
    EXPECT_EQ(hOrder, (QList<QWidget*>{m_hSetting.FontBox(), m_hSetting.SizeBox(), m_hSetting.ColorButton(),
                                       m_hSetting.BoldButton(), m_hSetting.ItalicButton(), m_hSetting.UnderButton()}));
    EXPECT_EQ(m_hSetting.FontBox()->size(), QSize(100, 25));
    EXPECT_EQ(m_hSetting.SizeBox()->size(), QSize(75, 25));
    EXPECT_EQ(m_hSetting.ColorButton()->size(), QSize(35, 22));
    EXPECT_EQ(m_hSetting.BoldButton()->size(), QSize(23, 22));

    QStringList hFaces;
    for (int i = 0; i < m_hSetting.FontBox()->count(); ++i)
        hFaces.append(m_hSetting.FontBox()->itemText(i));
    EXPECT_EQ(hFaces, QFontDatabase::families());
    QStringList hSizes;
    for (int i = 0; i < m_hSetting.SizeBox()->count(); ++i)
        hSizes.append(m_hSetting.SizeBox()->itemText(i));
    EXPECT_EQ(hSizes, QStringList({"6", "8", "9", "10", "12", "14", "18", "20", "24", "36", "48", "72", "96", "144"}));

    EXPECT_EQ(m_hSetting.BoldButton()->toolTip(), QStringLiteral("ボールド"));
    EXPECT_EQ(m_hSetting.ItalicButton()->toolTip(), QStringLiteral("イタリック"));
    EXPECT_EQ(m_hSetting.UnderButton()->toolTip(), QStringLiteral("下線"));
    EXPECT_EQ(m_hSetting.ColorButton()->text(), QStringLiteral("色"));
    EXPECT_EQ(m_hSetting.ColorButton()->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_TRUE(m_hSetting.BoldButton()->isCheckable());
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(RichSettingTest, ColourItemsShowTheirTextAndSwatch)
{
    const QList<QAction*> hActions = m_hSetting.ColorActions();
    // Stops the test on a wrong count, since the lines below index up to 15 and pair each action
    // with the colour item of the same index.
    ASSERT_EQ(hActions.size(), 16);
    EXPECT_EQ(m_hSetting.ColorButton()->menu()->actions(), hActions);
    const QList<ZRichSetting::ZColorItem>& hItems = ZRichSetting::ColorItems();
    EXPECT_EQ(hActions[0]->text(), QStringLiteral("黒"));
    EXPECT_EQ(hActions[1]->text(), QStringLiteral("茶色"));
    EXPECT_EQ(hActions[15]->text(), QStringLiteral("白"));
    for (int i = 0; i < hActions.size(); ++i) {
        EXPECT_EQ(hActions[i]->objectName(), QStringLiteral("m_hToolStripMenuItem") + QLatin1String(hItems[i].szName));
        const QImage hSwatch = hActions[i]->icon().pixmap(10, 10).toImage();
        EXPECT_EQ(hSwatch.size(), QSize(10, 10));
        // Samples the middle of the swatch, away from its edge. pixel() returns the alpha as well,
        // so nRgb has to be the opaque value.
        EXPECT_EQ(hSwatch.pixel(5, 5), hItems[i].nRgb) << hItems[i].szName;
    }
}

TEST_F(RichSettingTest, ButtonImagesAreDrawnWithTheMagentaKeyedOut)
{
    for (QToolButton* hButton : {m_hSetting.ColorButton(), m_hSetting.BoldButton(), m_hSetting.ItalicButton(), m_hSetting.UnderButton()}) {
        // The colour button's picture is 19 by 17, the three style buttons' are 16 by 16. Asking
        // for the picture's own size keeps scaling from blending its colours.
        const QSize stSize = hButton == m_hSetting.ColorButton() ? QSize(19, 17) : QSize(16, 16);
        const QImage hImage = hButton->icon().pixmap(stSize).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(hImage.size(), stSize);
        int nOpaque = 0;
        for (int y = 0; y < hImage.height(); ++y)
            for (int x = 0; x < hImage.width(); ++x) {
                const QColor hPixel = hImage.pixelColor(x, y);
                // No visible pixel may be close to magenta. The limits leave some room around pure
                // (255, 0, 255), so a slightly altered key colour is caught too.
                EXPECT_FALSE(hPixel.alpha() > 0 && hPixel.red() > 200 && hPixel.blue() > 200 && hPixel.green() < 60);
                nOpaque += hPixel.alpha() == 255;
            }
        EXPECT_EQ(hImage.pixelColor(0, 0).alpha(), 0);
        // Guards against an empty picture, which would pass the two transparency checks above.
        EXPECT_GT(nOpaque, 10);
    }
}

TEST_F(RichSettingTest, ConstructionKeepsOnlyTheDualFontOption)
{
    EXPECT_EQ(m_hBox.LangOptions(), IMF_DUALFONT);
    ZRichTextBox hBox;
    // These options lack IMF_DUALFONT, so keeping just that bit leaves 0. A constructor that
    // switched the bit on, instead of masking the others off, would pass the check above but fail
    // here.
    hBox.SetLangOptions(IMF_AUTOFONT | IMF_AUTOKEYBOARD | 0x40);
    ZRichSetting hSetting(&hBox);
    EXPECT_EQ(hBox.LangOptions(), 0u);
    EXPECT_EQ(SendMessage(hBox.Handle(), EM_GETLANGOPTIONS, 0, 0), 0);
}

TEST_F(RichSettingTest, CharFormatRecordHasTheRichEditByteLayout)
{
    // A host that fills the record by offset: bold on, 14 points, face "Serif".
    alignas(4) unsigned char aBytes[92] = {};
    // The first field holds the record's own size, and the mask names the fields that count: here
    // the bold effect, the height and the face.
    const quint32 nSize = 92, nMask = CFM_BOLD | CFM_SIZE | CFM_FACE, nEffects = CFE_BOLD;
    // Heights are in twips, 20 to a point: 280 / 20 = 14 points.
    const qint32 nHeight = 280;
    std::memcpy(aBytes + 0, &nSize, 4);
    std::memcpy(aBytes + 4, &nMask, 4);
    std::memcpy(aBytes + 8, &nEffects, 4);
    std::memcpy(aBytes + 12, &nHeight, 4);
    const char16_t aFace[] = u"Serif";
    // sizeof counts the terminator, so 6 units or 12 bytes are copied, to offsets 26 to 37.
    std::memcpy(aBytes + 26, aFace, sizeof(aFace));
    SetText(QStringLiteral("abc"));
    m_hBox.Select(0, 3);
    EXPECT_EQ(SendMessage(m_hBox.Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<qintptr>(aBytes)), 1);
    const QTextCharFormat hFormat = FormatAt(1);
    EXPECT_EQ(hFormat.fontWeight(), QFont::Bold);
    EXPECT_EQ(hFormat.fontPointSize(), 14.0);
    EXPECT_EQ(hFormat.fontFamilies().toStringList(), QStringList{QStringLiteral("Serif")});

    // Read back by offset.
    unsigned char aRead[92] = {};
    // Only the size is filled in and the mask stays 0, so the height and face read below must be
    // returned without being asked for.
    std::memcpy(aRead, &nSize, 4);
    ASSERT_NE(SendMessage(m_hBox.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<qintptr>(aRead)), 0);
    qint32 nReadHeight = 0;
    std::memcpy(&nReadHeight, aRead + 12, 4);
    EXPECT_EQ(nReadHeight, 280);
    EXPECT_EQ(std::memcmp(aRead + 26, aFace, sizeof(aFace)), 0);
}

TEST_F(RichSettingTest, UnknownHandlesMessagesAndRecordsAreRefused)
{
    SetText(QStringLiteral("abc"));
    m_hBox.Select(0, 3);
    CHARFORMATW stFormat;
    stFormat.dwMask = CFM_BOLD;
    stFormat.dwEffects = CFE_BOLD;
    // Gives the address of the one record, so later calls see the changes made to cbSize in
    // between.
    const auto Address = [&] { return reinterpret_cast<qintptr>(&stFormat); };
    EXPECT_EQ(SendMessage(0, EM_SETCHARFORMAT, SCF_SELECTION, Address()), 0);
    EXPECT_EQ(SendMessage(m_hBox.Handle() + 1000, EM_SETCHARFORMAT, SCF_SELECTION, Address()), 0);
    EXPECT_EQ(SendMessage(m_hBox.Handle(), 0x400, SCF_SELECTION, Address()), 0);
    EXPECT_EQ(SendMessage(m_hBox.Handle(), EM_SETCHARFORMAT, 0x99, Address()), 0);
    EXPECT_EQ(SendMessage(m_hBox.Handle(), EM_SETCHARFORMAT, SCF_SELECTION, 0), 0);
    // With a size the box does not know, both directions are refused, and the read must leave the
    // caller's record as it was.
    stFormat.cbSize = 60;
    EXPECT_EQ(SendMessage(m_hBox.Handle(), EM_SETCHARFORMAT, SCF_SELECTION, Address()), 0);
    EXPECT_EQ(SendMessage(m_hBox.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, Address()), 0);
    EXPECT_EQ(stFormat.dwMask, CFM_BOLD); // untouched
    EXPECT_NE(FormatAt(1).fontWeight(), QFont::Bold);
    qint32 nGone = 0;
    {
        ZRichTextBox hGone;
        // The handle is noted while the box lives and used after its destruction, when it must no
        // longer reach anything.
        nGone = hGone.Handle();
    }
    // The valid size is put back so that the dead handle is the one reason left for the refusal.
    stFormat.cbSize = 92;
    EXPECT_EQ(SendMessage(nGone, EM_SETCHARFORMAT, SCF_SELECTION, Address()), 0);
}

TEST_F(RichSettingTest, FaceNamesLongerThanTheFieldAreCut)
{
    CHARFORMATW stFormat;
    stFormat.yOffset = 0x55;
    stFormat.SetFaceName(QString(40, u'x'));
    // The field has 32 units and the last is kept for the terminator, so 40 characters are cut to
    // 31.
    EXPECT_EQ(stFormat.FaceName(), QString(31, u'x'));
    EXPECT_EQ(stFormat.szFaceName[31], u'\0');
    // A record without any terminator is read up to the end of the field and no further.
    std::fill(std::begin(stFormat.szFaceName), std::end(stFormat.szFaceName), u'y');
    EXPECT_EQ(stFormat.FaceName(), QString(32, u'y'));

    // The same cut on the other path: a long family already in the document is shortened when the
    // box fills the record.
    SetText(QStringLiteral("abc"), Face(QString(40, u'F')));
    m_hBox.Select(0, 2);
    CHARFORMATW stRead;
    SendMessage(m_hBox.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<qintptr>(&stRead));
    EXPECT_EQ(stRead.FaceName(), QString(31, u'F'));
}

TEST_F(RichSettingTest, ShowsTheSelectionsFormatWithoutApplyingIt)
{
    QTextCharFormat hBold = Face(QStringLiteral("Serif"), 10.5);
    hBold.setFontWeight(QFont::Bold);
    hBold.setFontUnderline(true);
    SetText(QStringLiteral("half point"), hBold);
    // Selecting is enough to update the toolbar; the test calls nothing on it.
    m_hBox.Select(0, 4);
    EXPECT_EQ(m_hSetting.FontBox()->currentText(), QStringLiteral("Serif"));
    // The size field shows 10.5 without its half. Were that text applied as a choice, the
    // selection would shrink to 10 points.
    EXPECT_EQ(m_hSetting.SizeBox()->currentText(), QStringLiteral("10"));
    EXPECT_TRUE(m_hSetting.BoldButton()->isChecked());
    EXPECT_FALSE(m_hSetting.ItalicButton()->isChecked());
    EXPECT_TRUE(m_hSetting.UnderButton()->isChecked());
    // What the toolbar shows is no choice of the user: the text stays at 10.5 points.
    EXPECT_EQ(FormatAt(1).fontPointSize(), 10.5);
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(RichSettingTest, AMixedSelectionEmptiesTheTextsAndUnchecksTheStyles)
{
    QTextCharFormat hBold = Face(QStringLiteral("Serif"));
    hBold.setFontWeight(QFont::Bold);
    SetText(QStringLiteral("ab"), hBold);
    // The new cursor starts at position 0, so this goes in front and the text becomes "cdab".
    // Position 2, checked at the end, is therefore the "a" in Serif.
    QTextCursor(m_hBox.document()).insertText(QStringLiteral("cd"), Face(QStringLiteral("Sans")));
    m_hBox.Select(1, 0);
    m_hBox.Select(0, 4);
    EXPECT_EQ(m_hSetting.FontBox()->currentText(), QString());
    // Both runs are 9 points, yet the size is emptied as well: a mixed face is enough for that.
    EXPECT_EQ(m_hSetting.SizeBox()->currentText(), QString());
    EXPECT_FALSE(m_hSetting.BoldButton()->isChecked());
    EXPECT_TRUE(ErrorLines().isEmpty());
    EXPECT_EQ(FormatAt(2).fontFamilies().toStringList(), QStringList{QStringLiteral("Serif")});
}

TEST_F(RichSettingTest, ChoosingASizeSetsItsTwips)
{
    SetText(QStringLiteral("size"));
    m_hBox.Select(0, 4);
    m_hSetting.SizeBox()->setCurrentIndex(m_hSetting.SizeBox()->findText(QStringLiteral("144")));
    CHARFORMATW stFormat;
    stFormat.dwMask = CFM_SIZE;
    SendMessage(m_hBox.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<qintptr>(&stFormat));
    // 144 points * 20 twips = 2880.
    EXPECT_EQ(stFormat.yHeight, 2880);
    EXPECT_NE(stFormat.dwMask & CFM_SIZE, 0u);
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(RichSettingTest, TypingASizeAppliesEachText)
{
    SetText(QStringLiteral("size"));
    m_hBox.Select(0, 4);
    QLineEdit* hEdit = m_hSetting.SizeBox()->lineEdit();
    // Clearing the field is a text that is no number: one error line, nothing applied.
    hEdit->clear();
    const int nErrors = int(ErrorLines().size());
    EXPECT_EQ(nErrors, 1);
    // Each keystroke changes the text and is applied at once, with no Enter: "1" gives 1 point,
    // then "12" gives 12.
    QTest::keyClick(hEdit, Qt::Key_1);
    EXPECT_EQ(FormatAt(1).fontPointSize(), 1.0);
    QTest::keyClick(hEdit, Qt::Key_2);
    EXPECT_EQ(FormatAt(1).fontPointSize(), 12.0);
    QTest::keyClicks(hEdit, QStringLiteral(".5"));
    EXPECT_EQ(FormatAt(1).fontPointSize(), 12.5);
    // "12." on the way is a number too.
    EXPECT_EQ(int(ErrorLines().size()), nErrors);
}

TEST_F(RichSettingTest, SizeTextsThatAreNoSizeWriteOneErrorLineAndChangeNothing)
{
    // Not all of these fail as numbers: "1e9", "-3" and "0" can be parsed, so the range has to be
    // checked too.
    for (const QString& sText : {QStringLiteral("abc"), QStringLiteral("1e9"), QStringLiteral("-3"), QStringLiteral(""),
                                 QStringLiteral("0"), QStringLiteral("nan"), QStringLiteral("inf")}) {
        // Text and format are set anew for each case, so a size wrongly applied by one cannot
        // affect the next.
        SetText(QStringLiteral("size"), Face(QStringLiteral("Serif"), 9));
        m_hBox.Select(0, 4);
        const int nBefore = int(ErrorLines().size());
        // Any text first, so that setting the case's text is a change.
        m_hSetting.SizeBox()->setEditText(QStringLiteral("x"));
        const int nAfterX = int(ErrorLines().size());
        EXPECT_EQ(nAfterX, nBefore + 1);
        m_hSetting.SizeBox()->setEditText(sText);
        const QStringList hErrors = ErrorLines();
        // Exactly one more line than after the "x", which also makes sure that last() below
        // belongs to this case.
        ASSERT_EQ(hErrors.size(), nAfterX + (sText == QStringLiteral("x") ? 0 : 1)) << sText.toStdString();
        EXPECT_TRUE(hErrors.last().startsWith(QStringLiteral("OnSizeTextChangedでエラーが発生しました。"))) << sText.toStdString();
        EXPECT_EQ(FormatAt(1).fontPointSize(), 9.0) << sText.toStdString();
    }
}

TEST_F(RichSettingTest, BoldTogglesTheSelectionOrTheInsertionPoint)
{
    SetText(QStringLiteral("bold"));
    m_hBox.Select(0, 4);
    m_hSetting.BoldButton()->click();
    EXPECT_EQ(FormatAt(2).fontWeight(), QFont::Bold);
    EXPECT_TRUE(m_hSetting.BoldButton()->isChecked());
    m_hSetting.BoldButton()->click();
    EXPECT_NE(FormatAt(2).fontWeight(), QFont::Bold);

    // Nothing selected: the next typed text takes the style.
    m_hBox.Select(4, 0);
    m_hSetting.ItalicButton()->click();
    m_hBox.insertPlainText(QStringLiteral("!"));
    EXPECT_TRUE(FormatAt(4).fontItalic());
    EXPECT_FALSE(FormatAt(3).fontItalic());
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(RichSettingTest, ColourItemsColourTheSelection)
{
    struct Case { const char* szText; QColor hColor; };
    for (const Case& c : {Case{"赤", QColor(255, 0, 0)}, Case{"茶色", QColor(165, 42, 42)}}) {
        SetText(QStringLiteral("colour"));
        m_hBox.Select(0, 3);
        for (QAction* hAction : m_hSetting.ColorActions())
            if (hAction->text() == QString::fromUtf8(c.szText))
                hAction->trigger();
        EXPECT_EQ(FormatAt(1).foreground().color(), c.hColor) << c.szText;
        // Tests for the property and not for a colour, because foreground() returns a default
        // brush even where none was set.
        EXPECT_FALSE(FormatAt(4).hasProperty(QTextFormat::ForegroundBrush));
    }
}

TEST_F(RichSettingTest, ChoosingAFaceSetsTheSelectionsFace)
{
    SetText(QStringLiteral("face"));
    m_hBox.Select(0, 4);
    const int nIndex = m_hSetting.FontBox()->count() - 1;
    // Without any font family the index would be -1, and there would be nothing to choose.
    ASSERT_GE(nIndex, 0);
    m_hSetting.FontBox()->setCurrentIndex(nIndex);
    // The name travels through the record's 32-unit face field, so a longer family arrives cut to
    // 31 characters.
    EXPECT_EQ(FormatAt(1).fontFamilies().toStringList(), QStringList{m_hSetting.FontBox()->itemText(nIndex).left(31)});
}

TEST_F(RichSettingTest, AToolbarWhoseBoxIsGoneReportsAndGoesOn)
{
    // Allocated on the heap so that it can be deleted while the toolbar still exists.
    auto* hBox = new ZRichTextBox;
    ZRichSetting hSetting(hBox);
    delete hBox;
    hSetting.BoldButton()->click();
    hSetting.SizeBox()->setEditText(QStringLiteral("12"));
    const QStringList hErrors = ErrorLines();
    // One line for the click and one for the size text; building the toolbar and deleting the box
    // add none.
    ASSERT_EQ(hErrors.size(), 2);
    EXPECT_EQ(hErrors[0], QStringLiteral("OnBoldBtnClickでエラーが発生しました。The rich-text box is gone."));
    // A null box does not make the constructor throw: it writes an error line and the test goes
    // on.
    ZRichSetting hNone(nullptr);
    EXPECT_TRUE(ErrorLines().last().startsWith(QStringLiteral("RichSettingの構築でエラーが発生しました。")));
}

TEST_F(RichSettingTest, HtmlSettingIsAnEmptyToolbar)
{
    ZHtmlSetting hSetting;
    // The same size as the rich-text toolbar, although it holds no items.
    EXPECT_EQ(hSetting.size(), QSize(324, 25));
    EXPECT_TRUE(hSetting.ToolStrip()->actions().isEmpty());
    EXPECT_FALSE(hSetting.ToolStrip()->isMovable());
}

} // namespace
