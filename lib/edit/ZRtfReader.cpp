#include "edit/ZRtfReader.h"

#include "edit/ZRtfAssocFormat.h"
#include "edit/ZRtfCharFormat.h"
#include "edit/ZRtfCodePage.h"
#include "platform/ZError.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// Where the text of a group goes.
enum class Dest : quint8 { Text, FontTable, ColorTable, Skip };

// The format of a run of text: its own properties, those of the font of each kind of
// characters, and the kind of characters the run is written as, which picks the font whose code
// page its \'hh bytes are in.
struct RunFormat
{
    ZRtfCharFormat stChar;
    std::array<ZRtfAssocFormat, ZRtfFontSlotCount> aAssoc;
    ZRtfFontSlot eSlot = ZRtfFontSlot::Loch;
    bool bRtl = false;

    bool operator==(const RunFormat&) const = default;
    bool HasAssoc() const
    {
        return std::any_of(aAssoc.begin(), aAssoc.end(), [](const ZRtfAssocFormat& a) { return !a.IsEmpty(); });
    }
    ZRtfFontSlot ByteSlot() const { return bRtl ? ZRtfFontSlot::Complex : eSlot; }
};

// What a group carries and restores when it closes.
struct GroupState
{
    Dest eDest = Dest::Text;
    RunFormat stRun;
    // The kind of characters whose font \af, \ab and the other associated words describe.
    ZRtfFontSlot eAssocSlot = ZRtfFontSlot::Loch;
    int nUc = 1;
    Qt::Alignment eAlign = Qt::AlignLeft;
};

struct FontEntry
{
    QString sName;
    int nCodePage = 0; // 0: the document's
};

enum class Kw : quint8 {
    Skip, FontTable, ColorTable, Ansi, Mac, Pc, Pca, AnsiCpg, Deff, F, Fcharset, Fs, B, I, Ul, UlNone,
    Strike, Cf, Plain, Pard, Ql, Qc, Qr, Qj, Par, Line, Tab, U, Uc, Red, Green, Blue, Char,
    Loch, Hich, Dbch, Rtlch, Ltrch, Fcs,
};

struct KwEntry
{
    std::string_view sName;
    Kw eKw;
    char16_t cChar = 0;  // for Kw::Char
    bool bAssoc = false; // \ab for \b: the property of the font of one kind of characters
};

