/*
 * Lays out a small about dialog by hand: the constants below give fixed pixel positions inside
 * ClientSize, and no layout manager moves anything afterwards. The constructor creates the labels
 * and the button as children of the dialog, taking the texts from the static functions, which need
 * no instance. Placement on the screen waits for showEvent, so it is worked out afresh at each
 * show and a position the user dragged the window to is not kept.
 */
#include "chrome/ZVersion.h"

#include "chrome/ZProductArt.h"
#include "edit/ZUiFont.h"
#include "platform/ZScreen.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr QPoint PictureAt{28, 25};
constexpr int PictureSize = 32;
constexpr QPoint VersionAt{100, 25};
constexpr QPoint RightsAt{100, 47};
constexpr QRect NoticeArea{28, 82, 279, 48};
// Ends at x = 232 + 75 = 307, flush with the notice's right side at 28 + 279, and at y = 165,
// which leaves 8 of the 173 pixels below it.
constexpr QRect OkArea{232, 142, 75, 23};

} // namespace

ZVersion::ZVersion(QWidget* p_hParent)
    // A tool window has no task-bar entry of its own.
    : QDialog(p_hParent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(Title());
    setWindowIcon(ZProductArt::Icon());
    setFont(ZUiFont::MsUiGothic());
    setFixedSize(ClientSize);
    setSizeGripEnabled(false);

    pictureBox1 = new QLabel(this);
    pictureBox1->setObjectName(QStringLiteral("pictureBox1"));
    pictureBox1->setGeometry(QRect(PictureAt, QSize(PictureSize, PictureSize)));
    pictureBox1->setPixmap(QPixmap::fromImage(ZProductArt::Picture(PictureSize)));
    pictureBox1->setFocusPolicy(Qt::NoFocus);

    label2 = NewLabel(VersionText(), VersionAt, "label2");
    m_hLabelRights = NewLabel(RightsText(), RightsAt, "m_hLabelRights");
    m_hLabelNotice = NewLabel(NoticeText(), NoticeArea.topLeft(), "m_hLabelNotice");
    m_hLabelNotice->setWordWrap(true);
    // Replaces the size NewLabel took from the text, so the notice wraps within 279 pixels
    // whatever the font.
    m_hLabelNotice->setGeometry(NoticeArea);

    m_hBtnOK = new QPushButton(QStringLiteral("OK"), this);
    m_hBtnOK->setObjectName(QStringLiteral("m_hBtnOK"));
    m_hBtnOK->setGeometry(OkArea);
    m_hBtnOK->setDefault(true);
    m_hBtnOK->setFocus();
    connect(m_hBtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

QString ZVersion::Title()
{
    return QStringLiteral("ZelvoMessengerのバージョン情報");
}

QString ZVersion::VersionText()
{
    return QStringLiteral("ZelvoMessenger 2.0.1.4");
}

QString ZVersion::RightsText()
{
    return QStringLiteral("© ZelvoMessenger 開発チーム");
}

QString ZVersion::NoticeText()
{
    return QStringLiteral("このソフトウェアは著作権法で保護されています。\n"
                          "許可なく複製や再配布をすることはできません。");
}

// A label as big as its text, at p_ptAt.
QLabel* ZVersion::NewLabel(const QString& p_sText, const QPoint& p_ptAt, const char* p_szName)
{
    auto* hLabel = new QLabel(p_sText, this);
    hLabel->setObjectName(QLatin1String(p_szName));
    hLabel->move(p_ptAt);
    hLabel->adjustSize();
    return hLabel;
}

void ZVersion::showEvent(QShowEvent* p_hEvent)
{
    CentreOnScreen();
    QDialog::showEvent(p_hEvent);
}

void ZVersion::CentreOnScreen()
{
    const QRect rcScreen = ZScreen::PrimaryBounds();
    if (rcScreen.isEmpty())
        return;
    // On a 1920 × 1080 screen at the origin the centre is (959, 539), so a 316 × 173 window goes
    // to (802, 453).
    QRect rcWindow(QPoint(0, 0), frameGeometry().size());
    rcWindow.moveCenter(rcScreen.center());
    move(rcWindow.topLeft());
}
