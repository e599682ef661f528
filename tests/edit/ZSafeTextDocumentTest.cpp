/*
 * Checks that HTML from outside cannot make the library's widgets open files it names, while
 * images embedded as data URLs still appear. The widget tests loop over one table of ways to show
 * HTML: an entry builds its widget under an owner, and the test then paints that widget before
 * looking at the outcome. FIFOs reveal whether a named file was opened, and pixel counts reveal
 * which image was drawn. The remaining tests skip painting and question the document, the view and
 * the fragment helper directly.
 */
#include "ZEditFixture.h"
#include "ZFifoProbe.h"

#include "edit/ZHtmlView.h"
#include "edit/ZMsgEditHome.h"
#include "edit/ZRichTextBox.h"
#include "edit/ZSafeTextDocument.h"
#include "edit/ZTextBox.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Type = ZMsgEditHome::ZMsgEditBodyType;

// Encodes a solid 4 by 4 image in memory. PNG is lossless, so a drawn copy keeps the exact colour
// that CountPixels looks for, and the 4 by 4 size tells a decoded image from the 1 by 1
// placeholder.
QByteArray PngOf(QColor p_hColor)
{
    QImage hImage(4, 4, QImage::Format_RGB32);
    hImage.fill(p_hColor);
    QByteArray hPng;
    QBuffer hBuffer(&hPng);
    hBuffer.open(QIODevice::WriteOnly);
    hImage.save(&hBuffer, "PNG");
    return hPng;
}

QString DataUrlOf(QColor p_hColor)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(PngOf(p_hColor).toBase64());
}

// Counts exact matches only, so a pixel blended with its background is not counted. The conversion
// to RGB32 drops alpha, and each comparison adds 0 or 1.
int CountPixels(const QImage& p_hImage, QColor p_hColor)
{
    int nCount = 0;
    const QImage hImage = p_hImage.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < hImage.height(); ++y)
        for (int x = 0; x < hImage.width(); ++x)
            nCount += QColor(hImage.pixel(x, y)) == p_hColor;
    return nCount;
}

// Puts HTML (and nothing else) on the clipboard, as a browser or mail program copies it.
void SetClipboardHtml(const QString& p_sHtml)
{
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto* hData = new QMimeData;
    hData->setHtml(p_sHtml);
    QApplication::clipboard()->setMimeData(hData);
}

// One way the library shows HTML from outside: it builds the widget under p_hOwner, gives it
// the HTML and returns the widget that shows it.
struct HtmlShower
{
    const char* szName;
    // False for a widget that drops images. The test then skips the check for the embedded image
    // but still requires that the local one is absent.
    bool bShowsImages;
    std::function<QWidget*(QWidget& p_hOwner, const QString& p_sHtml)> fnShow;
};

// The owner becomes the editor's parent and frees it, so callers keep just the returned body,
// which is the part that gets painted.
QWidget* EditorBody(QWidget& p_hOwner, Type p_nType, const QString& p_sHtml)
{
    auto* hEdit = new ZMsgEditHome(p_nType);
    hEdit->setParent(&p_hOwner);
    hEdit->SetBody(p_sHtml);
    hEdit->AddRichBody();
    hEdit->BrowserBody()->show();
    return hEdit->BrowserBody();
}

// TBox has to be named by the caller, because it cannot be deduced from a lambda passed as a
// std::function. The clipboard is filled before the paste and cleared after it, so that one
// entry's HTML is not left for the next.
template <typename TBox>
QWidget* PastedInto(QWidget& p_hOwner, const QString& p_sHtml, const std::function<void(TBox&)>& p_fnPaste)
{
    auto* hBox = new TBox(&p_hOwner);
    SetClipboardHtml(p_sHtml);
    p_fnPaste(*hBox);
    QApplication::clipboard()->clear();
    return hBox;
}

// The table is built once and shared by the tests. Its entries hold no widgets: each call of
// fnShow makes a new one under the owner it is given.
const std::vector<HtmlShower>& Showers()
{
    static const std::vector<HtmlShower> s_hShowers = {
        {"message view", true, [](QWidget& o, const QString& s) { return EditorBody(o, Type::HtmlNoEdit, s); }},
        {"compose preview", true, [](QWidget& o, const QString& s) { return EditorBody(o, Type::Html, s); }},
        {"rich box, paste menu", true,
         [](QWidget& o, const QString& s) {
             return PastedInto<ZRichTextBox>(o, s, [](ZRichTextBox& b) { b.Paste(ZRichTextBox::ZClipFormat::Html); });
         }},
        {"rich box, paste key", true,
         [](QWidget& o, const QString& s) { return PastedInto<ZRichTextBox>(o, s, [](ZRichTextBox& b) { b.paste(); }); }},
        {"text box, paste key", false,
         [](QWidget& o, const QString& s) { return PastedInto<ZTextBox>(o, s, [](ZTextBox& b) { b.paste(); }); }},
        {"any text edit with a safe document", true,
         [](QWidget& o, const QString& s) {
             auto* hEdit = new QTextEdit(&o);
             // The safe document has to be in place before setHtml, because Qt already asks for
             // linked style sheets while it parses the HTML.
             ZSafeTextDocument::Install(hEdit);
             hEdit->setHtml(s);
             return hEdit;
         }},
    };
    return s_hShowers;
}