// Sorted by name.
constexpr std::array s_aKeywords = {
    KwEntry{"ab", Kw::B, 0, true}, KwEntry{"acf", Kw::Cf, 0, true}, KwEntry{"af", Kw::F, 0, true}, KwEntry{"afs", Kw::Fs, 0, true},
    KwEntry{"ai", Kw::I, 0, true}, KwEntry{"annotation", Kw::Skip}, KwEntry{"ansi", Kw::Ansi}, KwEntry{"ansicpg", Kw::AnsiCpg},
    KwEntry{"astrike", Kw::Strike, 0, true}, KwEntry{"atnauthor", Kw::Skip}, KwEntry{"atnid", Kw::Skip},
    KwEntry{"aul", Kw::Ul, 0, true}, KwEntry{"auld", Kw::Ul, 0, true}, KwEntry{"auldb", Kw::Ul, 0, true}, KwEntry{"aulnone", Kw::UlNone, 0, true},
    KwEntry{"aulw", Kw::Ul, 0, true}, KwEntry{"author", Kw::Skip}, KwEntry{"b", Kw::B},
    KwEntry{"bkmkend", Kw::Skip}, KwEntry{"bkmkstart", Kw::Skip}, KwEntry{"blue", Kw::Blue},
    KwEntry{"bullet", Kw::Char, 0x2022}, KwEntry{"buptim", Kw::Skip}, KwEntry{"cell", Kw::Tab}, KwEntry{"cf", Kw::Cf},
    KwEntry{"colorschememapping", Kw::Skip}, KwEntry{"colortbl", Kw::ColorTable}, KwEntry{"comment", Kw::Skip},
    KwEntry{"creatim", Kw::Skip}, KwEntry{"datastore", Kw::Skip}, KwEntry{"dbch", Kw::Dbch}, KwEntry{"deff", Kw::Deff},
    KwEntry{"doccomm", Kw::Skip}, KwEntry{"docvar", Kw::Skip}, KwEntry{"emdash", Kw::Char, 0x2014},
    KwEntry{"emspace", Kw::Char, 0x2003}, KwEntry{"endash", Kw::Char, 0x2013}, KwEntry{"enspace", Kw::Char, 0x2002},
    KwEntry{"f", Kw::F}, KwEntry{"fcharset", Kw::Fcharset}, KwEntry{"fcs", Kw::Fcs}, KwEntry{"filetbl", Kw::Skip},
    KwEntry{"fldinst", Kw::Skip}, KwEntry{"fonttbl", Kw::FontTable}, KwEntry{"footer", Kw::Skip},
    KwEntry{"footerf", Kw::Skip}, KwEntry{"footerl", Kw::Skip}, KwEntry{"footerr", Kw::Skip},
    KwEntry{"footnote", Kw::Skip}, KwEntry{"fs", Kw::Fs}, KwEntry{"ftncn", Kw::Skip}, KwEntry{"ftnsep", Kw::Skip},
    KwEntry{"ftnsepc", Kw::Skip}, KwEntry{"generator", Kw::Skip}, KwEntry{"green", Kw::Green},
    KwEntry{"header", Kw::Skip}, KwEntry{"headerf", Kw::Skip}, KwEntry{"headerl", Kw::Skip},
    KwEntry{"headerr", Kw::Skip}, KwEntry{"hich", Kw::Hich}, KwEntry{"i", Kw::I}, KwEntry{"info", Kw::Skip}, KwEntry{"keywords", Kw::Skip},
    KwEntry{"latentstyles", Kw::Skip}, KwEntry{"ldblquote", Kw::Char, 0x201C}, KwEntry{"line", Kw::Line},
    KwEntry{"listoverridetable", Kw::Skip}, KwEntry{"listtable", Kw::Skip}, KwEntry{"loch", Kw::Loch},
    KwEntry{"lquote", Kw::Char, 0x2018}, KwEntry{"ltrch", Kw::Ltrch},
    KwEntry{"mac", Kw::Mac}, KwEntry{"nonshppict", Kw::Skip}, KwEntry{"object", Kw::Skip},
    KwEntry{"operator", Kw::Skip}, KwEntry{"page", Kw::Par}, KwEntry{"par", Kw::Par}, KwEntry{"pard", Kw::Pard},
    KwEntry{"pc", Kw::Pc}, KwEntry{"pca", Kw::Pca}, KwEntry{"pict", Kw::Skip}, KwEntry{"plain", Kw::Plain},
    KwEntry{"printim", Kw::Skip}, KwEntry{"private", Kw::Skip}, KwEntry{"qc", Kw::Qc}, KwEntry{"qj", Kw::Qj},
    KwEntry{"ql", Kw::Ql}, KwEntry{"qmspace", Kw::Char, 0x2005}, KwEntry{"qr", Kw::Qr},
    KwEntry{"rdblquote", Kw::Char, 0x201D}, KwEntry{"red", Kw::Red}, KwEntry{"revtbl", Kw::Skip},
    KwEntry{"revtim", Kw::Skip}, KwEntry{"row", Kw::Par}, KwEntry{"rquote", Kw::Char, 0x2019},
    KwEntry{"rsidtbl", Kw::Skip}, KwEntry{"rtlch", Kw::Rtlch}, KwEntry{"sect", Kw::Par}, KwEntry{"shppict", Kw::Skip},
    KwEntry{"strike", Kw::Strike}, KwEntry{"stylesheet", Kw::Skip}, KwEntry{"subject", Kw::Skip},
    KwEntry{"tab", Kw::Tab}, KwEntry{"tc", Kw::Skip}, KwEntry{"themedata", Kw::Skip}, KwEntry{"title", Kw::Skip},
    KwEntry{"u", Kw::U}, KwEntry{"uc", Kw::Uc}, KwEntry{"ul", Kw::Ul}, KwEntry{"uld", Kw::Ul},
    KwEntry{"uldash", Kw::Ul}, KwEntry{"uldashd", Kw::Ul}, KwEntry{"uldashdd", Kw::Ul}, KwEntry{"uldb", Kw::Ul},
    KwEntry{"ulhwave", Kw::Ul}, KwEntry{"ulldash", Kw::Ul}, KwEntry{"ulnone", Kw::UlNone}, KwEntry{"ulth", Kw::Ul},
    KwEntry{"ulthd", Kw::Ul}, KwEntry{"ulthdash", Kw::Ul}, KwEntry{"ululdbwave", Kw::Ul}, KwEntry{"ulw", Kw::Ul},
    KwEntry{"ulwave", Kw::Ul}, KwEntry{"userprops", Kw::Skip}, KwEntry{"xe", Kw::Skip}, KwEntry{"xmlnstbl", Kw::Skip},
    KwEntry{"zwj", Kw::Char, 0x200D}, KwEntry{"zwnj", Kw::Char, 0x200C},
};

constexpr bool KeywordsSorted()
{
    for (std::size_t i = 1; i < s_aKeywords.size(); ++i)
        if (!(s_aKeywords[i - 1].sName < s_aKeywords[i].sName))
            return false;
    return true;
}
static_assert(KeywordsSorted(), "keep the keyword table sorted, so that a word is listed once");

// The table by first letter, each bucket in table order; a word is compared only with the
// entries of its letter and length.
const KwEntry* FindKeyword(std::string_view p_sName)
{
    static const auto s_aBuckets = [] {
        std::array<std::vector<const KwEntry*>, 26> aBuckets;
        for (const KwEntry& stEntry : s_aKeywords)
            aBuckets[std::size_t(stEntry.sName[0] - 'a')].push_back(&stEntry);
        return aBuckets;
    }();
    if (p_sName.empty() || p_sName[0] < 'a' || p_sName[0] > 'z')
        return nullptr;
    for (const KwEntry* pEntry : s_aBuckets[std::size_t(p_sName[0] - 'a')])
        if (pEntry->sName.size() == p_sName.size() && pEntry->sName == p_sName)
            return pEntry;
    return nullptr;
}

