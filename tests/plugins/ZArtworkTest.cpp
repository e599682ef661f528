// The artwork and sounds every character module embeds: every resource the characters play is
// there at its size, images have hard edges against the yellow key, animations really move,
// and the door sounds are well-formed PCM.
#include "../../plugins/template/ZResourceSet.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstring>

// Checks the embedded resources of twelve modules against one table, with the same four tests run
// once per row. A row of Expected() gives sizes, counts and flags, and ExpectedImages turns them
// into concrete names and sizes, so a change in a module's artwork is normally matched by changing
// its row alone. Each test fetches the set through the row's function pointer and looks entries up
// by name. The pixel helpers then judge single images or compare two of them, while the sound test
// reads the wave header and samples byte by byte. Nothing is modified, so the tests can run in any
// order.
#define ZM_DECLARE_SET(module) const ZResourceSet& module##ResourceSet();
ZM_DECLARE_SET(ZMPPombo)
ZM_DECLARE_SET(ZMPKwirl)
ZM_DECLARE_SET(ZMPFennip)
ZM_DECLARE_SET(ZMPTrundlo)
ZM_DECLARE_SET(ZMPSkulkin)
ZM_DECLARE_SET(ZMPBreezel)
ZM_DECLARE_SET(ZMPLumora)
ZM_DECLARE_SET(ZMPOinkel)
ZM_DECLARE_SET(ZMPGobbin)
ZM_DECLARE_SET(ZMPWhiskle)
ZM_DECLARE_SET(ZMPHoppet)
ZM_DECLARE_SET(ZMPRufin)