// Lays the widget out and paints it, which is when a document loads its images.
QImage Shown(QWidget& p_hOwner, QWidget* p_hWidget)
{
    p_hOwner.resize(400, 400);
    p_hWidget->setGeometry(0, 0, 400, 400);
    p_hOwner.show();
    // The first round of events lets the show and resize take effect before the grab. The second,
    // after it, runs whatever painting has queued, so that a late load also happens before the
    // caller checks.
    QCoreApplication::processEvents();
    const QImage hImage = p_hWidget->grab().toImage();
    QCoreApplication::processEvents();
    return hImage;
}

// Makes the test directory the working directory, where a relative name would be looked for.
class ZCurrentDir
{
public:
    // The old path is saved in the initializer list, before the body changes the directory, and
    // the destructor restores it even when an ASSERT leaves the test early.
    explicit ZCurrentDir(const QString& p_sPath) : m_sPrevious(QDir::currentPath()) { QDir::setCurrent(p_sPath); }
    ~ZCurrentDir() { QDir::setCurrent(m_sPrevious); }

private:
    QString m_sPrevious;
};

class SafeTextDocumentTest : public ZEditFixture
{
};

// A FIFO is used because a plain open for reading can wait for a writer, so a widget that opened
// one might hang as well as read. All forms go into one document, so a single paint per widget
// covers them.
TEST_F(SafeTextDocumentTest, HtmlNamingAFifoOpensNothingAndDoesNotBlock)
{
    // Every way a document can name a file, each naming a FIFO of its own.
    struct Form { const char* szFifo; const char* szHtml; };
    // %1 stands for the FIFO's path. The relative form has none: its FIFO must bear the very name
    // written in the HTML and lie in the working directory.
    const Form aForms[] = {
        {"image", "<img src='%1'>"},
        {"image-url", "<img src='file://%1'>"},
        {"image-sized", "<img src='%1' width='20' height='20'>"},
        {"relative.png", "<img src='relative.png'>"},
        {"stylesheet", "<link rel='stylesheet' type='text/css' href='%1'>"},
        {"table", "<table background='%1'><tr><td>cell</td></tr></table>"},
        {"style", "<p style=\"background-image: url('%1')\">styled</p>"},
        {"link", "<a href='%1'>link</a>"},
        {"script", "<script src='%1'></script>"},
        {"frame", "<iframe src='%1'></iframe>"},
    };
    int nShower = 0;
    for (const HtmlShower& stShower : Showers()) {
        // Fresh FIFOs for each way of showing, in a working directory of its own, where a
        // relative name would be looked for.
        const QString sDir = m_hDir.filePath(QString::number(++nShower));
        ASSERT_TRUE(QDir().mkpath(sDir));
        const ZCurrentDir hCwd(sDir);
        std::vector<std::unique_ptr<ZFifoProbe>> hProbes;
        QString sHtml = QStringLiteral("<p>text</p>");
        for (const Form& stForm : aForms) {
            hProbes.push_back(std::make_unique<ZFifoProbe>(sDir + u'/' + QString::fromLatin1(stForm.szFifo)));
            ASSERT_TRUE(hProbes.back()->Made());
            const QString sForm = QString::fromLatin1(stForm.szHtml);
            // arg() is called only when there is a %1 to replace, since Qt warns about a missing
            // placeholder.
            sHtml += sForm.contains(QLatin1String("%1")) ? sForm.arg(hProbes.back()->Path()) : sForm;
        }
        // Declared after the probes and the directory guard, so the widgets are destroyed while
        // both still exist.
        QWidget hOwner;
        Shown(hOwner, stShower.fnShow(hOwner, sHtml));
        // Probes were added in the order of aForms, so the same index names the form that caused
        // an opening.
        for (std::size_t i = 0; i < hProbes.size(); ++i)
            EXPECT_FALSE(hProbes[i]->Opened()) << stShower.szName << ": " << aForms[i].szHtml;
    }
}

TEST_F(SafeTextDocumentTest, LocalImagesAreNotShownAndEmbeddedOnesAre)
{
    const QString sRed = m_hDir.filePath(QStringLiteral("red.png"));
    {
        // The inner scope closes the file, so the whole PNG is on disk before a widget could try
        // to load it.
        QFile hFile(sRed);
        ASSERT_TRUE(hFile.open(QIODevice::WriteOnly));
        hFile.write(PngOf(Qt::red));
    }
    // Both %1 places get the red file, once as a path and once as a file URL. Passing both values
    // in one arg() call keeps a percent sign in the path from being taken for a placeholder.
    const QString sHtml = QStringLiteral("<img src='%1' width='40' height='40'><img src='file://%1'>"
                                         "<img src='%2' width='40' height='40'>")
                              .arg(sRed, DataUrlOf(Qt::blue));
    for (const HtmlShower& stShower : Showers()) {
        QWidget hOwner;
        const QImage hImage = Shown(hOwner, stShower.fnShow(hOwner, sHtml));
        EXPECT_EQ(CountPixels(hImage, Qt::red), 0) << stShower.szName;
        if (stShower.bShowsImages) {
            // The 4 by 4 blue image is stretched to 40 by 40, so at least 1600 pixels must be
            // blue.
            EXPECT_GE(CountPixels(hImage, Qt::blue), 40 * 40) << stShower.szName;
        }
    }
}