// The kind of characters whose font shows p_nCode, or none for the characters that go with
// their neighbours (spaces, digits, punctuation, symbols).
std::optional<ZRtfFontSlot> StrongSlot(char32_t p_nCode)
{
    if (p_nCode < 0x80)
        return QChar::isLetter(p_nCode) ? std::optional(ZRtfFontSlot::Loch) : std::nullopt;
    // East Asian: radicals, punctuation, kana, Hangul, enclosed and compatibility forms, the
    // ideographs of every plane, and the full- and half-width forms.
    if ((p_nCode >= 0x1100 && p_nCode <= 0x11FF) || (p_nCode >= 0x2E80 && p_nCode <= 0xA4CF)
        || (p_nCode >= 0xAC00 && p_nCode <= 0xD7FF) || (p_nCode >= 0xF900 && p_nCode <= 0xFAFF)
        || (p_nCode >= 0xFE30 && p_nCode <= 0xFE4F) || (p_nCode >= 0xFF00 && p_nCode <= 0xFFEF)
        || (p_nCode >= 0x20000 && p_nCode <= 0x3FFFF))
        return ZRtfFontSlot::Dbch;
    const QChar::Direction eDirection = QChar::direction(p_nCode);
    if (eDirection == QChar::DirR || eDirection == QChar::DirAL)
        return ZRtfFontSlot::Complex;
    return QChar::isLetter(p_nCode) ? std::optional(ZRtfFontSlot::Hich) : std::nullopt;
}

// Raw control characters carry no text, and the object mark stands only for embedded objects;
// whatever way a character came in, plain or as an escape, these are dropped.
bool IsTextChar(char16_t p_c)
{
    return (p_c >= 0x20 || p_c == u'\t') && p_c != QChar::ObjectReplacementCharacter;
}

constexpr int MaxWordLength = 32;
constexpr int MaxHalfPoints = 3276; // 1638 points, the largest size a rich-text box shows
constexpr int MaxUc = 255;

// One pass over the RTF text; the group stack is a list, so nothing recurses.
class ZRtfParser
{
public:
    ZRtfParser(QStringView p_sRtf, QTextCursor& p_hCursor) : m_sRtf(p_sRtf), m_hCursor(p_hCursor) {}

    void Run();

private:
    bool InSkip() const { return m_nSkipNest > 0 || m_stState.eDest == Dest::Skip; }
    void OpenGroup();
    bool CloseGroup(); // false when the outermost group closed
    void ControlWord();
    void ControlSymbol(QChar p_c);
    void Keyword(const KwEntry& p_stEntry, bool p_bHasParam, int p_nParam);
    void Literal(QChar p_c);
    void HexByte(unsigned char p_nByte);
    void AppendChar(QChar p_c);
    bool AppendPlainSpan();
    void Unicode(int p_nParam);
    void SetRunFormat(const RunFormat& p_stRun);
    void ChangeRunFormat(auto p_fnChange);
    void ChangeCharFormat(auto p_fnChange);
    void ChangeAssocFormat(auto p_fnChange);
    void ChangeFormat(const KwEntry& p_stEntry, auto p_fnChange);
    void SelectSlot(ZRtfFontSlot p_eSlot);

    int CurrentCodePage() const;
    void SetDocCodePage(int p_nCodePage);
    void FlushBytes();
    void FlushRun();
    void InsertRun();
    void InsertSegment(qsizetype p_nStart, qsizetype p_nEnd, ZRtfFontSlot p_eSlot);
    void Emit(QStringView p_sText, const ZRtfCharFormat& p_stFormat);
    void WriteOut();
    void MaterializePendingParagraph();
    void ApplyBlockFormat();
    void Paragraph();
    QTextCharFormat CharFormat(const ZRtfCharFormat& p_stChar) const;
    const QTextCharFormat& CachedCharFormat(const ZRtfCharFormat& p_stChar);

    void StartFontEntry(int p_nFont);
    void FinishFontEntry();
    void FinishColorEntry();

    QStringView m_sRtf;
    qsizetype m_nPos = 0;
    QTextCursor& m_hCursor;

    GroupState m_stState;
    QList<GroupState> m_hStack;
    int m_nSkipNest = 0;     // groups opened inside a skipped one, or beyond the depth limit
    int m_nSkipChars = 0;    // fallback characters after \uN still to skip

    int m_nDocCodePage = ZRtfCodePage::Ansi;
    int m_nDeff = 0;
    QHash<int, FontEntry> m_hFonts;
    QList<QColor> m_hColors;
    bool m_bColorTouched = false;
    int m_aColor[3] = {0, 0, 0};
    int m_nFontEntry = -1;
    QString m_sFontName;
    QByteArray m_hFontNameBytes;

    QString m_sRun;
    QByteArray m_hBytes;      // \'hh bytes still to decode
    int m_nBytesCodePage = ZRtfCodePage::Ansi; // the code page they are in
    bool m_bTrailDue = false; // the last of them starts a two-byte character
    RunFormat m_stRunFormat; // the format of m_sRun
    QString m_sOut;               // text read, still to be inserted
    ZRtfCharFormat m_stOutFormat; // the format of m_sOut
    bool m_bPendingPar = false;
    // The paragraph at the cursor was started by this text, with a new format of this alignment.
    bool m_bCursorBlockOurs = false;
    Qt::Alignment m_eCursorBlockAlign = Qt::AlignLeft;
    bool m_bBlockFormatSet = false;
    // The formats built so far: a text switches between a handful of them.
    QList<std::pair<ZRtfCharFormat, QTextCharFormat>> m_hFormatCache;
};

