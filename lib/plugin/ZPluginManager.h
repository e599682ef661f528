#pragma once

#include "ZMessageLibExport.h"

#include "plugin/ZCharaIndex.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

struct ZMPClass;
class ZPluginObject;

// The library's only door to the character modules.
//
// A manager opens one character module by its file name in the plug-in directory, checks that it
// really is a character (a public, concrete class implementing "ZMPlugin.IZMChara"), creates the
// character object and then forwards every request to it by member name. Every delivery has a
// manager of its own; the host may create one to present the characters.
//
// The getters and frame operations add nothing of their own: an error raised inside the module
// reaches the caller as a ZPluginError with the module's code and message, and calling any of
// them while no module is open on this manager throws ZError. In/out arguments are written back
// only when the call succeeds.
//
// Images: the frame operations hand out a QImage that wraps the character object's own ARGB32
// pixels without copying; before handing it out the manager turns its yellow key pixels
// transparent in place. Such an image keeps the object that made it alive, so it stays valid
// after the manager is destroyed or another OpenPlugin succeeds: the object is destroyed when the
// manager and every image it handed out are gone (release kept images on the manager's thread).
// Texts, byte streams, colours and the icon are copies and are the caller's.
//
// Threads: one manager and its character object are used on one thread at a time. The class-level
// operations may be called from any thread.
class ZM_EXPORT ZPluginManager
{
public:
    ZPluginManager();
    ~ZPluginManager();
    ZPluginManager(const ZPluginManager&) = delete;
    ZPluginManager& operator=(const ZPluginManager&) = delete;

    // Opens the character module p_sName, a bare file name in the plug-in directory, and creates
    // a new character object from it. Returns false, with a warning trace, when the name is not a
    // bare file name or the module can't be loaded or its object created, and with an error trace
    // when the module holds no character class. The last successful open wins; a module once
    // loaded stays loaded for the rest of the process.
    bool OpenPlugin(const QString& p_sName);

    // Whether the last OpenPlugin succeeded, so the forwarding calls below reach a character.
    bool IsOpen() const;
    // The plug-in directory this manager opens modules from.
    const QString& PluginPath() const { return m_sPluginPath; }

    // The character's properties.
    QString GetName();
    // The 16 x 16 icon, a copy in ARGB32 with its own alpha; a null image when the module has none.
    QImage GetIcon();
    qint32 GetWidth();
    qint32 GetHeight();
    qint32 GetMsgPos();
    QString GetFromSuffix();
    QString GetToSuffix();
    QColor GetOpacity();
    // A RIFF WAVE file, freshly read from the module.
    QByteArray GetDoorSound();

    // Prepares the character for one delivery; returns the y coordinate of the door point.
    qint32 Initialize(qint32 p_nStartX, qint32 p_nEndX, qint32 p_nWidth, qint32 p_nHeight);

    // The door frames, placed at the door point plus p_ptMargin.
    QImage DoorImage(QPoint& p_ptMargin);
    QImage BackgroundDoorImage(QPoint& p_ptMargin);
    QImage OpenDoorImage(QPoint& p_ptMargin);
    QImage CloseDoorImage(QPoint& p_ptMargin);

    // The character's frames; p_ptSecretMargin is the companion's offset from the character window.
    QImage StandAppear(QPoint& p_ptMargin, QPoint& p_ptSecretMargin);
    QImage MoveAppear(qint32& p_x, qint32& p_y, qint32 p_nStandX, qint32 p_nStandY, bool& p_bEnd,
                      QPoint& p_ptSecretMargin);
    QImage MoveDisappear(qint32& p_x, qint32& p_y, qint32 p_nDoorX, qint32 p_nDoorY, bool& p_bEnd,
                         QPoint& p_ptSecretMargin);
    QImage Talk(QPoint& p_ptMargin, QPoint& p_ptSecretMargin);
    QImage Stand(QPoint& p_ptMargin, QPoint& p_ptSecretMargin);

    // The installed characters from "chara.zdx" in the plug-in directory, ascending by display
    // order (equal orders in no defined order). Empty when the file is missing; absent, after an
    // error trace, when it can't be read.
    static std::optional<QList<ZCharaIndex>> GetCharaIndex();
    // The character a delivery falls back on: "ZMPSkulkin.zpl".
    static QString GetDefaultPluginName();

private:
    ZPluginObject& Plugin();
    // One forwarding shape per argument list of the character interface.
    QImage CallMarginFrame(const char* p_szMember, QPoint& p_ptMargin);
    QImage CallMarginsFrame(const char* p_szMember, QPoint& p_ptMargin, QPoint& p_ptSecretMargin);
    QImage CallMoveFrame(const char* p_szMember, qint32& p_x, qint32& p_y, qint32 p_nGoalX, qint32 p_nGoalY, bool& p_bEnd,
                         QPoint& p_ptSecretMargin);

    static inline const QString m_sDefaultPluginName = QStringLiteral("ZMPSkulkin.zpl");

    QString m_sPluginPath;
    const ZMPClass* m_hType = nullptr;          // its character class; null unless the last open succeeded
    // The character object of the last successful open, shared with the frame images it made.
    std::shared_ptr<ZPluginObject> m_hPlugin;
};
