/*
 * Checks how ZCrypto stores texts and bytes, and how the key file behind it is created, shared and
 * refused. The CryptoTest cases use a fixture that puts a fixed key into a temporary library
 * directory and captures the trace, so ciphertexts can be compared exactly and failures counted by
 * their error lines. The loaded key belongs to the process, so a test that encrypts must go
 * through that fixture. The CryptoKey cases hand their own paths to LoadOrCreate and do not depend
 * on it.
 */
#include "config/ZCrypto.h"
#include "config/ZCryptoKey.h"
#include "platform/ZError.h"
#include "support/ZTempDir.h"
#include "support/ZTraceCapture.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Every test of this program installs the same key before anything encrypts, so whichever
// test runs first, the key the process loads is this one and the known answers hold.
QByteArray KnownKeyFile()
{
    // The 48 bytes run from 00 to 1f and then from a0 to af, the sizes of an AES-256 key and a CBC
    // initialization vector. As they all differ, a shifted read changes the known answer.
    QByteArray hArrayBytes;
    for (int i = 0; i < 32; ++i)
        hArrayBytes.append(char(i));
    for (int i = 0xa0; i < 0xb0; ++i)
        hArrayBytes.append(char(i));
    return hArrayBytes;
}

class CryptoTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so m_hCrypto exists before the key file does. The
    // known answer can hold only while constructing a ZCrypto does not load the key. The QFile
    // closes at the end of the body, before a test starts.
    CryptoTest()
    {
        QFile hFile(m_hDir.filePath(ZCrypto::KeyFileName()));
        EXPECT_TRUE(hFile.open(QIODevice::WriteOnly));
        hFile.write(KnownKeyFile());
    }

    QStringList Errors() const { return m_hTrace.Lines("ERR"); }

    // Comes first so that the directory exists before the trace capture takes a path in it, and
    // outlives the capture on destruction.
    ZTempLibraryDir m_hDir;
    ZTraceCapture m_hTrace{m_hDir.filePath(QStringLiteral("Trace"))};
    ZCrypto m_hCrypto;
};

QString Characters(int p_nCount)
{
    return QString(p_nCount, QLatin1Char('p'));
}

} // namespace