void ZRtfParser::Run()
{
    m_hCursor.beginEditBlock();
    // The content replaces the selection, also when it holds no text.
    if (m_hCursor.hasSelection())
        m_hCursor.removeSelectedText();
    const qsizetype nSize = m_sRtf.size();
    bool bOpen = true;
    while (bOpen && m_nPos < nSize) {
        const QChar c = m_sRtf[m_nPos];
        switch (c.unicode()) {
        case u'{':
            ++m_nPos;
            OpenGroup();
            break;
        case u'}':
            ++m_nPos;
            bOpen = CloseGroup();
            break;
        case u'\\':
            ++m_nPos;
            ControlWord();
            break;
        case u'\r':
        case u'\n':
            ++m_nPos;
            break;
        default:
            if (!AppendPlainSpan()) {
                ++m_nPos;
                Literal(c);
            }
            break;
        }
    }
    FlushRun();
    WriteOut();
    // The final paragraph mark ends the last paragraph; it opens no new one.
    m_hCursor.endEditBlock();
}

void ZRtfParser::OpenGroup()
{
    m_nSkipChars = 0;
    if (InSkip() || m_hStack.size() >= ZRtfReader::MaxGroupDepth) {
        ++m_nSkipNest;
        return;
    }
    m_hStack.append(m_stState);
}

bool ZRtfParser::CloseGroup()
{
    m_nSkipChars = 0;
    if (m_nSkipNest > 0) {
        --m_nSkipNest;
        return true;
    }
    if (m_stState.eDest == Dest::FontTable)
        FinishFontEntry();
    FlushBytes();
    if (m_hStack.isEmpty())
        return false;
    const GroupState stOuter = m_hStack.takeLast();
    SetRunFormat(stOuter.stRun);
    m_stState = stOuter;
    return !m_hStack.isEmpty();
}

void ZRtfParser::ControlWord()
{
    const qsizetype nSize = m_sRtf.size();
    if (m_nPos >= nSize)
        return;
    const QChar c = m_sRtf[m_nPos];
    const auto IsLetter = [](QChar ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); };
    if (!IsLetter(c)) {
        ++m_nPos;
        ControlSymbol(c);
        return;
    }

    char aWord[MaxWordLength];
    int nLength = 0;
    bool bTooLong = false;
    while (m_nPos < nSize && IsLetter(m_sRtf[m_nPos])) {
        if (nLength < MaxWordLength)
            aWord[nLength++] = char(m_sRtf[m_nPos].unicode());
        else
            bTooLong = true;
        ++m_nPos;
    }

    bool bHasParam = false;
    bool bNegative = false;
    qint64 nParam = 0;
    if (m_nPos < nSize && m_sRtf[m_nPos] == u'-' && m_nPos + 1 < nSize && m_sRtf[m_nPos + 1].isDigit()) {
        bNegative = true;
        ++m_nPos;
    }
    while (m_nPos < nSize && m_sRtf[m_nPos] >= u'0' && m_sRtf[m_nPos] <= u'9') {
        bHasParam = true;
        // Saturate instead of overflowing; an absurd number is clamped where it is used.
        nParam = std::min<qint64>(nParam * 10 + (m_sRtf[m_nPos].unicode() - u'0'), qint64(1) << 32);
        ++m_nPos;
    }
    if (m_nPos < nSize && m_sRtf[m_nPos] == u' ')
        ++m_nPos;
    if (bNegative)
        nParam = -nParam;
    const int nValue = int(std::clamp<qint64>(nParam, INT_MIN, INT_MAX));

    if (bTooLong)
        return;
    const std::string_view sName(aWord, std::size_t(nLength));
    if (sName == "bin") {
        // Binary data is skipped whole, wherever it stands.
        if (bHasParam && nValue > 0)
            m_nPos = std::min<qsizetype>(nSize, m_nPos + nValue);
        return;
    }
    if (InSkip())
        return;
    const KwEntry* pEntry = FindKeyword(sName);
    if (pEntry)
        Keyword(*pEntry, bHasParam, nValue);
}

