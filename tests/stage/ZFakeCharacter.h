/*
 * Plays the part of a plug-in character without loading a module: every frame is drawn on the spot
 * and every answer comes from the public fields, which a test sets on the object. Apart from the
 * two plug-in name members, each override first passes through Call, which logs its name and may
 * throw, and only then produces its result. The walks in and out share Step but count separately,
 * so their lengths can be set independently.
 */
#pragma once

#include "platform/ZError.h"
#include "stage/ZStageCharacter.h"

#include <QSet>
#include <QStringList>

#include <functional>

// A scripted character for driving a delivery: it opens the names it is told to, walks in and
// out in a fixed number of calls, and fails the member it is told to fail.
class ZFakeCharacter : public ZStageCharacter
{
public:
    // OpenPlugin returns false for a name outside this set, yet still logs it in m_hOpened, so
    // refused names show up there too.
    QSet<QString> m_hOpenable{QStringLiteral("ZMPTest.zpl"), QStringLiteral("ZMPSkulkin.zpl")};
    QStringList m_hOpened;               // every name asked for, in order
    int m_nAppearCalls = 10;             // MoveAppear calls until arrival
    int m_nDisappearCalls = 10;          // MoveDisappear calls until arrival
    QSize m_hCharaSize{48, 64};
    QSize m_hDoorSize{48, 96};
    QColor m_hOpacity = QColor(255, 255, 0);
    // By default the result hangs on the fourth argument alone: 1080 gives 952. Replace the
    // function to try other results.
    std::function<qint32(qint32, qint32, qint32, qint32)> m_fnInitialize = [](qint32, qint32, qint32, qint32 h) {
        return h - 128;
    };
    // Must match a name given to Call exactly. OpenPlugin and GetDefaultPluginName do not go
    // through Call, so they can be neither failed this way nor found in m_hCalls.
    QString m_sFail;                     // member that throws
    QByteArray m_hDoorSound;
    QStringList m_hCalls;                // frame members called, in order

    bool OpenPlugin(const QString& p_sName) override
    {
        m_hOpened.append(p_sName);
        return m_hOpenable.contains(p_sName);
    }
    QString GetDefaultPluginName() override { return QStringLiteral("ZMPSkulkin.zpl"); }
    QByteArray GetDoorSound() override { Call("GetDoorSound"); return m_hDoorSound; }
    QString GetFromSuffix() override { Call("GetFromSuffix"); return QStringLiteral("さんから"); }
    QString GetToSuffix() override { Call("GetToSuffix"); return QStringLiteral("さんへ"); }
    qint32 Initialize(qint32 a, qint32 b, qint32 c, qint32 d) override
    {
        Call("Initialize");
        return m_fnInitialize(a, b, c, d);
    }
    QImage BackgroundDoorImage(QPoint& m) override { Call("BackgroundDoorImage"); m = {0, 0}; return Frame(m_hDoorSize, Qt::darkGray); }
    QImage DoorImage(QPoint& m) override { Call("DoorImage"); m = {0, 0}; return Frame(m_hDoorSize, Qt::darkRed); }
    QImage OpenDoorImage(QPoint& m) override { Call("OpenDoorImage"); m = {0, 0}; return Frame(m_hDoorSize, Qt::red); }
    QImage CloseDoorImage(QPoint& m) override { Call("CloseDoorImage"); m = {0, 0}; return Frame(m_hDoorSize, Qt::red); }
    QImage StandAppear(QPoint& m, QPoint& s) override
    {
        Call("StandAppear");
        // Lines the feet up with the door's bottom edge: 96 - 64 = 32 pixels down with the default
        // sizes.
        m = {0, m_hDoorSize.height() - m_hCharaSize.height()};
        s = {40, 0};
        return Frame(m_hCharaSize, Qt::blue);
    }
    QImage MoveAppear(qint32& x, qint32& y, qint32 tx, qint32 ty, bool& end, QPoint&) override
    {
        Call("MoveAppear");
        Step(x, y, tx, ty, end, m_nAppearStep, m_nAppearCalls);
        return Frame(m_hCharaSize, Qt::blue);
    }
    QImage MoveDisappear(qint32& x, qint32& y, qint32 tx, qint32 ty, bool& end, QPoint&) override
    {
        Call("MoveDisappear");
        Step(x, y, tx, ty, end, m_nDisappearStep, m_nDisappearCalls);
        return Frame(m_hCharaSize, Qt::blue);
    }
    QImage Talk(QPoint& m, QPoint&) override { Call("Talk"); m = {0, 0}; return Frame(m_hCharaSize, Qt::green); }
    QImage Stand(QPoint& m, QPoint&) override { Call("Stand"); m = {0, 0}; return Frame(m_hCharaSize, Qt::blue); }
    qint32 GetWidth() override { Call("GetWidth"); return m_hCharaSize.width(); }
    qint32 GetHeight() override { Call("GetHeight"); return m_hCharaSize.height(); }
    QColor GetOpacity() override { Call("GetOpacity"); return m_hOpacity; }

    // A frame of one colour with a yellow key-coloured border.
    static QImage Frame(QSize p_hSize, QColor p_hColour)
    {
        QImage hImage(p_hSize, QImage::Format_ARGB32);
        hImage.fill(QColor(255, 255, 0));
        // The border is 2 pixels wide, so a 48 by 64 frame has a 44 by 60 figure. It stays yellow
        // even when m_hOpacity is changed.
        for (int y = 2; y < p_hSize.height() - 2; ++y)
            for (int x = 2; x < p_hSize.width() - 2; ++x)
                hImage.setPixelColor(x, y, p_hColour);
        return hImage;
    }

private:
    void Call(const char* p_szName)
    {
        // Logged before the throw, so a failing call is listed as well.
        m_hCalls.append(QLatin1String(p_szName));
        if (m_sFail == QLatin1String(p_szName))
            throw ZError(QStringLiteral("%1 failed in the character").arg(QLatin1String(p_szName)));
    }
    // Arrives on the m-th call; the calls before move partway without arriving.
    static void Step(qint32& x, qint32& y, qint32 tx, qint32 ty, bool& end, int& n, int nCalls)
    {
        // The flag is written on arrival only; until then it keeps the caller's value. Resetting
        // the counter lets a second walk take its full number of calls again.
        if (++n >= nCalls) {
            x = tx;
            y = ty;
            end = true;
            n = 0;
        } else {
            // Integer division drops the remainder: 100 away moves 25, then 75 away moves 18, and
            // a distance below 4 does not move until the arriving call.
            x += (tx - x) / 4;
            y += (ty - y) / 4;
        }
    }

    int m_nAppearStep = 0;
    int m_nDisappearStep = 0;
};