namespace {

// What each module must carry, from the characters' image sets and door geometry.
struct ZExpectedModule {
    // Doubled with a dot it gives the expected set name, and it also ends the name of each
    // generated test.
    const char* szModule;
    // Only the function's address is kept here; Set() calls it when a test needs the resources.
    const ZResourceSet& (*pSet)();
    int nWidth, nHeight;     // character images
    // 5 stands for walkR0 to walkR4 and walkL0 to walkL4.
    int nWalk;               // walk images per direction
    // Without a base image, walkL0 takes its place in the stand and talk groups of
    // AnimationFramesDiffer.
    bool bBase;
    // These are the numbers in the image names, not counts: {1, 2} asks for stand1 and stand2, and
    // an empty list asks for none.
    QList<int> hStands, hTalks;
    int nDoorW, nDoorH;      // 0: the module's own hatches instead of door1..door8
    // Size of backdoor, and also of the hatches when nDoorW is 0.
    int nBackW, nBackH;
    QStringList hExtra;      // images of its own behaviour, at the character size
    const char* szSound;
    // nDataBytes counts the samples without the 44 header bytes, so 6356 means a resource of 6400
    // bytes.
    int nChannels, nRate, nDataBytes;
};

// Both ends are included: ("wink", 0, 2) gives wink0, wink1 and wink2. If nTo is below nFrom, the
// list is empty.
QStringList Numbered(const char* szPrefix, int nFrom, int nTo)
{
    QStringList h;
    for (int i = nFrom; i <= nTo; ++i)
        h << QString::fromLatin1(szPrefix) + QString::number(i);
    return h;
}

const QList<ZExpectedModule>& Expected()
{
    // Built on the first call and kept for the whole run. The rows are filled by position, so a
    // new field in ZExpectedModule must go into each row at the same place; two swapped integers
    // would still compile.
    static const QList<ZExpectedModule> h = {
        {"ZMPPombo", ZMPPomboResourceSet, 48, 48, 5, true, {1, 2}, {1}, 64, 32, 32, 32, {}, "open", 1, 22050, 6356},
        {"ZMPKwirl", ZMPKwirlResourceSet, 32, 32, 5, true, {0, 1, 2}, {1}, 64, 32, 32, 32, {"fallenL", "fallenR"}, "open2", 2, 44100, 29400},
        {"ZMPFennip", ZMPFennipResourceSet, 64, 64, 3, false, {}, {}, 64, 32, 32, 32, {}, "open", 1, 22050, 6356},
        {"ZMPTrundlo", ZMPTrundloResourceSet, 48, 33, 4, false, {1, 2}, {1, 2}, 0, 0, 32, 32, {"doorway"}, "open", 1, 22050, 6356},
        {"ZMPSkulkin", ZMPSkulkinResourceSet, 32, 32, 5, true, {1, 2}, {1}, 64, 32, 32, 32, {}, "open", 1, 22050, 6356},
        {"ZMPBreezel", ZMPBreezelResourceSet, 32, 64, 3, true, {1}, {1}, 64, 32, 32, 32, {}, "open", 1, 22050, 6356},
        {"ZMPLumora", ZMPLumoraResourceSet, 32, 48, 5, true, {1, 2}, {0, 1}, 64, 48, 32, 48, Numbered("wink", 0, 2), "open", 1, 22050, 6356},
        {"ZMPOinkel", ZMPOinkelResourceSet, 32, 32, 5, true, {1, 2}, {1}, 64, 32, 32, 32,
         Numbered("angel", 0, 12) + Numbered("departed", 0, 1), "open", 1, 22050, 6356},
        {"ZMPGobbin", ZMPGobbinResourceSet, 32, 32, 5, true, {1, 2}, {1}, 64, 32, 32, 32, {}, "open", 1, 22050, 6356},
        {"ZMPWhiskle", ZMPWhiskleResourceSet, 32, 32, 5, true, {1, 2, 3}, {1}, 64, 32, 32, 32, {}, "open", 1, 22050, 6356},
        {"ZMPHoppet", ZMPHoppetResourceSet, 16, 16, 3, true, {}, {1}, 64, 32, 32, 32, {}, "open", 1, 22050, 6356},
        {"ZMPRufin", ZMPRufinResourceSet, 32, 32, 5, true, {0, 1, 2}, {1}, 64, 32, 32, 32, {}, "open", 1, 22050, 6356},
    };
    return h;
}

// GoogleTest finds this overload through the namespace of the type and prints the module name in
// place of a dump of the struct's bytes.
void PrintTo(const ZExpectedModule& m, std::ostream* os)
{
    *os << m.szModule;
}

struct ZImageName {
    QString sName;
    int nWidth, nHeight;
};

// Expands a row into the full list of names with sizes. For ZMPPombo that is 1 backdoor, 8 doors,
// 1 icon, 10 walk images, 1 base, 2 stands and 1 talk, 24 in total.
QList<ZImageName> ExpectedImages(const ZExpectedModule& m)
{
    QList<ZImageName> h;
    h.append({QStringLiteral("backdoor"), m.nBackW, m.nBackH});
    // Doors count from 1 and hatches from 0, hence i + 1 in one branch and plain i in the other.
    for (int i = 0; i < 8; ++i)
        h.append(m.nDoorW ? ZImageName{QStringLiteral("door%1").arg(i + 1), m.nDoorW, m.nDoorH}
                          : ZImageName{QStringLiteral("hatch%1").arg(i), m.nBackW, m.nBackH});
    h.append({QStringLiteral("icon"), 16, 16});
    QStringList hNames = Numbered("walkR", 0, m.nWalk - 1) + Numbered("walkL", 0, m.nWalk - 1) + m.hExtra;
    if (m.bBase)
        hNames << QStringLiteral("base");
    for (int n : m.hStands)
        hNames << QStringLiteral("stand%1").arg(n);
    for (int n : m.hTalks)
        hNames << QStringLiteral("talk%1").arg(n);
    for (const QString& s : hNames)
        h.append({s, m.nWidth, m.nHeight});
    return h;
}

// Opaque yellow as alpha, red, green, blue from the highest byte down. Comparisons use the whole
// value, so a yellow pixel with another alpha is not the key.
constexpr uint32_t g_nKey = 0xFFFFFF00u;

uint32_t Pixel(const ZResourceEntry& e, int x, int y)
{
    // Rows follow each other without padding: in an image 48 wide, (2, 1) starts at byte 4 * (48 +
    // 2) = 200. The copy needs no alignment, which matters because alignment is itself under test.
    // Nothing checks the range here, so callers must pass a point inside the image.
    uint32_t n;
    std::memcpy(&n, e.pData + 4 * (size_t(y) * e.nWidth + x), 4);
    return n;
}

int Red(uint32_t n) { return int((n >> 16) & 0xFF); }
int Green(uint32_t n) { return int((n >> 8) & 0xFF); }
int Blue(uint32_t n) { return int(n & 0xFF); }

// Close to the key without being it: what a soft edge against yellow leaves behind.
bool NearlyYellow(uint32_t n)
{
    // For example, (240, 240, 16) is caught, while a darker gold such as (180, 150, 0) is left
    // alone.
    return n != g_nKey && Red(n) >= 192 && Green(n) >= 192 && Blue(n) <= 96;
}

// p lies on the way from the figure colour q towards yellow: q antialiased onto the key.
bool BlendOfYellow(uint32_t p, uint32_t q)
{
    // Seen from q, aD points to yellow and aP to p. Projecting aP onto aD gives t, the share of
    // yellow in p. With q black and p (128, 128, 0), t is about 0.5 and nothing is left over, so p
    // counts as a blend.
    const double aQ[] = {double(Red(q)), double(Green(q)), double(Blue(q))};
    const double aD[] = {255.0 - aQ[0], 255.0 - aQ[1], 0.0 - aQ[2]};
    const double aP[] = {Red(p) - aQ[0], Green(p) - aQ[1], Blue(p) - aQ[2]};
    const double dLength2 = aD[0] * aD[0] + aD[1] * aD[1] + aD[2] * aD[2];
    // A q this near to yellow gives too short a line to judge by, and for yellow itself dLength2
    // would be 0 in the division below.
    if (dLength2 < 60.0 * 60.0)
        return false;
    const double t = (aP[0] * aD[0] + aP[1] * aD[1] + aP[2] * aD[2]) / dLength2;
    // Near 0, p is practically q; near 1, practically yellow. Outside 0 to 1 it does not lie
    // between them.
    if (t < 0.15 || t > 0.85)
        return false;
    // Squared distance of p from the line between q and yellow; a colour 10 or more away is one of
    // its own, not a mixture.
    double dResidual2 = 0;
    for (int i = 0; i < 3; ++i)
        dResidual2 += (aP[i] - t * aD[i]) * (aP[i] - t * aD[i]);
    return dResidual2 < 10.0 * 10.0;
}

// The first fault of an image's pixels, or an empty text.
QString HardEdgeFault(const ZResourceEntry& e)
{
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < e.nWidth && y < e.nHeight; };
    for (int y = 0; y < e.nHeight; ++y) {
        for (int x = 0; x < e.nWidth; ++x) {
            const uint32_t p = Pixel(e, x, y);
            const QString sAt = QStringLiteral(" at (%1, %2): %3").arg(x).arg(y).arg(p, 8, 16, QLatin1Char('0'));
            // Tested first because the comparisons below include alpha; a transparent pixel is
            // reported as such and not taken for figure colour.
            if ((p >> 24) != 0xFF)
                return QStringLiteral("not opaque") + sAt;
            if (p == g_nKey)
                continue;
            if (NearlyYellow(p))
                return QStringLiteral("nearly the key colour") + sAt;
            // Only the four direct neighbours make an edge. The image border does not count as
            // key, so a figure may run up to it.
            bool bEdge = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                bEdge = bEdge || (inside(x + dx, y + dy) && Pixel(e, x + dx, y + dy) == g_nKey);
            if (!bEdge)
                continue;
            // The figure colour behind a soft edge may lie diagonally, so the whole 3 by 3 block
            // is tried as q. The pixel itself drops out through q != p. Pixels away from the key
            // are never tried, since shading towards yellow is allowed inside a figure.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!inside(x + dx, y + dy))
                        continue;
                    const uint32_t q = Pixel(e, x + dx, y + dy);
                    if (q != g_nKey && q != p && BlendOfYellow(p, q))
                        return QStringLiteral("a blend towards the key") + sAt;
                }
        }
    }
    return {};
}