void ZRtfParser::ControlSymbol(QChar p_c)
{
    switch (p_c.unicode()) {
    case u'\'': {
        // Two hex digits; a truncated or malformed escape is dropped.
        const auto HexValue = [](QChar ch) -> int {
            if (ch >= u'0' && ch <= u'9') return ch.unicode() - u'0';
            if (ch >= u'a' && ch <= u'f') return ch.unicode() - u'a' + 10;
            if (ch >= u'A' && ch <= u'F') return ch.unicode() - u'A' + 10;
            return -1;
        };
        if (m_nPos + 2 > m_sRtf.size()) {
            m_nPos = m_sRtf.size();
            return;
        }
        const int nHigh = HexValue(m_sRtf[m_nPos]);
        const int nLow = HexValue(m_sRtf[m_nPos + 1]);
        if (nHigh < 0 || nLow < 0) {
            if (nHigh >= 0)
                ++m_nPos;
            return;
        }
        m_nPos += 2;
        if (!InSkip())
            HexByte(static_cast<unsigned char>(nHigh * 16 + nLow));
        return;
    }
    case u'*':
        // An ignorable destination: none of them holds text this reader shows.
        if (!InSkip()) {
            FlushBytes();
            m_stState.eDest = Dest::Skip;
        }
        return;
    default:
        break;
    }
    if (InSkip())
        return;
    switch (p_c.unicode()) {
    case u'\\':
    case u'{':
    case u'}':
        Literal(p_c);
        break;
    case u'~':
        Literal(QChar(0x00A0));
        break;
    case u'_':
        Literal(QChar(0x2011));
        break;
    case u'\r':
    case u'\n':
        if (m_stState.eDest == Dest::Text)
            Paragraph();
        break;
    case u'\t':
        Literal(QLatin1Char('\t'));
        break;
    default:
        break; // \- \: \| and unknown symbols have no text
    }
}

void ZRtfParser::Keyword(const KwEntry& p_stEntry, bool p_bHasParam, int p_nParam)
{
    const bool bOn = !p_bHasParam || p_nParam != 0;
    switch (p_stEntry.eKw) {
    case Kw::Skip:
        FlushBytes();
        m_stState.eDest = Dest::Skip;
        break;
    case Kw::FontTable:
        // What waits to be inserted takes its format from the tables as they are now.
        FlushBytes();
        WriteOut();
        m_stState.eDest = Dest::FontTable;
        m_nFontEntry = -1;
        m_sFontName.clear();
        break;
    case Kw::ColorTable:
        FlushBytes();
        WriteOut();
        m_stState.eDest = Dest::ColorTable;
        m_hColors.clear();
        m_bColorTouched = false;
        break;
    case Kw::Ansi: SetDocCodePage(ZRtfCodePage::Ansi); break;
    case Kw::Mac: SetDocCodePage(10000); break;
    case Kw::Pc: SetDocCodePage(437); break;
    case Kw::Pca: SetDocCodePage(850); break;
    case Kw::AnsiCpg:
        if (p_bHasParam && p_nParam > 0)
            SetDocCodePage(p_nParam);
        break;
    case Kw::Deff:
        if (p_bHasParam) {
            m_nDeff = p_nParam;
            ChangeCharFormat([&](ZRtfCharFormat& s) { s.nFont = p_nParam; });
        }
        break;
    case Kw::F:
        if (!p_bHasParam)
            break;
        if (m_stState.eDest != Dest::FontTable)
            ChangeFormat(p_stEntry, [&](auto& s) { s.nFont = p_nParam; });
        else if (!p_stEntry.bAssoc)
            StartFontEntry(p_nParam);
        break;
    case Kw::Fcharset:
        if (m_stState.eDest == Dest::FontTable && m_nFontEntry >= 0 && p_bHasParam)
            m_hFonts[m_nFontEntry].nCodePage = ZRtfCodePage::FromCharset(p_nParam);
        break;
    case Kw::Fs:
        if (p_bHasParam && p_nParam > 0)
            ChangeFormat(p_stEntry, [&](auto& s) { s.nHalfPoints = std::clamp(p_nParam, 2, MaxHalfPoints); });
        break;
    case Kw::B: ChangeFormat(p_stEntry, [&](auto& s) { s.bBold = bOn; }); break;
    case Kw::I: ChangeFormat(p_stEntry, [&](auto& s) { s.bItalic = bOn; }); break;
    case Kw::Ul: ChangeFormat(p_stEntry, [&](auto& s) { s.bUnderline = bOn; }); break;
    case Kw::UlNone: ChangeFormat(p_stEntry, [&](auto& s) { s.bUnderline = false; }); break;
    case Kw::Strike: ChangeFormat(p_stEntry, [&](auto& s) { s.bStrike = bOn; }); break;
    case Kw::Cf:
        ChangeFormat(p_stEntry, [&](auto& s) { s.nColor = p_bHasParam ? p_nParam : 0; });
        break;
    case Kw::Plain:
        ChangeRunFormat([&](RunFormat& s) {
            s = RunFormat{};
            s.stChar.nFont = m_nDeff;
        });
        m_stState.eAssocSlot = ZRtfFontSlot::Loch;
        break;
    case Kw::Loch: SelectSlot(ZRtfFontSlot::Loch); break;
    case Kw::Hich: SelectSlot(ZRtfFontSlot::Hich); break;
    case Kw::Dbch: SelectSlot(ZRtfFontSlot::Dbch); break;
    case Kw::Rtlch:
        ChangeRunFormat([](RunFormat& s) { s.bRtl = true; });
        m_stState.eAssocSlot = ZRtfFontSlot::Complex;
        break;
    case Kw::Ltrch:
        ChangeRunFormat([](RunFormat& s) { s.bRtl = false; });
        m_stState.eAssocSlot = m_stState.stRun.eSlot;
        break;
    case Kw::Fcs:
        // \fcs1 names the complex-script font as \rtlch does; \fcs0 goes back to the run's own kind.
        m_stState.eAssocSlot = p_bHasParam && p_nParam == 1 ? ZRtfFontSlot::Complex : m_stState.stRun.eSlot;
        break;
    case Kw::Pard: m_stState.eAlign = Qt::AlignLeft; break;
    case Kw::Ql: m_stState.eAlign = Qt::AlignLeft; break;
    case Kw::Qc: m_stState.eAlign = Qt::AlignHCenter; break;
    case Kw::Qr: m_stState.eAlign = Qt::AlignRight; break;
    case Kw::Qj: m_stState.eAlign = Qt::AlignJustify; break;
    case Kw::Par:
        if (m_stState.eDest == Dest::Text)
            Paragraph();
        break;
    case Kw::Line: Literal(QChar(QChar::LineSeparator)); break;
    case Kw::Tab: Literal(QLatin1Char('\t')); break;
    case Kw::Char: Literal(QChar(p_stEntry.cChar)); break;
    case Kw::U:
        if (p_bHasParam)
            Unicode(p_nParam);
        break;
    case Kw::Uc:
        if (p_bHasParam)
            m_stState.nUc = std::clamp(p_nParam, 0, MaxUc);
        break;
    case Kw::Red:
    case Kw::Green:
    case Kw::Blue:
        if (m_stState.eDest == Dest::ColorTable) {
            m_aColor[int(p_stEntry.eKw) - int(Kw::Red)] = std::clamp(p_bHasParam ? p_nParam : 0, 0, 255);
            m_bColorTouched = true;
        }
        break;
    }
}

