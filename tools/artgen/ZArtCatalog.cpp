/*
 * Holds one table row per character module and expands it into the full list of resource names,
 * kinds and sizes. Modules, WalkImages and Resources all read the same table, so a new row shows
 * up in each of them. The companion set has no row and is handled apart in Resources.
 * ZArtwork::Render looks names up in this list and rejects a drawing whose size differs from it,
 * so a size changed here must be changed in the drawing code too.
 */
#include "ZArtCatalog.h"

#include "ZCompanionArt.h"

namespace {

// What differs from module to module; the names follow the images each one plays.
struct ZModuleShape {
    const char* szModule;
    QSize stChara;
    int nWalkImages;         // per direction
    bool bBase;              // has an image of its own at rest
    QList<int> hStands;      // stand images present, by number
    QList<int> hTalks;       // talk images present, by number
    QSize stDoor;            // empty: the module has no "door1".."door8"
    QSize stBackDoor;
    QStringList hExtraImages; // images of the character's own behaviour, at the character size
    // Last in the struct so that a row may leave it out; only ZMPKwirl gives another name.
    const char* szSound = "open"; // the door sound's resource name
};

const QList<ZModuleShape>& Shapes()
{
    // Built once and never changed, so the pointers FindShape returns into it stay valid. Rows are
    // positional and their order is the order Modules reports.
    static const QList<ZModuleShape> hShapes = {
        {"ZMPPombo", {48, 48}, 5, true, {1, 2}, {1}, {64, 32}, {32, 32}, {}},
        {"ZMPKwirl", {32, 32}, 5, true, {0, 1, 2}, {1}, {64, 32}, {32, 32}, {"fallenL", "fallenR"}, "open2"},
        {"ZMPFennip", {64, 64}, 3, false, {}, {}, {64, 32}, {32, 32}, {}},
        {"ZMPTrundlo", {48, 33}, 4, false, {1, 2}, {1, 2}, {}, {32, 32}, {"doorway"}},
        {"ZMPSkulkin", {32, 32}, 5, true, {1, 2}, {1}, {64, 32}, {32, 32}, {}},
        {"ZMPBreezel", {32, 64}, 3, true, {1}, {1}, {64, 32}, {32, 32}, {}},
        {"ZMPLumora", {32, 48}, 5, true, {1, 2}, {0, 1}, {64, 48}, {32, 48}, {"wink0", "wink1", "wink2"}},
        {"ZMPOinkel", {32, 32}, 5, true, {1, 2}, {1}, {64, 32}, {32, 32},
         {"angel0", "angel1", "angel2", "angel3", "angel4", "angel5", "angel6", "angel7", "angel8", "angel9",
          "angel10", "angel11", "angel12", "departed0", "departed1"}},
        {"ZMPGobbin", {32, 32}, 5, true, {1, 2}, {1}, {64, 32}, {32, 32}, {}},
        {"ZMPWhiskle", {32, 32}, 5, true, {1, 2, 3}, {1}, {64, 32}, {32, 32}, {}},
        {"ZMPHoppet", {16, 16}, 3, true, {}, {1}, {64, 32}, {32, 32}, {}},
        {"ZMPRufin", {32, 32}, 5, true, {0, 1, 2}, {1}, {64, 32}, {32, 32}, {}},
    };
    return hShapes;
}

const ZModuleShape* FindShape(const QString& p_sModule)
{
    // The match is exact and case-sensitive.
    for (const ZModuleShape& stShape : Shapes())
        if (p_sModule == QLatin1String(stShape.szModule))
            return &stShape;
    return nullptr;
}

} // namespace

const QString ZArtCatalog::CompanionSet = QStringLiteral("ZSecret");

QStringList ZArtCatalog::Modules()
{
    QStringList hModules;
    for (const ZModuleShape& stShape : Shapes())
        hModules << QString::fromLatin1(stShape.szModule);
    return hModules;
}

int ZArtCatalog::WalkImages(const QString& p_sModule)
{
    const ZModuleShape* pShape = FindShape(p_sModule);
    // The companion set also gives 0, as it has no row.
    return pShape ? pShape->nWalkImages : 0;
}

QList<ZArtResource> ZArtCatalog::Resources(const QString& p_sModule)
{
    QList<ZArtResource> hResources;
    // Must come before the table lookup, which would not find this name and would return an empty
    // list.
    if (p_sModule == CompanionSet) {
        for (int i = 0; i < ZCompanionArt::FrameCount; ++i)
            hResources.append({ZCompanionArt::FrameName(i), ZArtResource::Image, {36, 32}});
        return hResources;
    }
    const ZModuleShape* pShape = FindShape(p_sModule);
    if (!pShape)
        return {};
    auto addImage = [&](const QString& sName, QSize stSize) { hResources.append({sName, ZArtResource::Image, stSize}); };

    // The order of the calls below is the order of the result. ZMPPombo gets 1 back door, 8 doors,
    // 1 icon, 2 * 5 walk images, 1 base, 2 stands, 1 talk image and 1 sound, 25 entries in all.
    addImage(QStringLiteral("backdoor"), pShape->stBackDoor);
    for (int i = 0; i < 8; ++i) {
        // A size written as {} is QSize(-1, -1), which isEmpty() accepts. Such a module gets
        // "hatch0" to "hatch7" at the back door's size, counted from 0, where doors run from
        // "door1" to "door8".
        if (pShape->stDoor.isEmpty())
            addImage(QStringLiteral("hatch%1").arg(i), pShape->stBackDoor);
        else
            addImage(QStringLiteral("door%1").arg(i + 1), pShape->stDoor);
    }
    addImage(QStringLiteral("icon"), {16, 16});
    // All images facing one way come before the other: "walkR0", "walkR1" and so on, then
    // "walkL0".
    for (const char* szDirection : {"R", "L"})
        for (int i = 0; i < pShape->nWalkImages; ++i)
            addImage(QStringLiteral("walk%1%2").arg(QLatin1String(szDirection)).arg(i), pShape->stChara);
    if (pShape->bBase)
        addImage(QStringLiteral("base"), pShape->stChara);
    for (int n : pShape->hStands)
        addImage(QStringLiteral("stand%1").arg(n), pShape->stChara);
    for (int n : pShape->hTalks)
        addImage(QStringLiteral("talk%1").arg(n), pShape->stChara);
    for (const QString& sName : pShape->hExtraImages)
        addImage(sName, pShape->stChara);

    hResources.append({QString::fromLatin1(pShape->szSound), ZArtResource::Wave, {}});
    return hResources;
}