TEST(SafeTextDocument, ResourcesComeOnlyFromTheDocumentItself)
{
    const QString sBlue = DataUrlOf(Qt::blue);
    // A variant that holds no image converts to a null image of size 0 by 0, so the 1 by 1 check
    // below also catches an empty answer.
    const auto Image = [](const char* szUrl) {
        return qvariant_cast<QImage>(ZSafeTextDocument::SafeResource(QTextDocument::ImageResource, QUrl(QString::fromUtf8(szUrl))));
    };
    // A refused image is a transparent pixel, never a null image that Qt would go and load.
    for (const char* szUrl : {"/etc/hostname", "file:///etc/passwd", "relative.png", "http://example.invalid/x.png",
                              "data:text/plain,notanimage", "data:image/png;base64,!!!", "data:", ""}) {
        const QImage hImage = Image(szUrl);
        EXPECT_EQ(hImage.size(), QSize(1, 1)) << szUrl;
        EXPECT_EQ(qAlpha(hImage.pixel(0, 0)), 0) << szUrl;
    }
    EXPECT_EQ(qvariant_cast<QImage>(ZSafeTextDocument::SafeResource(QTextDocument::ImageResource, QUrl(sBlue))).size(),
              QSize(4, 4));

    // A refused sheet has to be a valid variant with an empty string, because Qt takes an invalid
    // one as no answer and goes on to load the resource itself.
    const auto Sheet = [](const char* szUrl) {
        const QVariant hSheet = ZSafeTextDocument::SafeResource(QTextDocument::StyleSheetResource, QUrl(QString::fromUtf8(szUrl)));
        EXPECT_TRUE(hSheet.isValid()) << szUrl;
        return hSheet.toString();
    };
    EXPECT_EQ(Sheet("/etc/hostname"), QString());
    // Percent codes are decoded: %20 becomes a space, and %7B and %7D become the braces.
    EXPECT_EQ(Sheet("data:text/css,p%20%7Bcolor:red%7D"), QStringLiteral("p {color:red}"));
    EXPECT_EQ(Sheet("data:text/css;base64,cCB7Y29sb3I6cmVkfQ=="), QStringLiteral("p {color:red}"));

    // A document asks the same way, and so does the view's own loader.
    ZSafeTextDocument hDocument;
    EXPECT_EQ(qvariant_cast<QImage>(hDocument.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("/etc/hostname")))).size(),
              QSize(1, 1));
    ZHtmlView hView;
    EXPECT_TRUE(qobject_cast<ZSafeTextDocument*>(hView.document()));
    EXPECT_EQ(qvariant_cast<QImage>(hView.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("/etc/hostname")))).size(),
              QSize(1, 1));
}

TEST(SafeTextDocument, AFragmentForAnyDocumentReadsNoLinkedStyleSheet)
{
    // A style sheet that would make the text red, if it were read.
    QTemporaryDir hDir;
    const QString sCss = hDir.filePath(QStringLiteral("red.css"));
    {
        QFile hFile(sCss);
        ASSERT_TRUE(hFile.open(QIODevice::WriteOnly));
        hFile.write("p { color: #ff0000; }");
    }
    const QString sHtml =
        QStringLiteral("<html><head><link rel='stylesheet' type='text/css' href='%1'></head><body><p>text</p></body></html>")
            .arg(sCss);
    QTextDocument hPlain;
    QTextCursor hCursor(&hPlain);
    hCursor.insertFragment(ZSafeTextDocument::FragmentFromHtml(sHtml));
    // charFormat() describes the character before the cursor, so position 2 looks at the "e" of
    // "text".
    hCursor.setPosition(2);
    EXPECT_NE(hCursor.charFormat().foreground().color(), QColor(Qt::red));
    // The same HTML through Qt's own fragment reads the file: what the helper is there for.
    QTextDocument hUnsafe;
    // This half proves that the sheet, the link and the cursor position would show red, without
    // which the check above could pass for the wrong reason.
    QTextCursor hUnsafeCursor(&hUnsafe);
    hUnsafeCursor.insertFragment(QTextDocumentFragment::fromHtml(sHtml));
    hUnsafeCursor.setPosition(2);
    EXPECT_EQ(hUnsafeCursor.charFormat().foreground().color(), QColor(Qt::red));
}

} // namespace