void ZRtfParser::Literal(QChar p_c)
{
    if (InSkip())
        return;
    if (m_nSkipChars > 0) {
        --m_nSkipChars;
        return;
    }
    switch (m_stState.eDest) {
    case Dest::Text:
        // A single-byte trail written as a plain character still belongs to its lead byte.
        if (m_bTrailDue && p_c.unicode() < 0x80) {
            HexByte(static_cast<unsigned char>(p_c.unicode()));
            return;
        }
        AppendChar(p_c);
        break;
    case Dest::FontTable:
        if (p_c == u';') {
            FinishFontEntry();
        } else if (m_nFontEntry >= 0) {
            if (!m_hFontNameBytes.isEmpty()) {
                m_sFontName += ZRtfCodePage::Decode(m_hFontNameBytes, CurrentCodePage());
                m_hFontNameBytes.clear();
            }
            m_sFontName += p_c;
        }
        break;
    case Dest::ColorTable:
        if (p_c == u';')
            FinishColorEntry();
        break;
    case Dest::Skip:
        break;
    }
}

void ZRtfParser::HexByte(unsigned char p_nByte)
{
    if (m_nSkipChars > 0) {
        --m_nSkipChars;
        return;
    }
    if (m_stState.eDest == Dest::Text) {
        // Known as the bytes come: finding it out again from the start of a long run of bytes
        // at every character would make reading the run quadratic.
        // The code page stays the same for all the bytes of a run: anything that could change it
        // ends the run first.
        if (m_hBytes.isEmpty())
            m_nBytesCodePage = CurrentCodePage();
        m_bTrailDue = !m_bTrailDue && ZRtfCodePage::IsLeadByte(m_nBytesCodePage, p_nByte);
        m_hBytes.append(char(p_nByte));
    } else if (m_stState.eDest == Dest::FontTable && m_nFontEntry >= 0) {
        m_hFontNameBytes.append(char(p_nByte));
    }
}

void ZRtfParser::AppendChar(QChar p_c)
{
    if (!IsTextChar(p_c.unicode()))
        return;
    FlushBytes();
    if (m_sRun.isEmpty())
        m_stRunFormat = m_stState.stRun;
    m_sRun += p_c;
}

// Takes the plain characters from the current position on in one piece, the common case of
// body text; false when the position needs the character-by-character path.
bool ZRtfParser::AppendPlainSpan()
{
    if (m_stState.eDest != Dest::Text || m_nSkipNest > 0 || m_nSkipChars > 0 || !m_hBytes.isEmpty())
        return false;
    const qsizetype nSize = m_sRtf.size();
    qsizetype nEnd = m_nPos;
    while (nEnd < nSize) {
        const char16_t c = m_sRtf[nEnd].unicode();
        if (c == u'{' || c == u'}' || c == u'\\' || !IsTextChar(c) || c == u'\t')
            break;
        ++nEnd;
    }
    if (nEnd == m_nPos)
        return false;
    if (m_sRun.isEmpty())
        m_stRunFormat = m_stState.stRun;
    m_sRun += m_sRtf.mid(m_nPos, nEnd - m_nPos);
    m_nPos = nEnd;
    return true;
}

void ZRtfParser::Unicode(int p_nParam)
{
    // The parameter is a signed 16-bit number; anything outside that is not a character.
    QChar c = QChar::ReplacementCharacter;
    if (p_nParam >= -32768 && p_nParam <= 65535)
        c = QChar(char16_t(p_nParam < 0 ? p_nParam + 65536 : p_nParam));
    if (m_stState.eDest == Dest::FontTable) {
        if (m_nFontEntry >= 0)
            m_sFontName += c;
    } else if (m_stState.eDest == Dest::Text) {
        AppendChar(c);
    }
    m_nSkipChars = m_stState.nUc;
}

