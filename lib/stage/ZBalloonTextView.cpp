/*
 * Lays a header label above a text browser and decides, by the body type fixed at construction,
 * when the body appears. SetBody always keeps the text but fills the browser only for plain text.
 * For the other types AddRichBody fills it from the kept text, so SetBody has to come first, and
 * RemoveRichBody empties the browser without dropping that text.
 */
#include "stage/ZBalloonTextView.h"

#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr qint32 HtmlNoEdit = 2;
constexpr qint32 TextNoEdit = 3;

} // namespace

ZBalloonTextView::ZBalloonTextView(qint32 p_nBodyType, QWidget* p_hParent)
    : ZBalloonView(p_hParent), m_nBodyType(p_nBodyType), m_hHeader(new QLabel(this)), m_hBody(new QTextBrowser(this))
{
    auto* hLayout = new QVBoxLayout(this);
    hLayout->setContentsMargins(0, 0, 0, 0);
    hLayout->setSpacing(2);
    m_hHeader->setTextFormat(Qt::PlainText);
    m_hHeader->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hHeader->setStyleSheet(QStringLiteral("background: white; color: black;"));
    // A click on a link must not make the browser load and show another page in place of the
    // message.
    m_hBody->setOpenLinks(false);
    m_hBody->setOpenExternalLinks(false);
    m_hBody->setFrameShape(QFrame::NoFrame);
    m_hBody->setStyleSheet(QStringLiteral("background: white; color: black;"));
    m_hBody->setVisible(false);
    hLayout->addWidget(m_hHeader);
    hLayout->addWidget(m_hBody, 1);
    setAutoFillBackground(true);
    QPalette hPalette = palette();
    hPalette.setColor(QPalette::Window, Qt::white);
    setPalette(hPalette);
}

void ZBalloonTextView::SetHeader(const QString& p_sHeader)
{
    // Pairs become one line feed, so "a\r\nb" turns into "a\nb"; a lone carriage return stays.
    m_hHeader->setText(QString(p_sHeader).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void ZBalloonTextView::SetBody(const QString& p_sBody)
{
    m_sBody = p_sBody;
    if (m_nBodyType == TextNoEdit) {
        m_hBody->setPlainText(p_sBody);
        m_hBody->setVisible(true);
    }
}

bool ZBalloonTextView::SetAttach(const QString&, qint32)
{
    return true;
}

void ZBalloonTextView::AddRichBody()
{
    if (m_nBodyType == TextNoEdit)
        return;
    // Only data the message carries is shown: no resource is ever fetched.
    if (m_nBodyType == HtmlNoEdit)
        m_hBody->setHtml(m_sBody);
    else
        m_hBody->setPlainText(m_sBody);
    m_hBody->setVisible(true);
}

void ZBalloonTextView::RemoveRichBody()
{
    if (m_nBodyType == TextNoEdit)
        return;
    m_hBody->clear();
    m_hBody->setVisible(false);
}

QString ZBalloonTextView::HeaderText() const
{
    return m_hHeader->text();
}

bool ZBalloonTextView::IsBodyShown() const
{
    // Reads the widget's own flag; isVisible would also be false while a parent is not shown.
    return !m_hBody->isHidden();
}
