// The twelve built modules as the library meets them: opened by ZPluginManager from the build
// tree's plug-in directory, listed by its character index, and called as a delivery calls them.
#include "plugin/ZCharaIndex.h"
#include "plugin/ZPluginManager.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// What one module must report through ZPluginManager. The text fields hold UTF-8 and are decoded
// with QString::fromUtf8 before they are compared.
struct ModuleRow {
    const char* szModule;
    const char* szName;
    int nWidth;
    // The height GetHeight reports, which need not be the image height: ZMPTrundlo reports 32
    // here, while the geometry test expects its images to be 33 high.
    int nHeight;
    const char* szFromSuffix;
    const char* szToSuffix;
    int nChannels; // of the door sound, 16-bit PCM
    int nRate;
    // Payload of the data chunk alone, without headers. At two bytes a sample, 6356 bytes in mono
    // are 3178 samples, about 0.14 seconds at 22050 Hz.
    int nDataBytes;
};

void PrintTo(const ModuleRow& p_stRow, std::ostream* p_pOut) { *p_pOut << p_stRow.szModule; }

// The row order matters: the CharaIndex test compares the index with these rows in sequence.
const ModuleRow kModules[] = {
    {"ZMPPombo", "ポンボ", 48, 48, "神拳奥儀", " IN THE HEAVEN！！", 1, 22050, 6356},
    {"ZMPKwirl", "クワール", 32, 32, "さんからなのでした～", "さんへなのでした～", 2, 44100, 29400},
    {"ZMPFennip", "フェニップ", 64, 64, "さんバーン！", "さんバーン！", 1, 22050, 6356},
    {"ZMPTrundlo", "トランドロ", 48, 32, "さんからでちゅ～", "さんへでちゅ～", 1, 22050, 6356},
    {"ZMPSkulkin", "スカルキン", 32, 32, "さんからだよ・・・", "さんへだよ・・・", 1, 22050, 6356},
    {"ZMPBreezel", "ブリーゼル", 32, 64, "さんからだし", "さんへだし", 1, 22050, 6356},
    {"ZMPLumora", "ルモーラ", 32, 48, "さんからですよん☆", "さんへですよん☆", 1, 22050, 6356},
    {"ZMPOinkel", "オインケル", 32, 32, "さんからだぶ～", "さんへだぶ～", 1, 22050, 6356},
    {"ZMPGobbin", "ゴビン", 32, 32, "さんからなのさ～", "さんへなのさ～", 1, 22050, 6356},
    {"ZMPWhiskle", "ウィスクル", 32, 32, "からだよ", "へだよ", 1, 22050, 6356},
    {"ZMPHoppet", "ホペット", 16, 16, " DE 脱獄！！", " AT HEAVEN！！", 1, 22050, 6356},
    {"ZMPRufin", "ルフィン", 32, 32, "さんからなりよ～", "さんへなりよ～", 1, 22050, 6356},
};

QString FileName(const char* p_szModule) { return QString::fromLatin1(p_szModule) + QStringLiteral(".zpl"); }

class CharaModule : public ::testing::TestWithParam<ModuleRow>
{
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test calls into a module
    // that did not open.
    void SetUp() override { ASSERT_TRUE(m_hManager.OpenPlugin(FileName(GetParam().szModule))); }

    ZPluginManager m_hManager;
};

TEST_P(CharaModule, IdentityAndTexts)
{
    const ModuleRow& row = GetParam();
    EXPECT_EQ(m_hManager.GetName(), QString::fromUtf8(row.szName));
    EXPECT_EQ(m_hManager.GetWidth(), row.nWidth);
    EXPECT_EQ(m_hManager.GetHeight(), row.nHeight);
    EXPECT_EQ(m_hManager.GetFromSuffix(), QString::fromUtf8(row.szFromSuffix));
    EXPECT_EQ(m_hManager.GetToSuffix(), QString::fromUtf8(row.szToSuffix));
    EXPECT_EQ(m_hManager.GetMsgPos(), 0);
    // The same yellow that the icon test forbids as an opaque pixel.
    EXPECT_EQ(m_hManager.GetOpacity(), QColor(255, 255, 0));
}

// The little-endian 16- or 32-bit value at p_nOffset of p_hBytes.
quint32 Le(const QByteArray& p_hBytes, qsizetype p_nOffset, int p_nWidth)
{
    // Nothing is bounds-checked here, so the caller must know that p_nWidth bytes exist at the
    // offset. Any width other than 2 reads four bytes.
    const auto* p = reinterpret_cast<const uchar*>(p_hBytes.constData() + p_nOffset);
    return p_nWidth == 2 ? qFromLittleEndian<quint16>(p) : qFromLittleEndian<quint32>(p);
}