// A run ends where the character format changes; the bytes before it decode in the font they
// were written in.
void ZRtfParser::SetRunFormat(const RunFormat& p_stRun)
{
    if (p_stRun != m_stState.stRun)
        FlushRun();
    m_stState.stRun = p_stRun;
}

void ZRtfParser::ChangeRunFormat(auto p_fnChange)
{
    RunFormat stRun = m_stState.stRun;
    p_fnChange(stRun);
    SetRunFormat(stRun);
}

void ZRtfParser::ChangeCharFormat(auto p_fnChange)
{
    ChangeRunFormat([&](RunFormat& s) { p_fnChange(s.stChar); });
}

void ZRtfParser::ChangeAssocFormat(auto p_fnChange)
{
    ChangeRunFormat([&](RunFormat& s) { p_fnChange(s.aAssoc[std::size_t(m_stState.eAssocSlot)]); });
}

// A character property, or with the associated word the same property of the font of the kind
// of characters the associated words describe.
void ZRtfParser::ChangeFormat(const KwEntry& p_stEntry, auto p_fnChange)
{
    if (p_stEntry.bAssoc)
        ChangeAssocFormat(p_fnChange);
    else
        ChangeCharFormat(p_fnChange);
}

// \loch, \hich and \dbch: the text that follows is of that kind, and the associated words that
// follow describe that kind's font.
void ZRtfParser::SelectSlot(ZRtfFontSlot p_eSlot)
{
    ChangeRunFormat([&](RunFormat& s) { s.eSlot = p_eSlot; });
    m_stState.eAssocSlot = p_eSlot;
}

// The bytes read so far are in the code page they came in.
void ZRtfParser::SetDocCodePage(int p_nCodePage)
{
    FlushBytes();
    m_nDocCodePage = p_nCodePage;
}

int ZRtfParser::CurrentCodePage() const
{
    if (m_stState.eDest == Dest::FontTable)
        return m_nFontEntry >= 0 && m_hFonts.value(m_nFontEntry).nCodePage ? m_hFonts.value(m_nFontEntry).nCodePage
                                                                          : m_nDocCodePage;
    // The font that applies to the bytes: that of their kind of characters when the text names
    // one, as a double-byte run written in an East Asian font does, else the run's own.
    const RunFormat& stRun = m_stState.stRun;
    const int nFont = stRun.aAssoc[std::size_t(stRun.ByteSlot())].nFont.value_or(stRun.stChar.nFont);
    const auto it = m_hFonts.constFind(nFont);
    return it != m_hFonts.constEnd() && it->nCodePage ? it->nCodePage : m_nDocCodePage;
}

void ZRtfParser::FlushBytes()
{
    if (m_hBytes.isEmpty())
        return;
    QString sText = ZRtfCodePage::Decode(m_hBytes, m_nBytesCodePage);
    m_hBytes.clear();
    m_bTrailDue = false;
    sText.removeIf([](QChar c) { return !IsTextChar(c.unicode()); });
    if (sText.isEmpty())
        return;
    if (m_sRun.isEmpty())
        m_stRunFormat = m_stState.stRun;
    m_sRun += sText;
}

void ZRtfParser::FlushRun()
{
    FlushBytes();
    if (m_sRun.isEmpty())
        return;
    MaterializePendingParagraph();
    ApplyBlockFormat();
    InsertRun();
    m_sRun.resize(0); // keeps its buffer for the next run
}

// Inserts the run, each kind of characters in the format its font is given.
void ZRtfParser::InsertRun()
{
    if (!m_stRunFormat.HasAssoc()) {
        Emit(m_sRun, m_stRunFormat.stChar);
        return;
    }
    const qsizetype nSize = m_sRun.size();
    // Spaces, digits and punctuation go with the characters before them; at the start of the
    // run, with the kind the run is written as.
    ZRtfFontSlot eSlot = m_stRunFormat.ByteSlot();
    qsizetype nStart = 0;
    for (qsizetype i = 0; i < nSize;) {
        char32_t nCode = m_sRun[i].unicode();
        qsizetype nLength = 1;
        if (QChar::isHighSurrogate(nCode) && i + 1 < nSize && m_sRun[i + 1].isLowSurrogate()) {
            nCode = QChar::surrogateToUcs4(m_sRun[i], m_sRun[i + 1]);
            nLength = 2;
        }
        const std::optional<ZRtfFontSlot> eStrong = StrongSlot(nCode);
        if (eStrong && *eStrong != eSlot) {
            InsertSegment(nStart, i, eSlot);
            nStart = i;
            eSlot = *eStrong;
        }
        i += nLength;
    }
    InsertSegment(nStart, nSize, eSlot);
}

void ZRtfParser::InsertSegment(qsizetype p_nStart, qsizetype p_nEnd, ZRtfFontSlot p_eSlot)
{
    if (p_nEnd <= p_nStart)
        return;
    Emit(QStringView(m_sRun).mid(p_nStart, p_nEnd - p_nStart),
         m_stRunFormat.aAssoc[std::size_t(p_eSlot)].AppliedTo(m_stRunFormat.stChar));
}

