/*
 * Opens a character module, keeps one object of its class and turns C++ calls into reads and calls
 * of that object's named members, converting the results to Qt types. OpenPlugin has to succeed
 * first: the property and frame methods all reach the object through Plugin(), which throws
 * otherwise. A frame method packs its arguments into a value array, has the module fill in the
 * in-out ones, checks and wraps the returned image, and then copies the changed values back.
 * Reading the character index is independent of this and needs no open plug-in.
 */
#include "plugin/ZPluginManager.h"

#include "config/ZTrace.h"
#include "config/ZTraceGuard.h"
#include "config/ZTraceScope.h"
#include "platform/ZError.h"
#include "platform/ZPlatform.h"
#include "plugin/ZCharaOrderComparer.h"
#include "plugin/ZPluginModule.h"
#include "plugin/ZPluginObject.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// The argument lists of the character interface, as the library expects modules to declare them.
constexpr ZMPArgument s_hMarginArgs[] = {
    {"p_ptMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};
// The order must match the value array in CallMarginsFrame, which reads the results back by
// position.
constexpr ZMPArgument s_hMarginsArgs[] = {
    {"p_ptMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
    {"p_ptSecretMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};
constexpr ZMPArgument s_hInitializeArgs[] = {
    {"p_nStartX", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nEndX", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nWidth", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nHeight", ZMP_VALUE_INT32, ZMP_ARG_IN},
};
// CallMoveFrame builds its values in this order and reads back positions 0, 1, 4 and 5, the INOUT
// entries. Moving an entry here means changing the indices there.
constexpr ZMPArgument s_hMoveArgs[] = {
    {"p_x", ZMP_VALUE_INT32, ZMP_ARG_INOUT},
    {"p_y", ZMP_VALUE_INT32, ZMP_ARG_INOUT},
    {"p_nGoalX", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_nGoalY", ZMP_VALUE_INT32, ZMP_ARG_IN},
    {"p_bEnd", ZMP_VALUE_BOOL, ZMP_ARG_INOUT},
    {"p_ptSecretMargin", ZMP_VALUE_POINT, ZMP_ARG_INOUT},
};

ZMPValue Int32Value(qint32 p_nValue)
{
    ZMPValue hValue{};
    hValue.kind = ZMP_VALUE_INT32;
    hValue.as.int32 = p_nValue;
    return hValue;
}

ZMPValue BoolValue(bool p_bValue)
{
    ZMPValue hValue{};
    hValue.kind = ZMP_VALUE_BOOL;
    hValue.as.boolean = p_bValue ? 1 : 0;
    return hValue;
}

ZMPValue PointValue(const QPoint& p_ptValue)
{
    ZMPValue hValue{};
    hValue.kind = ZMP_VALUE_POINT;
    hValue.as.point = {p_ptValue.x(), p_ptValue.y()};
    return hValue;
}

// Does not look at the value's kind; the caller must know that it holds a point.
QPoint ToPoint(const ZMPValue& p_hValue) { return QPoint(p_hValue.as.point.x, p_hValue.as.point.y); }

// Copies the text, so the result does not depend on the module's memory. A null pointer gives a
// null string, not an error.
QString ToText(const ZMPValue& p_hValue)
{
    const ZMPText& hText = p_hValue.as.text;
    if (!hText.units)
        return QString();
    // Must be refused here: QString takes a negative length to mean zero-terminated text and would
    // read on until it met a 0.
    if (hText.length < 0)
        throw ZError(QStringLiteral("The character module returned a text of negative length."));
    return QString(reinterpret_cast<const QChar*>(hText.units), hText.length);
}

// Copies the bytes, as ToText does. A negative size is refused because QByteArray would then
// measure the data as a C string.
QByteArray ToBytes(const ZMPValue& p_hValue)
{
    const ZMPBytes& hBytes = p_hValue.as.bytes;
    if (!hBytes.data)
        return QByteArray();
    if (hBytes.size < 0)
        throw ZError(QStringLiteral("The character module returned a byte stream of negative size."));
    return QByteArray(reinterpret_cast<const char*>(hBytes.data), hBytes.size);
}

void CheckImageLayout(const ZMPImage& p_hImage)
{
    // Rows are walked as 32-bit pixels, so the stride must be a multiple of 4 and hold a full row:
    // a width of 100 needs at least 400 bytes. The product is formed in 64 bits so that a huge
    // width cannot overflow, and a negative stride fails the same comparison.
    if (p_hImage.width <= 0 || p_hImage.height <= 0 || p_hImage.stride % 4 != 0
        || qint64(p_hImage.stride) < 4 * qint64(p_hImage.width))
        throw ZError(QStringLiteral("The character module returned an image of impossible layout (%1 x %2, %3 bytes a row).")
                         .arg(p_hImage.width).arg(p_hImage.height).arg(p_hImage.stride));
}

// Wraps the object's pixels without copying, its key colour made transparent in place. The image
// keeps the object alive, so its pixels stay valid however long the caller keeps it.
QImage ToKeyedImage(const ZMPValue& p_hValue, const char* p_szMember, const std::shared_ptr<ZPluginObject>& p_hOwner)
{
    const ZMPImage& hImage = p_hValue.as.image;
    if (!hImage.pixels)
        throw ZError(QStringLiteral("The character module returned no image from %1.").arg(QLatin1String(p_szMember)));
    // Has to precede the loop, which writes through the pixel pointer and would leave the image if
    // the stride were wrong.
    CheckImageLayout(hImage);

    auto* pRow = reinterpret_cast<uchar*>(hImage.pixels);
    for (int32_t y = 0; y < hImage.height; ++y, pRow += hImage.stride) {
        auto* pPixel = reinterpret_cast<uint32_t*>(pRow);
        for (int32_t x = 0; x < hImage.width; ++x) {
            // Clears only the alpha byte and keeps the colour bits; in Format_ARGB32 an alpha of 0
            // is fully transparent.
            if (pPixel[x] == ZMP_KEY_COLOR)
                pPixel[x] = ZMP_KEY_COLOR & 0x00FFFFFFu;
        }
    }
    // QImage's cleanup hook receives a plain pointer, so the shared_ptr is copied to the heap. The
    // hook deletes it once the last QImage sharing these pixels is gone, which releases that hold
    // on the object.
    auto* pOwner = new std::shared_ptr<ZPluginObject>(p_hOwner);
    return QImage(
        reinterpret_cast<uchar*>(hImage.pixels), hImage.width, hImage.height, hImage.stride, QImage::Format_ARGB32,
        [](void* p_pOwner) { delete static_cast<std::shared_ptr<ZPluginObject>*>(p_pOwner); }, pOwner);
}

// Unlike a frame, an icon may be missing and then gives a null image. The key colour is not
// replaced here.
QImage ToIcon(const ZMPValue& p_hValue)
{
    const ZMPImage& hImage = p_hValue.as.image;
    if (!hImage.pixels)
        return QImage();
    CheckImageLayout(hImage);
    const QImage hView(reinterpret_cast<const uchar*>(hImage.pixels), hImage.width, hImage.height, hImage.stride,
                       QImage::Format_ARGB32);
    // hView only borrows the module's pixels; the deep copy lets the icon outlive the object.
    return hView.copy();
}

// OpenPlugin takes a file name, never a path: nothing outside the plug-in directory is reached.
void CheckBareFileName(const QString& p_sName)
{
    // A name such as "c:x" has no slash and still names a drive on Windows, so it is refused along
    // with the separators and dot names. A zero character is refused because a path passed on as a
    // C string would end there.
    const bool bNamesDrive = p_sName.size() >= 2 && p_sName.at(1) == QLatin1Char(':') && p_sName.at(0).isLetter();
    if (p_sName.isEmpty() || p_sName == QLatin1String(".") || p_sName == QLatin1String("..") || bNamesDrive
        || p_sName.contains(QLatin1Char('/')) || p_sName.contains(QLatin1Char('\\')) || p_sName.contains(QChar(0)))
        throw ZError(QStringLiteral("The plug-in name '%1' is not a file name of the plug-in directory.").arg(p_sName));
}

} // namespace

// OpenPlugin keeps using the directory found here, while GetCharaIndex asks ZPlatform again on
// each call.
ZPluginManager::ZPluginManager() : m_sPluginPath(ZPlatform::PluginDirectory()) {}

// The character object goes with its manager and the last of the frame images it made.
ZPluginManager::~ZPluginManager() = default;

// m_hType is cleared first and set only after the object exists, so any failure leaves the manager
// closed. The previous object may then still sit in m_hPlugin, which is why IsOpen tests both.
// Exceptions derived from std::exception are traced and become false.
bool ZPluginManager::OpenPlugin(const QString& p_sName)
{
    m_hType = nullptr;
    try {
        CheckBareFileName(p_sName);
        const ZMPClass* hType = ZPluginModule::LoadCharaClass(m_sPluginPath + QStringLiteral("//") + p_sName);
        if (!hType) {
            ZTrace::TraceError(0, QStringLiteral("指定されたファイルはZelvoPluginではありませんね！じっちゃんの名にかけて！！"));
            return false;
        }
        m_hPlugin = ZPluginObject::Create(*hType);
        m_hType = hType;
        return true;
    } catch (const std::exception& e) {
        ZTrace::TraceWarning(0, QStringLiteral("プラグインアセンブリのオープンに失敗しました。{0}"), {ZErrorMessage(e)});
        return false;
    }
}

bool ZPluginManager::IsOpen() const { return m_hType != nullptr && m_hPlugin != nullptr; }

// The reference holds until the next successful OpenPlugin or the manager's end, so the callers
// here use it within one expression and do not store it.
ZPluginObject& ZPluginManager::Plugin()
{
    if (!IsOpen())
        throw ZError(QStringLiteral("No character plug-in is open."));
    return *m_hPlugin;
}

// In these getters the kind passed to Read has to agree with the member of the value that is read
// afterwards. Each of them throws when no plug-in is open.
QString ZPluginManager::GetName() { return ToText(Plugin().Read("Name", ZMP_VALUE_TEXT)); }
QImage ZPluginManager::GetIcon() { return ToIcon(Plugin().Read("CharaIcon", ZMP_VALUE_ICON)); }
qint32 ZPluginManager::GetWidth() { return Plugin().Read("Width", ZMP_VALUE_INT32).as.int32; }
qint32 ZPluginManager::GetHeight() { return Plugin().Read("Height", ZMP_VALUE_INT32).as.int32; }
qint32 ZPluginManager::GetMsgPos() { return Plugin().Read("MsgPos", ZMP_VALUE_INT32).as.int32; }
QString ZPluginManager::GetFromSuffix() { return ToText(Plugin().Read("FromSuffix", ZMP_VALUE_TEXT)); }
QString ZPluginManager::GetToSuffix() { return ToText(Plugin().Read("ToSuffix", ZMP_VALUE_TEXT)); }
// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
QColor ZPluginManager::GetOpacity() { return QColor::fromRgba(Plugin().Read("Opacity", ZMP_VALUE_COLOR).as.color); }
QByteArray ZPluginManager::GetDoorSound() { return ToBytes(Plugin().Read("DoorSound", ZMP_VALUE_BYTES)); }

qint32 ZPluginManager::Initialize(qint32 p_nStartX, qint32 p_nEndX, qint32 p_nWidth, qint32 p_nHeight)
{
    // The values follow the order of s_hInitializeArgs. All four are inputs, so nothing is read
    // back from the array.
    std::array hArgs{Int32Value(p_nStartX), Int32Value(p_nEndX), Int32Value(p_nWidth), Int32Value(p_nHeight)};
    return Plugin().Call("Initialize", ZMP_VALUE_INT32, s_hInitializeArgs, hArgs).as.int32;
}

QImage ZPluginManager::CallMarginFrame(const char* p_szMember, QPoint& p_ptMargin)
{
    std::array hArgs{PointValue(p_ptMargin)};
    const ZMPValue hResult = Plugin().Call(p_szMember, ZMP_VALUE_IMAGE, s_hMarginArgs, hArgs);
    const QImage hImage = ToKeyedImage(hResult, p_szMember, m_hPlugin);
    // Written back only once the image has been accepted, so the caller's margin is unchanged when
    // the call or the check throws.
    p_ptMargin = ToPoint(hArgs[0]);
    return hImage;
}

QImage ZPluginManager::CallMarginsFrame(const char* p_szMember, QPoint& p_ptMargin, QPoint& p_ptSecretMargin)
{
    // Works like CallMarginFrame with a second point; both are written back after the image check,
    // so they change together or not at all.
    std::array hArgs{PointValue(p_ptMargin), PointValue(p_ptSecretMargin)};
    const ZMPValue hResult = Plugin().Call(p_szMember, ZMP_VALUE_IMAGE, s_hMarginsArgs, hArgs);
    const QImage hImage = ToKeyedImage(hResult, p_szMember, m_hPlugin);
    p_ptMargin = ToPoint(hArgs[0]);
    p_ptSecretMargin = ToPoint(hArgs[1]);
    return hImage;
}

// Serves both walking animations. The module receives the current position, the goal and the end
// flag, and may alter all but the goal. The caller's variables take the new values only after the
// image has been accepted, so a failed step leaves them as they were.
QImage ZPluginManager::CallMoveFrame(const char* p_szMember, qint32& p_x, qint32& p_y, qint32 p_nGoalX, qint32 p_nGoalY,
                                     bool& p_bEnd, QPoint& p_ptSecretMargin)
{
    std::array hArgs{Int32Value(p_x), Int32Value(p_y), Int32Value(p_nGoalX), Int32Value(p_nGoalY), BoolValue(p_bEnd),
                     PointValue(p_ptSecretMargin)};
    const ZMPValue hResult = Plugin().Call(p_szMember, ZMP_VALUE_IMAGE, s_hMoveArgs, hArgs);
    const QImage hImage = ToKeyedImage(hResult, p_szMember, m_hPlugin);
    p_x = hArgs[0].as.int32;
    p_y = hArgs[1].as.int32;
    p_bEnd = hArgs[4].as.boolean != 0;
    p_ptSecretMargin = ToPoint(hArgs[5]);
    return hImage;
}

// The member name given here also appears in the error raised when the module returns no image.
QImage ZPluginManager::DoorImage(QPoint& p_ptMargin) { return CallMarginFrame("DoorImage", p_ptMargin); }
QImage ZPluginManager::BackgroundDoorImage(QPoint& p_ptMargin) { return CallMarginFrame("BackgroundDoorImage", p_ptMargin); }
QImage ZPluginManager::OpenDoorImage(QPoint& p_ptMargin) { return CallMarginFrame("OpenDoorImage", p_ptMargin); }
QImage ZPluginManager::CloseDoorImage(QPoint& p_ptMargin) { return CallMarginFrame("CloseDoorImage", p_ptMargin); }

QImage ZPluginManager::StandAppear(QPoint& p_ptMargin, QPoint& p_ptSecretMargin)
{
    return CallMarginsFrame("StandAppear", p_ptMargin, p_ptSecretMargin);
}

QImage ZPluginManager::Talk(QPoint& p_ptMargin, QPoint& p_ptSecretMargin)
{
    return CallMarginsFrame("Talk", p_ptMargin, p_ptSecretMargin);
}

QImage ZPluginManager::Stand(QPoint& p_ptMargin, QPoint& p_ptSecretMargin)
{
    return CallMarginsFrame("Stand", p_ptMargin, p_ptSecretMargin);
}

QImage ZPluginManager::MoveAppear(qint32& p_x, qint32& p_y, qint32 p_nStandX, qint32 p_nStandY, bool& p_bEnd,
                                  QPoint& p_ptSecretMargin)
{
    // Differs from MoveDisappear only in the member called; the standing place is passed as the
    // goal.
    return CallMoveFrame("MoveAppear", p_x, p_y, p_nStandX, p_nStandY, p_bEnd, p_ptSecretMargin);
}

QImage ZPluginManager::MoveDisappear(qint32& p_x, qint32& p_y, qint32 p_nDoorX, qint32 p_nDoorY, bool& p_bEnd,
                                     QPoint& p_ptSecretMargin)
{
    return CallMoveFrame("MoveDisappear", p_x, p_y, p_nDoorX, p_nDoorY, p_bEnd, p_ptSecretMargin);
}

// The result tells three cases apart: no value when reading failed, an empty list when the index
// file does not exist, and otherwise the sorted entries. hResult is assigned only where the lambda
// succeeds, so an exception thrown on the way leaves it without a value.
std::optional<QList<ZCharaIndex>> ZPluginManager::GetCharaIndex()
{
    ZTraceScope scope("ZPluginManager::GetCharaIndex");
    std::optional<QList<ZCharaIndex>> hResult;
    ZTraceGuard(QStringLiteral("キャラクタープラグインインデックスの取得でエラーが発生しました。{0}"), [&] {
        const QString sDirectory = ZPlatform::PluginDirectory();
        const QString sPath = sDirectory + QStringLiteral("/chara.zdx");
        // Without this test a missing directory would look like a missing file below and be
        // answered with an empty list instead of an error.
        if (!QFileInfo(sDirectory).isDir())
            throw ZError(QStringLiteral("Could not find a part of the path '%1'.").arg(sPath));

        // QFile takes no lock, so installers may read and write the file meanwhile.
        QFile hFile(sPath);
        if (!hFile.open(QIODevice::ReadOnly)) {
            // Asked only after opening has failed, so a file that vanishes just before the open
            // still counts as absent.
            if (!hFile.exists()) {
                hResult.emplace();
                return;
            }
            throw ZError(QStringLiteral("The file '%1' could not be read: %2").arg(sPath, hFile.errorString()));
        }
        const QByteArray hBytes = hFile.readAll();
        // readAll has no way to report a failure and may return only part of the file, so the
        // error state is checked separately.
        if (hFile.error() != QFileDevice::NoError)
            throw ZError(QStringLiteral("The file '%1' could not be read: %2").arg(sPath, hFile.errorString()));
        hFile.close();

        // The division drops an incomplete record at the end: 150 bytes give 2 records and the
        // last 6 bytes are ignored. The offsets below therefore stay inside the array.
        const qsizetype nCount = hBytes.size() / ZCharaIndex::GetSize();
        QList<ZCharaIndex> hIndex(nCount);
        for (qsizetype i = 0; i < nCount; ++i)
            hIndex[i].SetBytes(hBytes, qint32(i * ZCharaIndex::GetSize()));
        // std::sort is not stable, so entries with equal display order may come out in any order
        // among themselves.
        std::sort(hIndex.begin(), hIndex.end(), ZCharaOrderComparer());
        hResult = std::move(hIndex);
    });
    return hResult;
}

QString ZPluginManager::GetDefaultPluginName() { return m_sDefaultPluginName; }
