// Plays one delivery of a sample message with a chosen character, as a host would start it.
// On a display the play runs on screen at its real pace. Without one it runs on the offscreen
// platform and writes a filmstrip of its moments (door, walk, small balloon, talk balloon, walk
// back, door closing) composed from the windows' pixels.
//
//     zm-player [--chara ZMPPombo.zpl] [--body-type 0|1|4] [--mail-notice] [--sealed] [--right]
//               [--talk-at N,...] [--stand-at N,...] [--disappear-at N,...] [--prompt-at N,...]
//               [--password-at N:text ...] [--quote-at N,...] [--filmstrip out.png]
//               [--screenshot screen.png [--screenshot-at moment]] [--no-sound]
//     zm-player --list
//
// On a display the door sounds (the user's stored `Sound` setting is left as it is); --no-sound
// keeps it quiet. Offscreen it is always quiet. A quote goes to a quote listener inside the
// player, which stands in for the host application and prints what it receives.
#include "ZCharaListing.h"
#include "ZFilmstrip.h"
#include "ZPlayScript.h"

#include "message/ZSendRecvIndex.h"
#include "plugin/ZPluginManager.h"
#include "platform/ZDialogs.h"
#include "platform/ZPlatform.h"
#include "ZPrintedDialogs.h"
#include "platform/ZProcessList.h"
#include "platform/ZScreen.h"
#include "platform/ZSeeThroughWindow.h"
#include "stage/ZChara.h"
#include "stage/ZDoor.h"
#include "stage/ZDoorBack.h"
#include "stage/ZCharaManager.h"
#include "stage/ZQuoteListener.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>

namespace {

// A platform named in the environment is taken as it is; without one and without a display the
// play runs offscreen.
bool NeedsOffscreen()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString SampleBody(qint32 p_nBodyType)
{
    switch (p_nBodyType) {
    case 0:
        return QStringLiteral("<p>こんにちは！</p><p>明日の<b>打ち合わせ</b>は<span style=\"color:#c03030\">10時</span>からです。</p>"
                              "<p>資料を添付しました。よろしくお願いします。</p>");
    case 4:
        return QStringLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0 Sans;}}\\f0\\fs20 Hello! "
                              "{\\b The meeting} is at 10 tomorrow.\\par See you there.\\par}");
    default:
        return QStringLiteral("こんにちは！\r\n明日の打ち合わせは10時からです。\r\n資料を添付しました。\r\nよろしくお願いします。");
    }
}

// The ticks of a comma-separated list, or the first entry that is not a tick (a whole number
// from 1) in p_sBad.
std::optional<QList<int>> Ticks(const QString& p_sList, QString& p_sBad)
{
    QList<int> hTicks;
    for (const QString& sTick : p_sList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool bOk = false;
        const int nTick = sTick.trimmed().toInt(&bOk);
        if (!bOk || nTick < 1) {
            p_sBad = sTick;
            return std::nullopt;
        }
        hTicks.append(nTick);
    }
    return hTicks;
}

// Why the character module p_sName cannot be played; empty when it can.
QString WhyNotPlayable(const QString& p_sName)
{
    const QString sPath = QDir(ZPlatform::PluginDirectory()).filePath(p_sName);
    if (!QFileInfo::exists(sPath))
        return QStringLiteral("there is no ") + sPath;
    if (!ZPluginManager().OpenPlugin(p_sName))
        return sPath + QStringLiteral(" is not a character module this library can open");
    return {};
}

// Says which character plays when the one asked for cannot, and why; the delivery falls back
// the same way.
void ExplainFallback(const QString& p_sName, QTextStream& p_hErr)
{
    const QString sWhy = WhyNotPlayable(p_sName);
    if (sWhy.isEmpty())
        return;
    const QString sDefault = ZPluginManager::GetDefaultPluginName();
    const QString sDefaultWhy = p_sName == sDefault ? sWhy : WhyNotPlayable(sDefault);
    if (sDefaultWhy.isEmpty())
        p_hErr << "zm-player: " << p_sName << " cannot play (" << sWhy << "); the default character " << sDefault
               << " plays instead\n";
    else
        p_hErr << "zm-player: no character could be loaded from the plug-in folder " << ZPlatform::PluginDirectory() << " ("
               << sWhy << (p_sName == sDefault ? QString() : QStringLiteral("; ") + sDefaultWhy)
               << "); the message is shown as a dialog\n";
    p_hErr.flush();
}