// Neighbouring text that comes out in the same format goes into the document in one insert:
// each insert costs the document the same, whatever its length.
void ZRtfParser::Emit(QStringView p_sText, const ZRtfCharFormat& p_stFormat)
{
    if (!m_sOut.isEmpty() && p_stFormat != m_stOutFormat)
        WriteOut();
    if (m_sOut.isEmpty())
        m_stOutFormat = p_stFormat;
    m_sOut += p_sText;
}

void ZRtfParser::WriteOut()
{
    if (m_sOut.isEmpty())
        return;
    m_hCursor.insertText(m_sOut, CachedCharFormat(m_stOutFormat));
    m_sOut.resize(0); // keeps its buffer
}

void ZRtfParser::MaterializePendingParagraph()
{
    if (!m_bPendingPar)
        return;
    m_bPendingPar = false;
    m_bBlockFormatSet = true;
    // A paragraph mark inside inserted text starts a paragraph formatted as the one the text
    // starts in. So when that one is a paragraph of this text with the same alignment, the mark
    // goes in with the text around it, one insert fewer for the document.
    if (m_bCursorBlockOurs && m_eCursorBlockAlign == m_stState.eAlign) {
        Emit(QStringView(u"\u2029"), m_stState.stRun.stChar);
        return;
    }
    // A new paragraph is aligned as it is inserted; only the one at the cursor is read back.
    QTextBlockFormat hFormat;
    if (hFormat.alignment() != m_stState.eAlign)
        hFormat.setAlignment(m_stState.eAlign);
    WriteOut();
    m_hCursor.insertBlock(hFormat, CachedCharFormat(m_stState.stRun.stChar));
    m_bCursorBlockOurs = true;
    m_eCursorBlockAlign = m_stState.eAlign;
}

void ZRtfParser::ApplyBlockFormat()
{
    if (m_bBlockFormatSet)
        return;
    m_bBlockFormatSet = true;
    QTextBlockFormat hFormat = m_hCursor.blockFormat();
    if (hFormat.alignment() != m_stState.eAlign) {
        hFormat.setAlignment(m_stState.eAlign);
        m_hCursor.setBlockFormat(hFormat);
    }
}

void ZRtfParser::Paragraph()
{
    FlushRun();
    MaterializePendingParagraph();
    ApplyBlockFormat();
    m_bPendingPar = true;
}

const QTextCharFormat& ZRtfParser::CachedCharFormat(const ZRtfCharFormat& p_stChar)
{
    for (const auto& stEntry : m_hFormatCache)
        if (stEntry.first == p_stChar)
            return stEntry.second;
    if (m_hFormatCache.size() >= 32)
        m_hFormatCache.removeFirst();
    m_hFormatCache.append({p_stChar, CharFormat(p_stChar)});
    return m_hFormatCache.last().second;
}

QTextCharFormat ZRtfParser::CharFormat(const ZRtfCharFormat& p_stChar) const
{
    QTextCharFormat hFormat;
    const auto it = m_hFonts.constFind(p_stChar.nFont);
    if (it != m_hFonts.constEnd() && !it->sName.isEmpty())
        hFormat.setFontFamilies({it->sName});
    hFormat.setFontPointSize(p_stChar.nHalfPoints / 2.0);
    hFormat.setFontWeight(p_stChar.bBold ? QFont::Bold : QFont::Normal);
    hFormat.setFontItalic(p_stChar.bItalic);
    hFormat.setFontUnderline(p_stChar.bUnderline);
    hFormat.setFontStrikeOut(p_stChar.bStrike);
    if (p_stChar.nColor > 0 && p_stChar.nColor < m_hColors.size() && m_hColors[p_stChar.nColor].isValid())
        hFormat.setForeground(m_hColors[p_stChar.nColor]);
    return hFormat;
}

void ZRtfParser::StartFontEntry(int p_nFont)
{
    FinishFontEntry();
    m_nFontEntry = p_nFont;
    m_hFonts[m_nFontEntry] = FontEntry{};
}

void ZRtfParser::FinishFontEntry()
{
    if (m_nFontEntry < 0)
        return;
    if (!m_hFontNameBytes.isEmpty()) {
        m_sFontName += ZRtfCodePage::Decode(m_hFontNameBytes, CurrentCodePage());
        m_hFontNameBytes.clear();
    }
    m_hFonts[m_nFontEntry].sName = m_sFontName.trimmed();
    m_hFormatCache.clear();
    m_nFontEntry = -1;
    m_sFontName.clear();
}

void ZRtfParser::FinishColorEntry()
{
    // An entry without components is the automatic colour.
    m_hColors.append(m_bColorTouched ? QColor(m_aColor[0], m_aColor[1], m_aColor[2]) : QColor());
    m_hFormatCache.clear();
    m_bColorTouched = false;
    m_aColor[0] = m_aColor[1] = m_aColor[2] = 0;
}

} // namespace

bool ZRtfReader::IsRtf(QStringView p_sText)
{
    return p_sText.startsWith(QLatin1String("{\\rtf"));
}

void ZRtfReader::Read(QStringView p_sRtf, QTextCursor& p_hCursor)
{
    if (!IsRtf(p_sRtf))
        throw ZError(QStringLiteral("File format is not valid."));
    ZRtfParser hParser(p_sRtf, p_hCursor);
    hParser.Run();
}