TEST_F(CryptoTest, KnownAnswerForTheInstalledKey)
{
    // AES-256-CBC with PKCS#7 over the UTF-16LE bytes, in standard Base64.
    QString sStored;
    // Five characters make 10 bytes, padding adds 6, and the one block of 16 bytes becomes 24
    // Base64 characters.
    ASSERT_TRUE(m_hCrypto.Encrypto(sStored, QStringLiteral("パスワード")));
    EXPECT_EQ(sStored, QStringLiteral("SmOHXm/ob2aYhho+wLiAFg=="));

    QString sPlain;
    ASSERT_TRUE(m_hCrypto.Decrypto(sPlain, sStored));
    EXPECT_EQ(sPlain, QStringLiteral("パスワード"));
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(CryptoTest, TextFormsTraceNestedPairsAndNeverThePassword)
{
    QString sStored;
    ASSERT_TRUE(m_hCrypto.Encrypto(sStored, QStringLiteral("hunter2")));
    QString sPlain;
    ASSERT_TRUE(m_hCrypto.Decrypto(sPlain, sStored));
    // The text form runs another traced form of the same name inside it, so one call leaves start,
    // start, end, end.
    const QStringList hExpected = {
        QStringLiteral("DBG,00000000,ZCrypto::Encrypto start"), QStringLiteral("DBG,00000000,ZCrypto::Encrypto start"),
        QStringLiteral("DBG,00000000,ZCrypto::Encrypto end"), QStringLiteral("DBG,00000000,ZCrypto::Encrypto end"),
        QStringLiteral("DBG,00000000,ZCrypto::Decrypto start"), QStringLiteral("DBG,00000000,ZCrypto::Decrypto start"),
        QStringLiteral("DBG,00000000,ZCrypto::Decrypto end"), QStringLiteral("DBG,00000000,ZCrypto::Decrypto end"),
    };
    EXPECT_EQ(m_hTrace.Lines(), hExpected);
    EXPECT_FALSE(m_hTrace.Text().contains(QStringLiteral("hunter2")));
}

TEST_F(CryptoTest, CiphertextSizesFollowTheBlocks)
{
    // A character takes 2 bytes and the padding adds 1 to 16 more. So 7 characters give 14 bytes
    // and fit one block, while 8 give 16 and need a second block for padding alone: 32 bytes, 44
    // in Base64.
    struct Case { int nCharacters; int nCipherBytes; int nBase64Characters; };
    const Case cases[] = {{0, 16, 24}, {7, 16, 24}, {8, 32, 44}, {15, 32, 44}, {16, 48, 64}};
    for (const Case& c : cases) {
        const QString sText = Characters(c.nCharacters);
        QString sStored;
        ASSERT_TRUE(m_hCrypto.Encrypto(sStored, sText)) << c.nCharacters;
        EXPECT_EQ(sStored.size(), c.nBase64Characters) << c.nCharacters;
        QByteArray hArrayCipher;
        ASSERT_TRUE(m_hCrypto.Encrypto(hArrayCipher, sText));
        EXPECT_EQ(hArrayCipher.size(), c.nCipherBytes) << c.nCharacters;
        EXPECT_EQ(QString::fromLatin1(hArrayCipher.toBase64()), sStored) << "the two text forms agree";

        // The old content shows that decrypting replaces the target even when the text is empty.
        // QString compares empty and absent texts as equal, hence the separate isNull check.
        QString sPlain = QStringLiteral("stale");
        ASSERT_TRUE(m_hCrypto.Decrypto(sPlain, sStored));
        EXPECT_EQ(sPlain, sText);
        EXPECT_FALSE(sPlain.isNull());
    }
    QString sEmpty;
    ASSERT_TRUE(m_hCrypto.Encrypto(sEmpty, QStringLiteral("")));
    EXPECT_TRUE(sEmpty.endsWith(QStringLiteral("==")));
}

// The initialization vector is not drawn anew for a call, so equal texts give equal ciphertexts,
// also from another ZCrypto object.
TEST_F(CryptoTest, SameTextGivesSameCiphertext)
{
    QString sFirst;
    QString sSecond;
    ASSERT_TRUE(m_hCrypto.Encrypto(sFirst, QStringLiteral("same")));
    ASSERT_TRUE(ZCrypto().Encrypto(sSecond, QStringLiteral("same")));
    EXPECT_EQ(sFirst, sSecond);
}

TEST_F(CryptoTest, TrailingNulCharactersAreDroppedInnerOnesKept)
{
    // Trimming has to work on whole 16-bit characters. U+0100 has a zero low byte, so a check of
    // that byte alone would take it for a NUL and drop it.
    struct Case { QString sText; QString sBack; };
    const Case cases[] = {
        {QString::fromUtf16(u"abc\0\0", 5), QStringLiteral("abc")},
        {QString::fromUtf16(u"\0", 1), QStringLiteral("")},
        {QString::fromUtf16(u"a\0b", 3), QString::fromUtf16(u"a\0b", 3)},
        {QString::fromUtf16(u"\u0100", 1), QString::fromUtf16(u"\u0100", 1)}, // bytes 00 01
    };
    for (const Case& c : cases) {
        QString sStored;
        ASSERT_TRUE(m_hCrypto.Encrypto(sStored, c.sText));
        QString sPlain;
        ASSERT_TRUE(m_hCrypto.Decrypto(sPlain, sStored));
        EXPECT_EQ(sPlain, c.sBack) << sPlain.size();
    }
}

TEST_F(CryptoTest, BadStoredTextsFailWithOneErrorLine)
{
    struct Case { const char* szWhat; QString sStored; };
    // The text from another key passes the Base64 and block size checks, so its padding is what
    // gives it away.
    const Case cases[] = {
        {"encrypted with another key", QStringLiteral("o0H9yuNIBhToKk6KDua0mOU3NBjttNYDFSxQOlU3FCY=")},
        {"not whole blocks", QStringLiteral("AAAAAAAAAAAAAAAAAAAA")},
        {"no bytes at all", QStringLiteral("")},
        {"outside the alphabet", QStringLiteral("SmOHXm/ob2aYhho*wLiAFg==")},
        {"cut short", QStringLiteral("SmOHXm/ob2aYhho+wLiAFg=")},
        {"not Latin-1", QStringLiteral("SmOHXm/ob2aYhho+wLiAFg\u00e9=")},
        {"absent", QString()},
    };
    for (const Case& c : cases) {
        // Without this the lines of earlier cases would add up. The count of one shows that the
        // nested forms do not both report a failure.
        m_hTrace.Clear();
        QString sPlain = QStringLiteral("kept");
        EXPECT_FALSE(m_hCrypto.Decrypto(sPlain, c.sStored)) << c.szWhat;
        EXPECT_EQ(sPlain, QStringLiteral("kept")) << c.szWhat;
        const QStringList hErrors = Errors();
        ASSERT_EQ(hErrors.size(), 1) << c.szWhat;
        EXPECT_TRUE(hErrors[0].startsWith(QStringLiteral("復号化に失敗しました。"))) << c.szWhat;
        EXPECT_GT(hErrors[0].size(), QStringLiteral("復号化に失敗しました。").size()) << "carries the reason: " << c.szWhat;
    }
}

// Absent means a null QString; an empty one does encrypt, to one block of padding. Both overloads
// refuse, leave the output alone and write one error line, which makes two.
TEST_F(CryptoTest, AbsentTextIsNotEncrypted)
{
    QString sStored = QStringLiteral("kept");
    EXPECT_FALSE(m_hCrypto.Encrypto(sStored, QString()));
    EXPECT_EQ(sStored, QStringLiteral("kept"));
    QByteArray hArrayCipher("kept");
    EXPECT_FALSE(m_hCrypto.Encrypto(hArrayCipher, QString()));
    EXPECT_EQ(hArrayCipher, QByteArray("kept"));
    const QStringList hErrors = Errors();
    ASSERT_EQ(hErrors.size(), 2);
    EXPECT_TRUE(hErrors[0].startsWith(QStringLiteral("暗号化に失敗しました。")));
    EXPECT_TRUE(hErrors[1].startsWith(QStringLiteral("暗号化に失敗しました。")));
}

TEST_F(CryptoTest, ByteFormReturnsTheCiphertextLengthWithAZeroTail)
{
    const QByteArray hArrayPlain = "twenty bytes exactly";
    ASSERT_EQ(hArrayPlain.size(), 20);
    QByteArray hArrayCipher;
    ASSERT_TRUE(m_hCrypto.Encrypto(hArrayCipher, hArrayPlain));
    ASSERT_EQ(hArrayCipher.size(), 32);

    // The ciphertext somewhere inside a larger buffer, as a caller reading a record has it.
    const QByteArray hArrayRecord = QByteArray("head!") + hArrayCipher + QByteArray("tail");
    QByteArray hArrayOut;
    ASSERT_TRUE(m_hCrypto.Decrypto(hArrayOut, hArrayRecord, 5, 32));
    // The 20 bytes were padded by 12. Decrypting keeps the length of 32 and leaves zeros where the
    // padding was, so a caller must know the real length of its data.
    EXPECT_EQ(hArrayOut, hArrayPlain + QByteArray(12, '\0'));

    struct Case { qint32 nOffset; qint32 nSize; };
    // The record has 5 + 32 + 4 = 41 bytes. Offset 6 with size 32 ends at 38, still inside, but
    // the blocks are shifted and the padding no longer fits. Size 16 cuts off the block with the
    // padding, 48 runs past the end, and 31 is not whole blocks.
    const Case cases[] = {{-1, 32}, {5, -16}, {6, 32}, {5, 48}, {5, 16}, {5, 0}, {5, 31}};
    for (const Case& c : cases) {
        QByteArray hArrayKept("kept");
        EXPECT_FALSE(m_hCrypto.Decrypto(hArrayKept, hArrayRecord, c.nOffset, c.nSize)) << c.nOffset << "," << c.nSize;
        EXPECT_EQ(hArrayKept, QByteArray("kept"));
    }
}

TEST_F(CryptoTest, TextFromBytesAtAnOffset)
{
    QByteArray hArrayCipher;
    ASSERT_TRUE(m_hCrypto.Encrypto(hArrayCipher, QStringLiteral("差出人")));
    const QByteArray hArrayRecord = QByteArray(3, 'x') + hArrayCipher;
    QString sPlain;
    ASSERT_TRUE(m_hCrypto.Decrypto(sPlain, hArrayRecord, 3, hArrayCipher.size()));
    EXPECT_EQ(sPlain, QStringLiteral("差出人"));

    m_hTrace.Clear();
    EXPECT_FALSE(m_hCrypto.Decrypto(sPlain, hArrayRecord, 3, hArrayCipher.size() + 16));
    EXPECT_EQ(Errors().size(), 1) << "the byte form's line only";
}

TEST(CryptoKey, KeyFileIsCreatedPrivateOnceAndThenReused)
{
    ZTempLibraryDir hDir;
    const QString sPath = hDir.filePath(QStringLiteral("sub/ZMessenger.key"));
    const ZCryptoKey hFirst = ZCryptoKey::LoadOrCreate(sPath);
    const QFileInfo hInfo(sPath);
    ASSERT_TRUE(hInfo.exists());
    EXPECT_EQ(hInfo.size(), ZCryptoKey::KeySize + ZCryptoKey::IVSize);
    // With the read and write bits of user and owner cleared, nothing may remain, so a group,
    // other or execute bit fails the test.
    EXPECT_EQ(hInfo.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner), 0)
        << "only the owner may read or write the key";

    const ZCryptoKey hAgain = ZCryptoKey::LoadOrCreate(sPath);
    EXPECT_EQ(std::memcmp(hFirst.Key(), hAgain.Key(), ZCryptoKey::KeySize), 0);
    EXPECT_EQ(std::memcmp(hFirst.IV(), hAgain.IV(), ZCryptoKey::IVSize), 0);

    const ZCryptoKey hOther = ZCryptoKey::LoadOrCreate(hDir.filePath(QStringLiteral("other.key")));
    EXPECT_NE(std::memcmp(hFirst.Key(), hOther.Key(), ZCryptoKey::KeySize), 0) << "each installation draws its own";
    EXPECT_EQ(QDir(hDir.filePath(QStringLiteral("sub"))).entryList(QDir::Files), QStringList{QStringLiteral("ZMessenger.key")})
        << "no temporary file is left behind";
}

