/*
 * Turns a module and image name into a finished picture by choosing the right drawing code. Render
 * first asks the catalogue whether the image exists and how large it must be, then hands companion
 * frames to ZCompanionArt, doors and hatches to ZDoorArt and the rest to the module's own figure.
 * A new module needs both a catalogue row and an entry in FigureOf, or Render returns a null
 * image.
 */
#include "ZArtwork.h"

#include "ZArtCatalog.h"
#include "ZCompanionArt.h"
#include "ZDoorArt.h"
#include "ZFigureArt.h"
#include "ZPomboArt.h"
#include "ZKwirlArt.h"
#include "ZFennipArt.h"
#include "ZTrundloArt.h"
#include "ZSkulkinArt.h"
#include "ZBreezelArt.h"
#include "ZLumoraArt.h"
#include "ZOinkelArt.h"
#include "ZGobbinArt.h"
#include "ZWhiskleArt.h"
#include "ZHoppetArt.h"
#include "ZRufinArt.h"

#include <QRegularExpression>

#include <memory>

namespace {

// Gives each figure class a plain function of the same type, so the table can hold them side by
// side and only the requested figure is constructed.
template <class Figure>
std::unique_ptr<ZFigureArt> Make()
{
    return std::make_unique<Figure>();
}

std::unique_ptr<ZFigureArt> FigureOf(const QString& p_sModule)
{
    using Maker = std::unique_ptr<ZFigureArt> (*)();
    static const QList<std::pair<QLatin1String, Maker>> hMakers = {
        {QLatin1String("ZMPPombo"), &Make<ZPomboArt>},
        {QLatin1String("ZMPKwirl"), &Make<ZKwirlArt>},
        {QLatin1String("ZMPFennip"), &Make<ZFennipArt>},
        {QLatin1String("ZMPTrundlo"), &Make<ZTrundloArt>},
        {QLatin1String("ZMPSkulkin"), &Make<ZSkulkinArt>},
        {QLatin1String("ZMPBreezel"), &Make<ZBreezelArt>},
        {QLatin1String("ZMPLumora"), &Make<ZLumoraArt>},
        {QLatin1String("ZMPOinkel"), &Make<ZOinkelArt>},
        {QLatin1String("ZMPGobbin"), &Make<ZGobbinArt>},
        {QLatin1String("ZMPWhiskle"), &Make<ZWhiskleArt>},
        {QLatin1String("ZMPHoppet"), &Make<ZHoppetArt>},
        {QLatin1String("ZMPRufin"), &Make<ZRufinArt>},
    };
    for (const auto& [sModule, make] : hMakers)
        if (p_sModule == sModule)
            return make();
    return nullptr;
}

} // namespace

QImage ZArtwork::Render(const QString& p_sModule, const QString& p_sName)
{
    const QList<ZArtResource> hResources = ZArtCatalog::Resources(p_sModule);
    // Checking the kind as well keeps a sound name such as "open" from being drawn. The iterator
    // points into hResources, which therefore stays alive to the end.
    const auto it = std::find_if(hResources.begin(), hResources.end(), [&](const ZArtResource& st) {
        return st.sName == p_sName && st.nKind == ZArtResource::Image;
    });
    if (it == hResources.end())
        return {};
    // Returned as drawn, without the size check and conversion below.
    if (p_sModule == ZArtCatalog::CompanionSet)
        return ZCompanionArt::Frame(ZCompanionArt::FrameNumber(p_sName));
    const std::unique_ptr<ZFigureArt> hFigure = FigureOf(p_sModule);
    if (!hFigure)
        return {};
    const ZDoorArt::Style& stDoor = hFigure->DoorStyle();

    static const QRegularExpression hDoor(QStringLiteral("^door([1-8])$"));
    static const QRegularExpression hHatch(QStringLiteral("^hatch([0-7])$"));
    const bool bHatches = p_sModule == QLatin1String("ZMPTrundlo");
    QImage hImage;
    // Doors count from 1 in names but from 0 in ZDoorArt, so "door1" asks for door 0, while
    // "hatch0" is passed on unchanged. The anchored patterns let "doorway" fall through to the
    // figure's own images.
    if (p_sName == QLatin1String("backdoor"))
        hImage = bHatches ? ZDoorArt::HatchBack(stDoor) : ZDoorArt::Back(it->stSize, stDoor);
    else if (const QRegularExpressionMatch m = hDoor.match(p_sName); m.hasMatch())
        hImage = ZDoorArt::Door(m.captured(1).toInt() - 1, it->stSize, stDoor);
    else if (const QRegularExpressionMatch m = hHatch.match(p_sName); m.hasMatch())
        hImage = ZDoorArt::Hatch(m.captured(1).toInt(), stDoor);
    else if (p_sName == QLatin1String("icon"))
        hImage = hFigure->Icon();
    else
        hImage = hFigure->Image(p_sName, ZArtCatalog::WalkImages(p_sModule));
    // Hatches, icons and figure images are drawn without being told the catalogue size, so a
    // mismatch is caught here and gives a null image.
    if (hImage.size() != it->stSize)
        return {};
    return hImage.convertToFormat(QImage::Format_ARGB32);
}