// The part of the screen the play happens in: from the door to the standing point, with room
// for the talk balloon above the character.
QRect StageArea(const ZCharaManager& p_hDelivery, QSize p_hBalloon)
{
    const QRect hScreen = ZScreen::PrimaryBounds();
    const QRect hDoor = p_hDelivery.Door()->geometry() | p_hDelivery.DoorBack()->geometry();
    const QRect hStanding(p_hDelivery.EndPoint(), p_hDelivery.Chara()->size());
    const QRect hTalking(hStanding.topLeft() - QPoint(p_hBalloon.width() / 2, p_hBalloon.height()), p_hBalloon);
    const QRect hArea = (hDoor | hStanding | hTalking).adjusted(-24, -16, 24, 16);
    return hArea & hScreen;
}

// Qt raises every tool window it shows; the offscreen platform answers each raise with a warning
// that says nothing about the play, so the player keeps it off the terminal.
QtMessageHandler s_fnQtMessages = nullptr;

void QuietOffscreenMessages(QtMsgType p_eType, const QMessageLogContext& p_stContext, const QString& p_sMessage)
{
    if (p_sMessage == QLatin1String("This plugin does not support raise()"))
        return;
    s_fnQtMessages(p_eType, p_stContext, p_sMessage);
}

} // namespace