TEST_P(CharaModule, DoorSoundIsAPcmWaveReadAfreshEachTime)
{
    const ModuleRow& row = GetParam();
    const QByteArray hSound = m_hManager.GetDoorSound();
    // 44 bytes are the 12-byte RIFF header, a 24-byte fmt chunk and the 8-byte header of the data
    // chunk. Stopping here on a shorter sound also protects the fixed-offset reads below.
    ASSERT_GE(hSound.size(), 44);
    EXPECT_EQ(hSound.left(4), "RIFF");
    // The RIFF size leaves out its own field and the "RIFF" id, 8 bytes together: a 6400-byte file
    // stores 6392.
    EXPECT_EQ(Le(hSound, 4, 4), quint32(hSound.size() - 8));
    EXPECT_EQ(hSound.mid(8, 4), "WAVE");

    // Walk the chunks for the format and the samples.
    qsizetype nAt = 12;
    bool bFormat = false, bData = false;
    while (nAt + 8 <= hSound.size()) {
        const QByteArray hId = hSound.mid(nAt, 4);
        const quint32 nSize = Le(hSound, nAt + 4, 4);
        // Must be fatal: the reads and the step to the next chunk rely on this size.
        ASSERT_LE(nAt + 8 + qsizetype(nSize), hSound.size()) << hId.constData();
        if (hId == "fmt ") {
            // The fields are counted from the start of the chunk: 8 bytes of id and size, then the
            // format tag at 8, channels at 10, sample rate at 12 and bits per sample at 22.
            bFormat = true;
            EXPECT_EQ(Le(hSound, nAt + 8, 2), 1u) << "PCM";
            EXPECT_EQ(Le(hSound, nAt + 10, 2), quint32(row.nChannels));
            EXPECT_EQ(Le(hSound, nAt + 12, 4), quint32(row.nRate));
            EXPECT_EQ(Le(hSound, nAt + 22, 2), 16u);
        } else if (hId == "data") {
            bData = true;
            EXPECT_EQ(nSize, quint32(row.nDataBytes));
        }
        // RIFF pads odd-sized chunks with one byte that the size does not count, so a 5-byte
        // payload moves on by 14.
        nAt += 8 + qsizetype(nSize) + (nSize & 1);
    }
    // Without these two checks a file lacking either chunk would pass, since the loop only tests
    // the chunks it meets.
    EXPECT_TRUE(bFormat);
    EXPECT_TRUE(bData);
    EXPECT_EQ(m_hManager.GetDoorSound(), hSound);
}

TEST_P(CharaModule, IconIsSixteenSquareWithTheKeyTransparent)
{
    const QImage hIcon = m_hManager.GetIcon();
    ASSERT_EQ(hIcon.size(), QSize(16, 16));
    bool bClear = false, bOpaque = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb nPixel = hIcon.pixel(x, y);
            // Only opaque yellow is refused; a pixel that keeps the yellow but has alpha 0 passes.
            EXPECT_NE(nPixel, qRgba(255, 255, 0, 255)) << x << "," << y;
            bClear = bClear || qAlpha(nPixel) == 0;
            bOpaque = bOpaque || qAlpha(nPixel) == 255;
        }
    // Both kinds must occur, so a wholly blank icon fails, and so does one with no transparency at
    // all.
    EXPECT_TRUE(bClear);
    EXPECT_TRUE(bOpaque);
    // Read anew each time, the same picture.
    EXPECT_EQ(m_hManager.GetIcon(), hIcon);
}