bool SamePixels(const ZResourceEntry& a, const ZResourceEntry& b)
{
    // The size comes first so that memcmp stays within both images.
    return a.nSize == b.nSize && std::memcmp(a.pData, b.pData, a.nSize) == 0;
}

// Assembled byte by byte, so neither the alignment of p nor the byte order of the machine matters:
// 10 00 00 00 in hex gives 16. The top byte is widened before the shift because 24 places would
// reach the sign bit of an int.
uint32_t LE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t LE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

class ZArtworkTest : public ::testing::TestWithParam<ZExpectedModule>
{
protected:
    const ZResourceSet& Set() const { return GetParam().pSet(); }
    // The temporary Latin-1 text lives until the call returns, long enough for the lookup.
    const ZResourceEntry* Find(const QString& s) const { return ZFindResource(Set(), s.toLatin1().constData()); }
};

TEST_P(ZArtworkTest, CarriesEveryImageAtItsSize)
{
    const ZExpectedModule& m = GetParam();
    EXPECT_STREQ(Set().szSetName, (QString::fromLatin1(m.szModule) + '.' + QString::fromLatin1(m.szModule)).toLatin1().constData());
    for (const ZImageName& st : ExpectedImages(m)) {
        SCOPED_TRACE(st.sName.toStdString());
        const ZResourceEntry* e = Find(st.sName);
        // Fatal, unlike the checks below, because they read through e.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->nKind, ZResourceKind_Image);
        EXPECT_EQ(e->nWidth, st.nWidth);
        EXPECT_EQ(e->nHeight, st.nHeight);
        // Four bytes per pixel and no padding: 48 by 48 gives 9216.
        EXPECT_EQ(e->nSize, uint32_t(4 * st.nWidth * st.nHeight));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(e->pData) % 4, 0u);
    }
    EXPECT_EQ(ZFindResource(Set(), "no such image"), nullptr);
    // A null name must be answered like an unknown one.
    EXPECT_EQ(ZFindResource(Set(), nullptr), nullptr);
}

