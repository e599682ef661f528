/*
 * Exercises the message editor through its public calls and checks the results on the real child
 * widgets: geometry, painted pixels, selections, body text and clipboard content. Layout tests fix
 * the header's character height, so that expected rectangles follow from arithmetic and not from
 * the installed fonts. Calls that the editor refuses are checked twice, by the state they leave
 * unchanged and by the error lines read back from the trace of the test's own directory. Search
 * tests share one helper that sets a body and a starting selection and then runs steps, each
 * continuing from the selection the previous one left. The clipboard is shared by the whole
 * application, so a test that needs it empty clears it first.
 */
#include "ZEditFixture.h"

#include "style/ZColorMan.h"
#include "edit/ZAttachList.h"
#include "edit/ZHtmlView.h"
#include "edit/ZMsgEditHome.h"
#include "edit/ZRichContextMenu.h"
#include "edit/ZRichTextBox.h"
#include "edit/ZTextBox.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <limits>

namespace {

using Type = ZMsgEditHome::ZMsgEditBodyType;

// An editor whose header font measures "鬱" at a fixed height.
class ZFixedHeaderEdit : public ZMsgEditHome
{
public:
    // While the base constructor runs, the override below is not yet in effect, so anything
    // measured there uses the base version. The tests resize the editor before they read a
    // geometry, which lays it out again with the fixed height.
    ZFixedHeaderEdit(Type p_nType, qreal p_nCharHeight) : ZMsgEditHome(p_nType), m_nCharHeight(p_nCharHeight) {}

protected:
    // The header box shows two and a half of these heights: 12 gives 30 pixels, and with 5 pixels
    // above and below it a band of 40.
    qreal HeaderCharHeight() const override { return m_nCharHeight; }

private:
    qreal m_nCharHeight;
};

// An RTF body with the given text in plain ASCII.
QString RtfOf(const char* p_szText)
{
    // The space after \ansi ends the control word; without it "body" would be read as part of a
    // word \ansibody. The text is not escaped, so callers can pass groups such as {\b second} and
    // must keep braces balanced.
    return QStringLiteral("{\\rtf1\\ansi ") + QString::fromUtf8(p_szText) + u'}';
}

class MsgEditHomeTest : public ZEditFixture
{
};

TEST_F(MsgEditHomeTest, ConstructionIsTracedAndSetsTheTypeAndEditFlag)
{
    // bEdit is the expected IsEdit(): true for the three types without NoEdit in their name.
    struct Case { Type nType; bool bEdit; };
    for (const Case& c : {Case{Type::Html, true}, Case{Type::Text, true}, Case{Type::HtmlNoEdit, false},
                          Case{Type::TextNoEdit, false}, Case{Type::Rich, true}, Case{Type::RichNoEdit, false}}) {
        ZMsgEditHome hEdit(c.nType);
        EXPECT_EQ(hEdit.BodyType(), c.nType);
        EXPECT_EQ(hEdit.IsEdit(), c.bEdit);
        EXPECT_TRUE(hEdit.SelectedIndexArray().isEmpty());
    }
    // The trace is read after the loop, so it holds the lines of all six editors. Recalc appears
    // in it although nothing here resizes or shows an editor.
    const QStringList hDebug = TraceLines(QStringLiteral("DBG"));
    ASSERT_GE(hDebug.size(), 2);
    EXPECT_EQ(hDebug.first(), QStringLiteral("ZMsgEditHome::ZMsgEditHome start"));
    EXPECT_TRUE(hDebug.contains(QStringLiteral("ZMsgEditHome::Recalc end")));
    // One end line per case: a constructor left early by an exception would lower the count.
    EXPECT_EQ(hDebug.count(QStringLiteral("ZMsgEditHome::ZMsgEditHome end")), 6);
}

TEST_F(MsgEditHomeTest, UnknownTypeShowsHeaderAndAttachmentsOnly)
{
    // An index record may carry a body type of no known format; its view has no body.
    ZMsgEditHome hEdit(ZMsgEditHome::ZMsgEditBodyType(7));
    hEdit.resize(200, 200);
    hEdit.show();
    // From here on each call has to cope with all three body pointers being null; the header and
    // the attachments must still work.
    hEdit.SetHeader(QStringLiteral("From: a"));
    hEdit.SetBody(QStringLiteral("body"));
    hEdit.AddRichBody();
    hEdit.SelectText(0, 1);
    EXPECT_FALSE(hEdit.Search(QStringLiteral("b"), 0));
    // Comparing with QString() accepts an empty string as well as a null one.
    EXPECT_EQ(hEdit.GetBody(), QString());
    EXPECT_FALSE(hEdit.IsEdit());
    EXPECT_FALSE(hEdit.TextBody() || hEdit.RichBody() || hEdit.BrowserBody());
    EXPECT_TRUE(hEdit.AddAttach({MakeFile(QStringLiteral("u/a.txt"))}));
    EXPECT_EQ(hEdit.HeaderText(), QStringLiteral("From: a"));
    // The calls without a body have to be plain no-ops, not failures that are caught and written
    // to the trace.
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(MsgEditHomeTest, LayoutOfHeaderBandAndBodyForEachType)
{
    // "鬱" 12 pixels high: the header box shows 30 pixels, the band is 40 high, the body starts
    // at 43 and ends 3 pixels above the bottom, or above the toolbar of a Rich editor.
    struct Case { Type nType; int nBodyHeight; };
    // The body height is 200 - 43 - 3 = 154. Rich loses another 25 for its toolbar and gets 129,
    // even though no settings widget was handed over here.
    for (const Case& c : {Case{Type::TextNoEdit, 154}, Case{Type::Text, 154}, Case{Type::RichNoEdit, 154},
                          Case{Type::Rich, 129}, Case{Type::HtmlNoEdit, 154}, Case{Type::Html, 154}}) {
        ZFixedHeaderEdit hEdit(c.nType, 12);
        hEdit.resize(300, 200);
        hEdit.show();
        EXPECT_EQ(hEdit.HeaderRect(), QRect(0, 0, 300, 40));
        EXPECT_EQ(hEdit.HeaderBox()->geometry(), QRect(5, 5, 290, 30));
        // The tab control is asked for first: where an editor has one, it fills the body area, and
        // a text box inside it would have other coordinates.
        QWidget* hBody = hEdit.TabCtrl()  ? hEdit.TabCtrl()
                       : hEdit.TextBody() ? static_cast<QWidget*>(hEdit.TextBody())
                       : hEdit.RichBody() ? static_cast<QWidget*>(hEdit.RichBody())
                                          : static_cast<QWidget*>(hEdit.BrowserBody());
        // The width is 300 less a margin of 3 on either side, which makes 294.
        EXPECT_EQ(hBody->geometry(), QRect(3, 43, 294, c.nBodyHeight)) << int(c.nType);
        // Without attachments the list collapses to an empty rectangle and takes no height from
        // the body.
        EXPECT_EQ(hEdit.AttachList()->geometry(), QRect(0, 0, 0, 0));
    }
}

TEST_F(MsgEditHomeTest, SingleBorderLaysOutInsideTheFrame)
{
    ZFixedHeaderEdit hEdit(Type::TextNoEdit, 12);
    // Two pixels more each way than in the borderless test, so that the area inside the 1 pixel
    // frame is again 300 by 200. The expected sizes stay the same and the positions move by (1,
    // 1).
    hEdit.resize(302, 202);
    hEdit.SetBorderStyle(ZMsgEditHome::ZBorderStyle::FixedSingle);
    hEdit.show();
    EXPECT_EQ(hEdit.HeaderRect(), QRect(1, 1, 300, 40));
    EXPECT_EQ(hEdit.HeaderBox()->geometry(), QRect(6, 6, 290, 30));
    EXPECT_EQ(hEdit.TextBody()->geometry(), QRect(4, 44, 294, 154));
    const QImage hImage = hEdit.grab().toImage();
    // The left edge of the frame, halfway down. The next pixel is the left end of the line under
    // the band, which is at (5, 39) without a border.
    EXPECT_EQ(hImage.pixel(0, 100), hEdit.palette().color(QPalette::Shadow).rgb());
    EXPECT_EQ(hImage.pixel(6, 40), hEdit.palette().color(QPalette::Dark).rgb());
}

TEST_F(MsgEditHomeTest, HeaderHeightFollowsAFractionalMeasure)
{
    ZFixedHeaderEdit hEdit(Type::TextNoEdit, 13.9); // 2.5 lines are 34.75 pixels, cut to 34
    hEdit.resize(200, 200);
    hEdit.show();
    EXPECT_EQ(hEdit.HeaderBox()->geometry(), QRect(5, 5, 190, 34));
    // The cut height goes into everything below it: the band is 5 + 34 + 5 = 44 high and the body
    // starts 3 pixels further down. Rounding up to 35 would give 48.
    EXPECT_EQ(hEdit.TextBody()->y(), 47);
}

TEST_F(MsgEditHomeTest, AttachmentRowsFollowTheEditorWidth)
{
    const QStringList hFiles = {MakeFile(QStringLiteral("a/one.txt")), MakeFile(QStringLiteral("a/two.txt")),
                                MakeFile(QStringLiteral("a/six.txt"))};
    for (const Type nType : {Type::TextNoEdit, Type::Rich}) {
        ZFixedHeaderEdit hEdit(nType, 12);
        hEdit.resize(300, 300);
        hEdit.show();
        ASSERT_TRUE(hEdit.AddAttach(hFiles));
        // The item size depends on font and style, so the widths below are built from the measured
        // size. It can be read only after files were added, and a width of 0 would make the cases
        // meaningless, hence the assertion.
        const QRect stItem = hEdit.AttachList()->ItemBounds(0);
        ASSERT_GT(stItem.width(), 0);
        const int nToolbar = nType == Type::Rich ? 25 : 0;
        // Two items fit a row at two and a half item widths, one at one and a half.
        struct Case { int nWidth; int nRows; };
        // The multiplication comes before the integer division: width * 5 / 2 is two and a half
        // widths, while width * (5 / 2) would be just two. Three files then need 2, 3 and 1 rows.
        for (const Case& c : {Case{stItem.width() * 5 / 2, 2}, Case{stItem.width() * 3 / 2, 3}, Case{stItem.width() * 4, 1}}) {
            hEdit.resize(c.nWidth, 300);
            // The list is 5 pixels higher than its rows. It sits at the bottom, or on top of the
            // 25 pixel toolbar of a Rich editor, and uses the full width without the body's
            // margins.
            const int nList = stItem.height() * c.nRows + 5;
            EXPECT_EQ(hEdit.AttachList()->geometry(), QRect(0, 300 - nToolbar - nList, c.nWidth, nList)) << c.nWidth;
            QWidget* hBody = hEdit.TabCtrl()  ? hEdit.TabCtrl()
                       : hEdit.TextBody() ? static_cast<QWidget*>(hEdit.TextBody()) : hEdit.RichBody();
            // What remains of the height of 300 after the body's two margins of 3, the band of 40,
            // the list and the toolbar.
            EXPECT_EQ(hBody->geometry(), QRect(3, 43, c.nWidth - 6, 300 - 6 - 40 - nList - nToolbar));
        }
    }
}

TEST_F(MsgEditHomeTest, PaintsBandBackgroundAndSeparatorLines)
{
    ZFixedHeaderEdit hEdit(Type::Rich, 12);
    hEdit.SetRichSetting(new QWidget);
    hEdit.resize(300, 300);
    hEdit.show();
    const QRgb hDark = hEdit.palette().color(QPalette::Dark).rgb();
    // The colour around the body is the palette's Base, whereas the band takes its colour from
    // ZColorMan.
    const QRgb hWindow = hEdit.palette().color(QPalette::Base).rgb();
    // Above the toolbar; a list of attachments would cover that line.
    const int nToolbarTop = hEdit.RichSetting()->y();
    EXPECT_EQ(nToolbarTop, 275);
    // This has to be grabbed before a file is attached: the list then ends right at the toolbar
    // and hides row 274.
    EXPECT_EQ(hEdit.grab().toImage().pixel(150, nToolbarTop - 1), hDark);

    hEdit.AddAttach({MakeFile(QStringLiteral("p/a.txt"))});
    const QImage hImage = hEdit.grab().toImage();

    const QRgb hBase = ZColorMan::BaseColor().rgb();
    // Both points lie in the band but outside the header box, which covers y 5 to 34 and starts at
    // x 5.
    EXPECT_EQ(hImage.pixel(2, 2), hBase);
    EXPECT_EQ(hImage.pixel(2, 38), hBase);
    // Under the band, from x 5 to W - 5.
    EXPECT_EQ(hImage.pixel(4, 39), hBase);
    EXPECT_EQ(hImage.pixel(5, 39), hDark);
    EXPECT_EQ(hImage.pixel(295, 39), hDark);
    EXPECT_EQ(hImage.pixel(296, 39), hBase);
    EXPECT_EQ(hImage.pixel(1, 41), hWindow);
    // Just above the attachment list.
    const int nAttachLine = 40 + hEdit.RichBody()->height() + 5;
    EXPECT_EQ(nAttachLine, hEdit.AttachList()->y() - 1);
    EXPECT_EQ(hImage.pixel(150, nAttachLine), hDark);
    EXPECT_EQ(hImage.pixel(1, nAttachLine), hWindow);
}

TEST_F(MsgEditHomeTest, MakeHtmlWrapsTheFragmentUnescaped)
{
    const QString sHead = QStringLiteral("<html>\r\n<style>\r\nbody\r\n{\r\n\tbackground-color:#ffffff;\r\n\tmargin:1pt;\r\n"
                                         "\tfont-family:MS UI Gothic;\r\n\tfont-size:9pt;\r\n}\r\n</style>\r\n<body scroll='yes'>\r\n");
    const QString sTail = QStringLiteral("\r\n</body>\r\n</html>");
    // A null fragment still gives the whole frame, with nothing between head and tail.
    EXPECT_EQ(ZMsgEditHome::MakeHTML(QString()), sHead + sTail);
    // The ampersand and the tags come out as they went in; a caller that has plain text must
    // escape it beforehand.
    EXPECT_EQ(ZMsgEditHome::MakeHTML(QStringLiteral("<b>a&b</b>")), sHead + QStringLiteral("<b>a&b</b>") + sTail);
}

TEST_F(MsgEditHomeTest, SetBodyAndGetBodyByType)
{
    ZMsgEditHome hText(Type::TextNoEdit);
    hText.SetBody(QStringLiteral("line1\nline2"));
    EXPECT_EQ(hText.GetBody(), QStringLiteral("line1\nline2"));
    EXPECT_TRUE(hText.TextBody()->isReadOnly());

    ZMsgEditHome hHtml(Type::HtmlNoEdit);
    hHtml.SetBody(QStringLiteral("<p>hi</p>"));
    // The browser holds the wrapped document and not the bare fragment, and GetBody does not hand
    // it back: for this type it returns an empty string.
    EXPECT_EQ(hHtml.BrowserBody()->DocumentText(), ZMsgEditHome::MakeHTML(QStringLiteral("<p>hi</p>")));
    EXPECT_EQ(hHtml.GetBody(), QString());
    // Needed besides the comparison above, because a null QString equals an empty one.
    EXPECT_FALSE(hHtml.GetBody().isNull());

    ZMsgEditHome hCode(Type::Html);
    hCode.SetBody(QStringLiteral("<i>x</i>"));
    // The editable HTML type returns the source exactly as set, without the frame that MakeHTML
    // adds.
    EXPECT_EQ(hCode.GetBody(), QStringLiteral("<i>x</i>"));

    ZMsgEditHome hRich(Type::RichNoEdit);
    EXPECT_TRUE(hRich.RichBody()->ReadOnly()); // what would be typed there is kept nowhere
    hRich.SetBody(RtfOf("first\\par {\\b second}"));
    EXPECT_EQ(hRich.RichBody()->Text(), QStringLiteral("first\nsecond"));
    ZMsgEditHome hCopy(Type::Rich);
    // Sends the body through GetBody and back through SetBody, so what a rich editor returns must
    // itself be RTF that SetBody accepts.
    hCopy.SetBody(hRich.GetBody());
    EXPECT_EQ(hCopy.RichBody()->Text(), QStringLiteral("first\nsecond"));
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(MsgEditHomeTest, SetBodyOfARichEditorRefusesTextThatIsNotRtf)
{
    for (const Type nType : {Type::Rich, Type::RichNoEdit}) {
        ZMsgEditHome hEdit(nType);
        hEdit.SetBody(RtfOf("kept"));
        // The whole RTF is compared as well as the text, so a refused body must leave the
        // formatting untouched too.
        const QString sBefore = hEdit.GetBody();
        hEdit.SetBody(QStringLiteral("plain words"));
        EXPECT_EQ(hEdit.GetBody(), sBefore);
        EXPECT_EQ(hEdit.RichBody()->Text(), QStringLiteral("kept"));
    }
    // One line for each of the two types, and none for the valid body set before.
    EXPECT_EQ(ErrorLines(), QStringList(2, QStringLiteral("本文の設定でエラーが発生しました。File format is not valid.")));
}

TEST_F(MsgEditHomeTest, InsertTextReplacesTheSelection)
{
    ZMsgEditHome hText(Type::Text);
    hText.SetBody(QStringLiteral("hello world"));
    // Start 6 and length 5 cover "world".
    hText.SelectText(6, 5);
    hText.InsertText(QStringLiteral("there"));
    EXPECT_EQ(hText.GetBody(), QStringLiteral("hello there"));

    ZMsgEditHome hRich(Type::Rich);
    hRich.SetBody(RtfOf("hello world"));
    hRich.SelectText(0, 5);
    hRich.InsertText(RtfOf("{\\i bye}"));
    EXPECT_EQ(hRich.RichBody()->Text(), QStringLiteral("bye world"));
    // A refused insertion must leave the text alone and add one error line; the valid insertion
    // before it adds none.
    hRich.InsertText(QStringLiteral("not rtf"));
    EXPECT_EQ(hRich.RichBody()->Text(), QStringLiteral("bye world"));
    EXPECT_EQ(ErrorLines(), QStringList(QStringLiteral("テキストの挿入でエラーが発生しました。File format is not valid.")));
}

TEST_F(MsgEditHomeTest, ClearBodyEmptiesBodyAndAttachments)
{
    ZMsgEditHome hEdit(Type::Rich);
    hEdit.resize(300, 300);
    hEdit.show();
    hEdit.SetBody(RtfOf("body"));
    hEdit.AddAttach({MakeFile(QStringLiteral("c/a.txt"))});
    hEdit.ClearBody();
    EXPECT_EQ(hEdit.RichBody()->Text(), QString());
    // With no files left the result is no value at all, as opposed to an empty list.
    EXPECT_FALSE(hEdit.GetAttachFiles().has_value());
    EXPECT_EQ(hEdit.AttachList()->geometry(), QRect(0, 0, 0, 0));
}

// Selection (start, length) after each search, or none when the search fails.
struct SearchStep { const char* szText; int nMode; bool bFound; int nStart; int nLength; };

// Sets the body, selects the starting range and runs the steps in order without resetting in
// between, so each expected range is also the next starting point. The selection is read from the
// rich or the text box, so the editor needs one of the two. A rich body is wrapped as RTF first,
// and positions then count in its displayed text.
void RunSearch(ZMsgEditHome& p_hEdit, const char* p_szBody, int p_nStart, int p_nLength, std::initializer_list<SearchStep> p_hSteps)
{
    p_hEdit.SetBody(p_hEdit.RichBody() ? RtfOf(p_szBody) : QString::fromUtf8(p_szBody));
    p_hEdit.SelectText(p_nStart, p_nLength);
    for (const SearchStep& s : p_hSteps) {
        EXPECT_EQ(p_hEdit.Search(QString::fromUtf8(s.szText), s.nMode), s.bFound) << p_szBody << " / " << s.szText;
        const qint32 nStart = p_hEdit.RichBody() ? p_hEdit.RichBody()->SelectionStart() : p_hEdit.TextBody()->SelectionStart();
        const qint32 nLength = p_hEdit.RichBody() ? p_hEdit.RichBody()->SelectionLength() : p_hEdit.TextBody()->SelectionLength();
        EXPECT_EQ(nStart, s.nStart) << p_szBody << " / " << s.szText;
        EXPECT_EQ(nLength, s.nLength) << p_szBody << " / " << s.szText;
    }
}

TEST_F(MsgEditHomeTest, SearchInTheTextBox)
{
    ZMsgEditHome hEdit(Type::TextNoEdit);
    // Backwards from the second "ab": the first, then nothing.
    RunSearch(hEdit, "abab", 2, 2, {{"ab", 1, true, 0, 2}, {"ab", 1, false, 0, 2}});
    // Forwards: after the selection, then nothing more before the end.
    RunSearch(hEdit, "abab", 0, 2, {{"ab", 0, true, 2, 2}, {"ab", 0, false, 2, 2}});
    // From the end of the text a forward search starts again at the beginning.
    RunSearch(hEdit, "xabab", 5, 0, {{"ab", 0, true, 1, 2}});
    // Exact comparison.
    RunSearch(hEdit, "ABC abc", 0, 0, {{"abc", 0, true, 4, 3}, {"ABC", 1, true, 0, 3}, {"Abc", 0, false, 0, 3}});
    // The rich box finds this one, since it ignores case.
    RunSearch(hEdit, "ABC", 0, 0, {{"abc", 0, false, 0, 0}});
    // An empty search text is never found and leaves the caret at 1.
    RunSearch(hEdit, "abc", 1, 0, {{"", 0, false, 1, 0}});
}

TEST_F(MsgEditHomeTest, SearchInTheRichBox)
{
    ZMsgEditHome hEdit(Type::RichNoEdit);
    RunSearch(hEdit, "abab", 2, 2, {{"ab", 1, true, 0, 2}, {"ab", 1, false, 0, 2}});
    RunSearch(hEdit, "abab", 0, 2, {{"ab", 0, true, 2, 2}, {"ab", 0, false, 2, 2}});
    // No wrap at the end of the rich text.
    RunSearch(hEdit, "xabab", 5, 0, {{"ab", 0, false, 5, 0}});
    // Without regard to case.
    RunSearch(hEdit, "ABC", 0, 0, {{"abc", 0, true, 0, 3}});
    // Searching backwards in an empty body must fail without stepping before position 0.
    RunSearch(hEdit, "", 0, 0, {{"a", 1, false, 0, 0}});
}

TEST_F(MsgEditHomeTest, SearchAndSelectOfHtmlTypesDoNothing)
{
    for (const Type nType : {Type::Html, Type::HtmlNoEdit}) {
        ZMsgEditHome hEdit(nType);
        hEdit.SetBody(QStringLiteral("abc abc"));
        EXPECT_FALSE(hEdit.Search(QStringLiteral("abc"), 0));
        EXPECT_FALSE(hEdit.Search(QStringLiteral("abc"), 1));
        hEdit.SelectText(0, 3);
        if (hEdit.TextBody()) {
            EXPECT_EQ(hEdit.TextBody()->SelectionLength(), 0);
        }
    }
    // Two types with two searches each make four. Equal counts of start and end show that the
    // search which does nothing still closes its trace entry.
    const QStringList hDebug = TraceLines(QStringLiteral("DBG"));
    EXPECT_EQ(hDebug.count(QStringLiteral("ZMsgEditHome::Search start")), 4);
    EXPECT_EQ(hDebug.count(QStringLiteral("ZMsgEditHome::Search end")), 4);
}

TEST_F(MsgEditHomeTest, SelectTextRefusesNegativeRangesAndClampsLongOnes)
{
    ZMsgEditHome hEdit(Type::TextNoEdit);
    hEdit.SetBody(QStringLiteral("abcdef"));
    hEdit.SelectText(1, 2);
    // The refused call keeps the earlier selection "bc" and does not clear it.
    hEdit.SelectText(-1, 2);
    EXPECT_EQ(hEdit.TextBody()->SelectedText(), QStringLiteral("bc"));
    EXPECT_EQ(ErrorLines(), QStringList(QStringLiteral("テキストの選択でエラーが発生しました。The selection start and length must not be negative.")));
    // Only two characters follow position 4, so the length of 100 is cut to "ef" and no error is
    // traced.
    hEdit.SelectText(4, 100);
    EXPECT_EQ(hEdit.TextBody()->SelectedText(), QStringLiteral("ef"));
}

TEST_F(MsgEditHomeTest, SelectTextWithTheLargestLengthSelectsToTheEnd)
{
    for (const Type nType : {Type::TextNoEdit, Type::RichNoEdit}) {
        ZMsgEditHome hEdit(nType);
        hEdit.SetBody(nType == Type::RichNoEdit ? RtfOf("abcdef") : QStringLiteral("abcdef"));
        // 4 plus the largest qint32 does not fit a qint32, so the end has to be limited without
        // forming that sum in 32 bits; a wrapped, negative end would select the wrong range.
        hEdit.SelectText(4, std::numeric_limits<qint32>::max());
        const QString sSelected = hEdit.RichBody() ? hEdit.RichBody()->SelectedText() : hEdit.TextBody()->SelectedText();
        EXPECT_EQ(sSelected, QStringLiteral("ef")) << int(nType);
    }
}

// Every body type that holds plain text keeps its line ends and counts them in its own units.
const Type s_hPlainTypes[] = {Type::Text, Type::TextNoEdit, Type::Html};

TEST_F(MsgEditHomeTest, PlainBodiesKeepTheirLineEnds)
{
    // The third body is CR, CR LF, LF, CR LF in a row, so the breaks must be split correctly when
    // they touch. The fourth holds U+2029 and U+2028, which Qt's text documents use themselves for
    // breaks, and they must come back as these characters and not as LF.
    const QString hBodies[] = {
        QStringLiteral("ab\r\ncd"),
        QStringLiteral("a\nb\rc\r\nd\r\n"),
        QStringLiteral("\r\r\n\n\r\n"),
        QStringLiteral("x") + QChar::ParagraphSeparator + QStringLiteral("y") + QChar::LineSeparator + QStringLiteral("z"),
        QStringLiteral("\r\n"),
        QString(),
    };
    for (const Type nType : s_hPlainTypes) {
        // One editor takes all the bodies in turn, so line ends remembered from one body must not
        // leak into the next.
        ZMsgEditHome hEdit(nType);
        for (const QString& sBody : hBodies) {
            hEdit.SetBody(sBody);
            EXPECT_EQ(hEdit.GetBody(), sBody) << int(nType) << " " << sBody.toStdString();
            if (nType == Type::Html)
                continue; // its code box is the body, but the editor selects nothing in it
            hEdit.SelectText(0, std::numeric_limits<qint32>::max());
            EXPECT_EQ(hEdit.TextBody()->SelectedText(), sBody);
            EXPECT_EQ(hEdit.TextBody()->SelectionLength(), sBody.size());
        }
    }
}

TEST_F(MsgEditHomeTest, PositionsCountCrLfAsTwo)
{
    for (const Type nType : {Type::Text, Type::TextNoEdit}) {
        ZMsgEditHome hEdit(nType);
        // The units are a0 b1 CR2 LF3 c4 d5 CR6 LF7 e8 f9, which puts "ef" at 8. Counting a break
        // as one would put it at 6.
        hEdit.SetBody(QStringLiteral("ab\r\ncd\r\nef"));
        hEdit.SelectText(8, 2);
        EXPECT_EQ(hEdit.TextBody()->SelectedText(), QStringLiteral("ef"));
        EXPECT_EQ(hEdit.TextBody()->SelectionStart(), 8);
        EXPECT_EQ(hEdit.TextBody()->SelectionLength(), 2);
        // A range over a break takes both of its characters.
        hEdit.SelectText(1, 4);
        EXPECT_EQ(hEdit.TextBody()->SelectedText(), QStringLiteral("b\r\nc"));
        // Search steps over the breaks in the same units; half a break selects the whole break.
        RunSearch(hEdit, "ab\r\ncd\r\nef ab", 0, 0,
                  {{"ab", 0, true, 0, 2}, {"ab", 0, true, 11, 2}, {"ab", 1, true, 0, 2}, {"d\r\ne", 0, true, 5, 4}, {"\n", 1, true, 2, 2}});
        // Mixed line ends: LF and CR count one each.
        RunSearch(hEdit, "a\nb\r\nc\rd", 0, 0, {{"d", 0, true, 7, 1}, {"c", 1, true, 5, 1}});
    }
}

TEST_F(MsgEditHomeTest, EditedBodiesKeepTheLineEndsAroundTheEdit)
{
    ZMsgEditHome hEdit(Type::Text);
    hEdit.resize(300, 200);
    hEdit.show();
    hEdit.SetBody(QStringLiteral("ab\ncd\r\nef"));
    // Replacing a range over the LF keeps the CR LF behind it; LF inserted stays LF.
    hEdit.SelectText(1, 3);
    hEdit.InsertText(QStringLiteral("1\n2\r\n3"));
    EXPECT_EQ(hEdit.GetBody(), QStringLiteral("a1\n2\r\n3d\r\nef"));
    // Enter, with or without Shift, makes a CR LF.
    hEdit.SelectText(1, 0);
    QTest::keyClick(hEdit.TextBody(), Qt::Key_Return);
    QTest::keyClick(hEdit.TextBody(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(hEdit.GetBody(), QStringLiteral("a\r\n\r\n1\n2\r\n3d\r\nef"));
    // Deleting the LF joins its two lines; the other breaks stay as they were.
    hEdit.SelectText(6, 0);
    QTest::keyClick(hEdit.TextBody(), Qt::Key_Delete);
    EXPECT_EQ(hEdit.GetBody(), QStringLiteral("a\r\n\r\n12\r\n3d\r\nef"));
    QTest::keyClick(hEdit.TextBody(), Qt::Key_Backspace);
    EXPECT_EQ(hEdit.GetBody(), QStringLiteral("a\r\n\r\n2\r\n3d\r\nef"));
    // Pasted text keeps its line ends.
    auto* hData = new QMimeData;
    hData->setText(QStringLiteral("p\nq"));
    QApplication::clipboard()->setMimeData(hData);
    hEdit.SelectText(0, 0);
    hEdit.TextBody()->paste();
    EXPECT_EQ(hEdit.GetBody(), QStringLiteral("p\nqa\r\n\r\n2\r\n3d\r\nef"));
    // A single undo takes back the whole paste, and the line ends of the remaining text must still
    // fit their lines afterwards.
    hEdit.TextBody()->undo();
    EXPECT_EQ(hEdit.GetBody(), QStringLiteral("a\r\n\r\n2\r\n3d\r\nef"));
}

TEST_F(MsgEditHomeTest, PasswordModeHidesAndRestoresTheHeader)
{
    ZMsgEditHome hEdit(Type::TextNoEdit);
    hEdit.resize(300, 200);
    // isVisible() is true only if the parent is shown as well, so the checks on the label and the
    // box need this.
    hEdit.show();
    hEdit.SetHeader(QStringLiteral("From: a\r\nTo: b"));
    hEdit.ChangeModePass(true);
    EXPECT_EQ(hEdit.HeaderText(), QString());
    EXPECT_TRUE(hEdit.PassLabel()->isVisible());
    EXPECT_TRUE(hEdit.PassText()->isVisible());
    EXPECT_EQ(hEdit.PassLabel()->text(), QStringLiteral("パスワード シルブプレ？"));
    EXPECT_EQ(hEdit.PassLabel()->pos(), QPoint(7, 0));
    EXPECT_EQ(hEdit.PassText()->geometry(), QRect(9, 15, 208, 19));
    EXPECT_EQ(hEdit.PassText()->echoMode(), QLineEdit::Password);
    // A second call does not lose the saved header.
    hEdit.ChangeModePass(true);
    hEdit.ChangeModePass(false);
    EXPECT_EQ(hEdit.HeaderText(), QStringLiteral("From: a\r\nTo: b"));
    EXPECT_FALSE(hEdit.PassLabel()->isVisible());
    EXPECT_FALSE(hEdit.PassText()->isVisible());
    // Off when already off changes nothing.
    hEdit.ChangeModePass(false);
    EXPECT_EQ(hEdit.HeaderText(), QStringLiteral("From: a\r\nTo: b"));
}

TEST_F(MsgEditHomeTest, EnterInThePasswordBoxCallsEveryHandler)
{
    ZMsgEditHome hEdit(Type::TextNoEdit);
    hEdit.resize(300, 200);
    hEdit.show();
    hEdit.ChangeModePass(true);
    // Without a handler nothing happens.
    QTest::keyClicks(hEdit.PassText(), QStringLiteral("pw"));
    // Nothing is connected yet, so this Return reaches no one. The text stays, and the "a" typed
    // later makes "pwa".
    QTest::keyClick(hEdit.PassText(), Qt::Key_Return);

    QStringList hFirst, hSecond;
    QObject::connect(&hEdit, &ZMsgEditHome::hPassTextEnter, [&](const QString& s) { hFirst.append(s); });
    QObject::connect(&hEdit, &ZMsgEditHome::hPassTextEnter, [&](const QString& s) { hSecond.append(s); });
    QTest::keyClick(hEdit.PassText(), Qt::Key_A); // other keys confirm nothing
    QTest::keyClick(hEdit.PassText(), Qt::Key_Enter);
    // Exactly one entry: neither the earlier Return nor the letter key may have been reported.
    // Key_Enter is the key of the number pad, so both confirming keys are covered.
    EXPECT_EQ(hFirst, QStringList(QStringLiteral("pwa")));
    EXPECT_EQ(hSecond, QStringList(QStringLiteral("pwa")));
    EXPECT_EQ(hEdit.PassText()->text(), QStringLiteral("pwa")); // the owner decides what to clear
    EXPECT_EQ(hEdit.PassText()->displayText(), QStringLiteral("***"));
}

TEST_F(MsgEditHomeTest, ReadOnlyBodiesAppearOnlyBetweenAddAndRemove)
{
    for (const Type nType : {Type::RichNoEdit, Type::HtmlNoEdit}) {
        ZMsgEditHome hEdit(nType);
        hEdit.resize(200, 200);
        hEdit.show();
        QWidget* hBody = nType == Type::RichNoEdit ? static_cast<QWidget*>(hEdit.RichBody()) : hEdit.BrowserBody();
        EXPECT_FALSE(hBody->isVisible());
        // The width is 200 less the two margins of 3; the body needs no new layout when it
        // appears.
        EXPECT_EQ(hBody->geometry().width(), 194); // laid out while hidden
        hEdit.AddRichBody();
        EXPECT_TRUE(hBody->isVisible());
        hEdit.RemoveRichBody();
        EXPECT_FALSE(hBody->isVisible());
    }
    ZMsgEditHome hText(Type::TextNoEdit);
    hText.show();
    // A plain text body is not subject to add and remove, so the call must leave it visible.
    hText.RemoveRichBody();
    EXPECT_TRUE(hText.TextBody()->isVisible());
}

TEST_F(MsgEditHomeTest, RichMenuEnablesItemsByStateAndPastesRtfFirst)
{
    ZMsgEditHome hEdit(Type::Rich);
    // The cast is not checked at run time and relies on the editor creating this menu class; the
    // assertion below catches only a null pointer.
    auto* hMenu = static_cast<ZRichContextMenu*>(hEdit.RichContextMenu());
    ZRichTextBox* hBox = hEdit.RichBody();
    ASSERT_TRUE(hMenu);
    QStringList hTexts;
    for (QAction* hAction : hMenu->actions())
        hTexts.append(hAction->isSeparator() ? QStringLiteral("-") : hAction->text());
    EXPECT_EQ(hTexts, (QStringList{QStringLiteral("元に戻す(&U)"), QStringLiteral("-"), QStringLiteral("切り取り(&T)"),
                                   QStringLiteral("コピー(&C)"), QStringLiteral("貼り付け(&P)"), QStringLiteral("削除(&D)"),
                                   QStringLiteral("-"), QStringLiteral("すべて選択(&A)")}));

    // Pasting must be disabled below for lack of data, so nothing from an earlier test may be left
    // here.
    QApplication::clipboard()->clear();
    hEdit.SetBody(RtfOf("abc"));
    // The menu is never opened in this test, so the enabled states have to be refreshed by hand
    // after each change. With only a caret there is nothing to cut, copy or delete, and setting
    // the body must not count as an undoable edit.
    hMenu->UpdateItems();
    EXPECT_FALSE(hMenu->UndoAction()->isEnabled());
    EXPECT_FALSE(hMenu->CutAction()->isEnabled());
    EXPECT_FALSE(hMenu->CopyAction()->isEnabled());
    EXPECT_FALSE(hMenu->PasteAction()->isEnabled());
    EXPECT_FALSE(hMenu->DeleteAction()->isEnabled());
    EXPECT_TRUE(hMenu->SelectAllAction()->isEnabled());

    hEdit.SelectText(0, 1);
    hMenu->UpdateItems();
    // Besides removing the "a" this creates the edit that makes undo available in the next round
    // of checks.
    hMenu->DeleteAction()->trigger();
    EXPECT_EQ(hBox->Text(), QStringLiteral("bc"));
    auto* hData = new QMimeData;
    hData->setText(QStringLiteral("TEXT"));
    hData->setHtml(QStringLiteral("<b>HTML</b>"));
    // All three formats carry different words, so the resulting text tells which one was pasted.
    hData->setData(QStringLiteral("text/rtf"), "{\\rtf1 RTF}");
    QApplication::clipboard()->setMimeData(hData);
    hEdit.SelectText(0, 1);
    hMenu->UpdateItems();
    EXPECT_TRUE(hMenu->UndoAction()->isEnabled());
    EXPECT_TRUE(hMenu->CutAction()->isEnabled());
    EXPECT_TRUE(hMenu->CopyAction()->isEnabled());
    EXPECT_TRUE(hMenu->PasteAction()->isEnabled());
    EXPECT_TRUE(hMenu->DeleteAction()->isEnabled());
    hMenu->PasteAction()->trigger();
    // The selected "b" was replaced, and the caret stands behind "RTF", where the next two pastes
    // go in.
    EXPECT_EQ(hBox->Text(), QStringLiteral("RTFc"));

    // Without RTF, or with one that is none, the HTML comes next, then the plain text.
    hData = new QMimeData;
    hData->setText(QStringLiteral("TEXT"));
    hData->setHtml(QStringLiteral("<b>HTML</b>"));
    hData->setData(QStringLiteral("text/rtf"), "not rtf");
    QApplication::clipboard()->setMimeData(hData);
    hMenu->Paste();
    EXPECT_EQ(hBox->Text(), QStringLiteral("RTFHTMLc"));
    hData = new QMimeData;
    hData->setText(QStringLiteral("TEXT"));
    QApplication::clipboard()->setMimeData(hData);
    hMenu->Paste();
    EXPECT_EQ(hBox->Text(), QStringLiteral("RTFHTMLTEXTc"));

    // A read-only box offers only copy and select all.
    hBox->SetReadOnly(true);
    // With a selection, text on the clipboard and edits behind it, a writable box would offer
    // these items; what is disabled now is due to the read-only state.
    hEdit.SelectText(0, 2);
    hMenu->UpdateItems();
    EXPECT_FALSE(hMenu->UndoAction()->isEnabled());
    EXPECT_FALSE(hMenu->CutAction()->isEnabled());
    EXPECT_TRUE(hMenu->CopyAction()->isEnabled());
    EXPECT_FALSE(hMenu->PasteAction()->isEnabled());
    EXPECT_FALSE(hMenu->DeleteAction()->isEnabled());
    EXPECT_TRUE(hMenu->SelectAllAction()->isEnabled());
    QApplication::clipboard()->clear();
}

TEST_F(MsgEditHomeTest, CopiedRichTextCarriesRtf)
{
    ZMsgEditHome hEdit(Type::Rich);
    hEdit.SetBody(RtfOf("x{\\b bold}y"));
    // The space after \b belongs to the control word, so the text is "xboldy" and this range is
    // "bold".
    hEdit.SelectText(1, 4);
    hEdit.RichBody()->Copy();
    // The object belongs to the clipboard and must not be used after the clear() at the end.
    const QMimeData* hData = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(hData && hData->hasFormat(QStringLiteral("text/rtf")));
    ZMsgEditHome hOther(Type::Rich);
    hOther.InsertText(QString::fromLatin1(hData->data(QStringLiteral("text/rtf"))));
    EXPECT_EQ(hOther.RichBody()->Text(), QStringLiteral("bold"));
    // The format read below is that of the character before the cursor, so the first letter is
    // selected to put the cursor behind it.
    hOther.SelectText(0, 1);
    EXPECT_EQ(hOther.RichBody()->textCursor().charFormat().fontWeight(), QFont::Bold);
    QApplication::clipboard()->clear();
}

} // namespace