TEST(CryptoKey, DamagedKeyFileIsRefusedAndLeftAlone)
{
    ZTempLibraryDir hDir;
    const QString sPath = hDir.filePath(QStringLiteral("ZMessenger.key"));
    // 47 and 49 lie on either side of the valid 48 bytes. The empty file shows that a file without
    // content counts as damaged, not as missing, so no new key is written over it.
    for (const QByteArray& hArrayDamaged : {QByteArray(47, 'k'), QByteArray(49, 'k'), QByteArray()}) {
        QFile hFile(sPath);
        ASSERT_TRUE(hFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hFile.write(hArrayDamaged);
        hFile.close();
        EXPECT_THROW(ZCryptoKey::LoadOrCreate(sPath), ZError) << hArrayDamaged.size();
        ASSERT_TRUE(hFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(hFile.readAll(), hArrayDamaged) << "the old key may still be restored";
    }
}

// Threads take the part of processes racing for a missing file. A caller that loses the race must
// return the key of the winner, not the one it drew itself.
TEST(CryptoKey, ProcessesCreatingTheKeyAtOnceAgreeOnOne)
{
    ZTempLibraryDir hDir;
    const QString sPath = hDir.filePath(QStringLiteral("ZMessenger.key"));
    constexpr int nThreads = 8;
    // The vector has its full size before the threads start, so each writes a slot of its own
    // without a lock. The slots are read after the joins.
    std::vector<std::optional<ZCryptoKey>> hKeys(nThreads);
    std::vector<std::thread> hThreads;
    for (int i = 0; i < nThreads; ++i)
        hThreads.emplace_back([&, i] { hKeys[i] = ZCryptoKey::LoadOrCreate(sPath); });
    for (std::thread& hThread : hThreads)
        hThread.join();
    for (int i = 1; i < nThreads; ++i) {
        ASSERT_TRUE(hKeys[i].has_value());
        EXPECT_EQ(std::memcmp(hKeys[0]->Key(), hKeys[i]->Key(), ZCryptoKey::KeySize), 0) << i;
    }
}