TEST_P(ZArtworkTest, ImagesHaveHardEdgesAgainstTheKey)
{
    for (const ZImageName& st : ExpectedImages(GetParam())) {
        const ZResourceEntry* e = Find(st.sName);
        ASSERT_NE(e, nullptr) << st.sName.toStdString();
        EXPECT_EQ(HardEdgeFault(*e), QString()) << st.sName.toStdString();
        int nFigure = 0;
        // Turns the running index back into a point: 50 in an image 48 wide is (2, 1).
        for (uint32_t i = 0; i < e->nSize / 4; ++i)
            nFigure += Pixel(*e, int(i % e->nWidth), int(i / e->nWidth)) != g_nKey ? 1 : 0;
        // The division drops the fraction: a 16 by 16 icon has 256 pixels, so it needs more than
        // 25 of the figure.
        EXPECT_GT(nFigure, e->nWidth * e->nHeight / 10) << st.sName.toStdString() << " is all but empty";
        if (st.sName != QLatin1String("backdoor")) { // a doorway may fill its whole image
            EXPECT_LT(nFigure, e->nWidth * e->nHeight) << st.sName.toStdString() << " has no key colour around it";
        }
    }
}

TEST_P(ZArtworkTest, AnimationFramesDiffer)
{
    const ZExpectedModule& m = GetParam();
    // Each group is played as one animation, so no two of its images may be the same.
    QList<QStringList> hGroups = {Numbered("walkL", 0, m.nWalk - 1), Numbered("walkR", 0, m.nWalk - 1),
                                  m.nDoorW ? Numbered("door", 1, 8) : Numbered("hatch", 0, 7)};
    const QString sBase = m.bBase ? QStringLiteral("base") : QStringLiteral("walkL0");
    // The resting image leads both groups, so a stand or talk image equal to it is caught as well.
    QStringList hStand{sBase}, hTalk{sBase};
    for (int n : m.hStands)
        hStand << QStringLiteral("stand%1").arg(n);
    for (int n : m.hTalks)
        hTalk << QStringLiteral("talk%1").arg(n);
    // A module without such images gets an empty group here, over which the loops below do
    // nothing. The angel and departed images are in no group.
    hGroups << hStand << hTalk << m.hExtra.filter(QStringLiteral("wink")) << m.hExtra.filter(QStringLiteral("fallen"));
    for (const QStringList& hGroup : hGroups)
        for (int i = 0; i < hGroup.size(); ++i)
            for (int j = i + 1; j < hGroup.size(); ++j) {
                const ZResourceEntry* a = Find(hGroup[i]);
                const ZResourceEntry* b = Find(hGroup[j]);
                ASSERT_TRUE(a && b);
                EXPECT_FALSE(SamePixels(*a, *b)) << hGroup[i].toStdString() << " = " << hGroup[j].toStdString();
            }
}