int main(int argc, char** argv)
{
    if (NeedsOffscreen())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // On Wayland the stage could not place its windows: it plays on XWayland when there is one.
    ZScreen::UseX11WhereAvailable();
    QApplication app(argc, argv);
    const bool bOnScreen = ZSeeThroughWindow::PlatformShowsWindows();
    if (!bOnScreen)
        s_fnQtMessages = qInstallMessageHandler(QuietOffscreenMessages);
    QApplication::setApplicationName(QStringLiteral("zm-player"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser hParser;
    hParser.setApplicationDescription(QStringLiteral("Plays one delivery of a sample message."));
    hParser.addHelpOption();
    const QCommandLineOption hChara(QStringLiteral("chara"), QStringLiteral("Character module file name."), QStringLiteral("file"),
                                    ZPluginManager::GetDefaultPluginName());
    const QCommandLineOption hBodyType(QStringLiteral("body-type"), QStringLiteral("0 HTML, 1 plain text, 4 rich text."),
                                       QStringLiteral("type"), QStringLiteral("1"));
    const QCommandLineOption hMail(QStringLiteral("mail-notice"), QStringLiteral("Deliver a notice of new mail, which leaves by itself."));
    const QCommandLineOption hSealed(QStringLiteral("sealed"), QStringLiteral("Deliver the message sealed, with the companion."));
    const QCommandLineOption hRight(QStringLiteral("right"), QStringLiteral("Put the door near the right edge."));
    const QCommandLineOption hTalk(QStringLiteral("talk-at"), QStringLiteral("Make it talk at these ticks."), QStringLiteral("ticks"));
    const QCommandLineOption hStand(QStringLiteral("stand-at"), QStringLiteral("Make it fall silent at these ticks."), QStringLiteral("ticks"));
    const QCommandLineOption hLeave(QStringLiteral("disappear-at"), QStringLiteral("Send it back at these ticks."), QStringLiteral("ticks"));
    const QCommandLineOption hPrompt(QStringLiteral("prompt-at"),
                                     QStringLiteral("Open or close the password prompt through the companion at these ticks."),
                                     QStringLiteral("ticks"));
    const QCommandLineOption hPassword(QStringLiteral("password-at"),
                                       QStringLiteral("Type a password and press Enter, as tick:text; may be repeated."),
                                       QStringLiteral("tick:text"));
    const QCommandLineOption hQuote(QStringLiteral("quote-at"),
                                    QStringLiteral("Quote the message to the player's own stand-in host at these ticks."),
                                    QStringLiteral("ticks"));
    const QCommandLineOption hFilm(QStringLiteral("filmstrip"), QStringLiteral("Write a filmstrip of the play to this PNG file."),
                                   QStringLiteral("file"));
    const QCommandLineOption hShot(QStringLiteral("screenshot"),
                                   QStringLiteral("Write the whole screen, as the display shows it, at the talk balloon."),
                                   QStringLiteral("file"));
    const QCommandLineOption hShotAt(QStringLiteral("screenshot-at"),
                                     QStringLiteral("The moment of the screenshot, as the filmstrip names it (default: talk balloon)."),
                                     QStringLiteral("moment"), QStringLiteral("talk balloon"));
    const QCommandLineOption hNoSound(QStringLiteral("no-sound"),
                                      QStringLiteral("Keep the door quiet (on a display it sounds, whatever the stored setting says)."));
    const QCommandLineOption hList(QStringLiteral("list"), QStringLiteral("List the installed characters that --chara takes, and exit."));
    hParser.addOptions({hChara, hBodyType, hMail, hSealed, hRight, hTalk, hStand, hLeave, hPrompt, hPassword, hQuote, hFilm, hShot,
                        hShotAt, hNoSound, hList});
    hParser.process(app);
    if (hParser.isSet(hList))
        return ZCharaListing::List(out, err);

    bool bTypeOk = false;
    const qint32 nBodyType = hParser.value(hBodyType).toInt(&bTypeOk);
    if (!bTypeOk || (nBodyType != 0 && nBodyType != 1 && nBodyType != 4)) {
        err << "zm-player: --body-type must be 0, 1 or 4\n";
        return 2;
    }

    ZSendRecvIndex hIndex;
    hIndex.m_sFrom = hParser.isSet(hMail) ? QStringLiteral("3") : QStringLiteral("桜井 ひかり");
    hIndex.m_sTo = QStringLiteral("あなた、開発チーム");
    hIndex.m_sDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    hIndex.m_nBalloonWidth = 320;
    hIndex.m_nBalloonHeight = 200;
    hIndex.m_nBodyType = nBodyType;
    hIndex.m_nMsgType = hParser.isSet(hMail) ? 1 : 0;
    hIndex.m_sPluginName = hParser.value(hChara);
    hIndex.m_nSpeed = hParser.isSet(hRight) ? 2 : 0;
    hIndex.m_nCryptMode = hParser.isSet(hSealed) ? 2 : 0;
    hIndex.m_nSendRecv = 1;
    const QString sHeader = QStringLiteral("X-ZMessenger-From: %1\r\nX-ZMessenger-To: %2").arg(hIndex.m_sFrom, hIndex.m_sTo);

    ZPlayScript hScript;
    const std::pair<const QCommandLineOption*, ZPlayScript::Operation> hTickOptions[] = {
        {&hTalk, ZPlayScript::Talk}, {&hStand, ZPlayScript::Stand}, {&hLeave, ZPlayScript::Disappear},
        {&hPrompt, ZPlayScript::Prompt}, {&hQuote, ZPlayScript::Quote}};
    for (const auto& [hOption, eOperation] : hTickOptions) {
        QString sBad;
        // A repeated option adds its ticks to the earlier ones.
        const auto hTicks = Ticks(hParser.values(*hOption).join(QLatin1Char(',')), sBad);
        if (!hTicks) {
            err << "zm-player: --" << hOption->names().constFirst() << ": \"" << sBad
                << "\" is not a tick (a whole number from 1; several are separated by commas)\n";
            return 2;
        }
        for (int nTick : *hTicks)
            hScript.At(nTick, eOperation);
    }
    for (const QString& sEntry : hParser.values(hPassword)) {
        const qsizetype nColon = sEntry.indexOf(QLatin1Char(':'));
        bool bOk = false;
        const int nTick = sEntry.left(nColon).toInt(&bOk);
        if (nColon < 0 || !bOk || nTick <= 0) {
            err << "zm-player: --password-at takes tick:text, for example 300:secret\n";
            return 2;
        }
        hScript.PasswordAt(nTick, sEntry.mid(nColon + 1));
    }
    if (hScript.IsEmpty() && (!bOnScreen || !hParser.isSet(hMail)))
        hScript.UseDefault();

    QString sFilmstrip = hParser.value(hFilm);
    if (sFilmstrip.isEmpty() && !bOnScreen)
        sFilmstrip = QDir(QApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../filmstrip.png"));

    std::unique_ptr<ZDialogs::Replacement> hDialogs;
    if (!bOnScreen)
        hDialogs = ZDialogs::Replace(std::make_unique<ZPrintedDialogs>());

    // The stand-in host: a quote listener of this process at a place of its own.
    QTemporaryDir hHostDir;
    ZQuoteListener hHost;
    QObject::connect(&hHost, &ZQuoteListener::QuoteReceived, [&](const QString& p_sText, qint32 p_nBodyType) {
        out << "Quote received (body type " << p_nBodyType << "): " << QString(p_sText).replace(QLatin1String("\r\n"), QLatin1String(" / "))
            << '\n';
        out.flush();
    });
    QObject::connect(&hHost, &ZQuoteListener::QuoteFailed, [&](const QString& p_sError) { err << "zm-player: " << p_sError << '\n'; });
    if (hParser.isSet(hQuote) && !hHost.Listen(hHostDir.filePath(ZQuoteHost::MessageName))) {
        err << "zm-player: " << hHost.ErrorString() << '\n';
        return 1;
    }

    ZCharaManager hDelivery(hIndex, sHeader, SampleBody(nBodyType));
    hDelivery.SetSound(bOnScreen && !hParser.isSet(hNoSound));
    if (hParser.isSet(hQuote))
        hDelivery.SetQuoteHost(ZQuoteHost(ZProcessList::OwnName(), hHost.Endpoint()));
    // Nobody watches offscreen: no need for the real pace, except for the companion, whose own
    // animation runs on the clock.
    if (!bOnScreen && !hParser.isSet(hSealed))
        hDelivery.SetTickInterval(1);
    std::unique_ptr<ZFilmstrip> hFilmstrip;
    QObject::connect(&hDelivery, &ZCharaManager::Ticked, [&](qint32) {
        const QString sMoment = hScript.AfterTick(hDelivery);
        if (hParser.isSet(hShot) && sMoment == hParser.value(hShotAt)) {
            // The display's own pixels: what a person sees, the window system's see-through included.
            QApplication::processEvents();
            QGuiApplication::primaryScreen()->grabWindow(0).save(hParser.value(hShot), "PNG");
        }
        if (sFilmstrip.isEmpty() || sMoment.isNull())
            return;
        if (!hFilmstrip)
            hFilmstrip = std::make_unique<ZFilmstrip>(StageArea(hDelivery, {hIndex.m_nBalloonWidth, hIndex.m_nBalloonHeight}));
        hFilmstrip->Capture(hDelivery, sMoment);
    });

    ExplainFallback(hIndex.m_sPluginName, err);
    out << "Playing " << hIndex.m_sPluginName
        << (bOnScreen ? QStringLiteral(" on screen (%1)").arg(QGuiApplication::platformName()) : QStringLiteral(" offscreen"))
        << "...\n";
    out.flush();
    hDelivery.Start();
    hDelivery.Dispose();

    if (!sFilmstrip.isEmpty()) {
        if (!hFilmstrip) {
            err << "zm-player: the play ended before any of its moments; no filmstrip written\n";
            return 1;
        }
        if (!hFilmstrip->Compose().save(sFilmstrip, "PNG")) {
            err << "zm-player: cannot write " << sFilmstrip << '\n';
            return 1;
        }
        out << "Filmstrip of " << hFilmstrip->Count() << " moments: " << QDir::cleanPath(sFilmstrip) << '\n';
    }
    return 0;
}