// One delivery's calls in the library's order; every frame is a real image and both walks end.
TEST_P(CharaModule, PlaysAWholeDelivery)
{
    const ModuleRow& row = GetParam();
    constexpr int W = 1280, H = 800;
    m_hManager.GetDoorSound();
    m_hManager.GetFromSuffix();
    m_hManager.GetToSuffix();
    const qint32 nDoorY = m_hManager.Initialize(32, W / 2, W, H);
    const QPoint ptDoor(96, nDoorY);
    // With W = 1280 and H = 800 the standing point is ((640 - 32) / 2, 800 - 128) = (304, 672).
    const QPoint ptStand((W / 2 - 32) / 2, H - 128);

    auto expectImage = [](const QImage& p_hImage, const char* p_szWhat) { EXPECT_FALSE(p_hImage.isNull()) << p_szWhat; };
    QPoint ptMargin, ptSecret(0, -8);
    expectImage(m_hManager.BackgroundDoorImage(ptMargin), "door background");
    ptMargin = {};
    expectImage(m_hManager.DoorImage(ptMargin), "door");
    ptMargin = {};
    expectImage(m_hManager.StandAppear(ptMargin, ptSecret), "doorway");
    EXPECT_EQ(m_hManager.GetWidth(), row.nWidth);
    // The walk starts where the doorway image was drawn, not at the bare door point. By the
    // geometry table ZMPPombo's margin is (-16, -16), so from a door at (96, 672) it sets out at
    // (80, 656).
    QPoint ptAt = ptDoor + ptMargin;

    for (int i = 0; i < 8; ++i) {
        ptMargin = {};
        expectImage(m_hManager.OpenDoorImage(ptMargin), "opening door");
    }
    bool bEnd = false;
    int nTicks = 0;
    // The cap turns a walk that never reports its end into a failed check instead of a hang: the
    // loop gives up after 4999 calls with bEnd still false.
    while (!bEnd && ++nTicks < 5000) {
        // MoveAppear advances x and y through references, so each tick's result has to be stored
        // in ptAt to become the start of the next.
        int x = ptAt.x(), y = ptAt.y();
        expectImage(m_hManager.MoveAppear(x, y, ptStand.x(), ptStand.y(), bEnd, ptSecret), "walk in");
        ptAt = QPoint(x, y);
    }
    EXPECT_TRUE(bEnd) << "the walk in never ended";
    for (int i = 0; i < 40; ++i) {
        ptMargin = {};
        expectImage(m_hManager.Stand(ptMargin, ptSecret), "stand");
        ptMargin = {};
        expectImage(m_hManager.Talk(ptMargin, ptSecret), "talk");
    }
    bEnd = false;
    nTicks = 0;
    while (!bEnd && ++nTicks < 5000) {
        // The way out continues from where the walk in stopped. Its target is the bare door point;
        // any offset from it is the character's own.
        int x = ptAt.x(), y = ptAt.y();
        expectImage(m_hManager.MoveDisappear(x, y, ptDoor.x(), ptDoor.y(), bEnd, ptSecret), "walk out");
        ptAt = QPoint(x, y);
    }
    EXPECT_TRUE(bEnd) << "the walk out never ended";
    ptMargin = {};
    expectImage(m_hManager.StandAppear(ptMargin, ptSecret), "doorway");
    for (int i = 0; i < 8; ++i) {
        ptMargin = {};
        expectImage(m_hManager.CloseDoorImage(ptMargin), "closing door");
    }
}

// Each module's copy of the contract header is the library's, byte for byte.
TEST_P(CharaModule, CarriesTheLibrarysContractHeader)
{
    // ZM_SOURCE_DIR has to be a string literal supplied by the build, because QStringLiteral
    // accepts nothing else.
    const QString sSource = QStringLiteral(ZM_SOURCE_DIR);
    QFile hLibrary(sSource + QStringLiteral("/lib/plugin/ZMPluginAbi.h"));
    QFile hCopy(sSource + QStringLiteral("/plugins/%1/ZMPluginAbi.h").arg(QString::fromLatin1(GetParam().szModule)));
    ASSERT_TRUE(hLibrary.open(QIODevice::ReadOnly));
    ASSERT_TRUE(hCopy.open(QIODevice::ReadOnly)) << hCopy.fileName().toStdString();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole headers.
    EXPECT_TRUE(hCopy.readAll() == hLibrary.readAll());
}

// The module name becomes the test name suffix, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Family, CharaModule, ::testing::ValuesIn(kModules),
                         [](const ::testing::TestParamInfo<ModuleRow>& p_hInfo) { return std::string(p_hInfo.param.szModule); });

TEST(CharaIndex, ListsTheTwelveInDisplayOrder)
{
    const auto hIndex = ZPluginManager::GetCharaIndex();
    // Fatal, because the loop below dereferences the optional.
    ASSERT_TRUE(hIndex.has_value());
    QStringList hNames;
    for (const ZCharaIndex& hEntry : *hIndex) {
        hNames << hEntry.m_sName;
        // A new manager for each entry, so every listed file is opened independently of the ones
        // before it.
        ZPluginManager hManager;
        EXPECT_TRUE(hManager.OpenPlugin(hEntry.m_sName)) << hEntry.m_sName.toStdString();
    }
    QStringList hExpected;
    for (const ModuleRow& row : kModules)
        hExpected << FileName(row.szModule);
    EXPECT_EQ(hNames, hExpected);
    // The default name must carry the ".zpl" ending too, as the listed names are whole file names.
    EXPECT_TRUE(hNames.contains(ZPluginManager::GetDefaultPluginName()));
}

} // namespace