TEST_P(ZArtworkTest, DoorSoundIsPcmWaveOfItsFormat)
{
    const ZExpectedModule& m = GetParam();
    const ZResourceEntry* e = ZFindResource(Set(), m.szSound);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->nKind, ZResourceKind_Bytes);
    // Fatal because the fixed offsets and the sample loop below rely on this length.
    ASSERT_EQ(e->nSize, uint32_t(44 + m.nDataBytes));
    const uint8_t* p = e->pData;
    EXPECT_EQ(std::memcmp(p, "RIFF", 4), 0);
    // The RIFF size leaves out its own 8 leading bytes: 6392 for a resource of 6400.
    EXPECT_EQ(LE32(p + 4), e->nSize - 8);
    EXPECT_EQ(std::memcmp(p + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(LE32(p + 16), 16u);
    EXPECT_EQ(LE16(p + 20), 1); // PCM
    EXPECT_EQ(LE16(p + 22), m.nChannels);
    EXPECT_EQ(LE32(p + 24), uint32_t(m.nRate));
    // Bytes per second with 2 bytes per sample: 44100 * 2 * 2 = 176400 for the stereo sound.
    EXPECT_EQ(LE32(p + 28), uint32_t(m.nRate * m.nChannels * 2));
    EXPECT_EQ(LE16(p + 32), m.nChannels * 2);
    EXPECT_EQ(LE16(p + 34), 16);
    EXPECT_EQ(std::memcmp(p + 36, "data", 4), 0);
    EXPECT_EQ(LE32(p + 40), uint32_t(m.nDataBytes));

    // Audible, unclipped, and fading out to silence so it ends without a click.
    int nPeak = 0;
    // The cast to int16_t restores the sign, and the one to int lets abs(-32768) give 32768, which
    // then fails the upper limit.
    for (int i = 0; i < m.nDataBytes / 2; ++i)
        nPeak = std::max(nPeak, std::abs(int(int16_t(LE16(p + 44 + 2 * i)))));
    EXPECT_GT(nPeak, 3000);
    EXPECT_LT(nPeak, 32767);
    // Reads the last sample of each channel: 2 bytes before the end for mono, 4 and 2 bytes before
    // it for stereo.
    for (int c = 0; c < m.nChannels; ++c)
        EXPECT_LT(std::abs(int(int16_t(LE16(p + 44 + m.nDataBytes - 2 * (m.nChannels - c))))), 200);
    // A module carries one of the two sounds, so the other name must find nothing.
    const char* szOther = std::strcmp(m.szSound, "open") == 0 ? "open2" : "open";
    EXPECT_EQ(ZFindResource(Set(), szOther), nullptr);
}

// The last argument names each instance after its module instead of a number. GoogleTest requires
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modules, ZArtworkTest, ::testing::ValuesIn(Expected()),
                         [](const ::testing::TestParamInfo<ZExpectedModule>& info) { return std::string(info.param.szModule); });

} // namespace
