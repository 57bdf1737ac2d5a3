/*
 * Turns RTF text into a QTextDocument and returns, in plain words, the kinds of content it had to
 * leave out. Parser walks the input once, keeping a stack of group states: a brace copies the
 * state on top of the stack, and a closing brace restores the state around it. Control words are
 * looked up in one static table and passed to the character, paragraph, table, picture or other
 * handlers in turn. Characters are buffered as a run with its CharProps and inserted when the
 * formatting changes or other content intervenes. Paragraph formats and list membership are set
 * when a paragraph ends, and the block that follows is inserted only when more content arrives.
 */
#include "RtfReader.h"

#include "CodePage.h"
#include "RtfUnits.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Limits that keep hostile input harmless; real documents stay far below them.
constexpr int MaxGroupDepth = 1000; // deeper groups share the state of the deepest one
// A paragraph keeps its first 64 \tx stops, and later ones are dropped.
constexpr int MaxTabStops = 64;
// Caps the font, colour and code-page tables, and bounds the colour and list numbers read from
// \cf, \cb and \ls.
constexpr int MaxTableEntries = 32767;
// Font names and list marks are cut to this many characters.
constexpr int MaxNameLength = 256;
// A field's instruction is read as far as a link's address goes; no browser takes a longer one.
constexpr int MaxLinkLength = 8192;
// Letters past 32 are read but not stored, so an overlong word matches none of the table's shorter
// names.
constexpr int MaxWordLength = 32;
// Digits stop adding up at this value, so the later cast to int cannot overflow; \fs99999999999
// reads as 1'000'000'000 before it is clamped.
constexpr int MaxParameter = 1'000'000'000;
// A 50 MB photo is kept whole; a larger picture would make an entry of hundreds of megabytes of
// hex, so it is left out and said so.
constexpr qsizetype MaxPictureBytes = 64 * 1024 * 1024;
// All the pictures of one entry together: four such photos.
constexpr qsizetype MaxEntryPictureBytes = 4 * MaxPictureBytes;
// Word's own limit; a wider row's further cells share its last one.
constexpr int MaxTableColumns = 63;
// A long table of results holds a few thousand cells; beyond this the rows are kept as lines of
// text, since each row added to a table costs more the larger it is.
constexpr int MaxTableCells = 20000;
// \picscalex and \picscaley are clamped to 1..1000.
constexpr int MaxPictureScale = 1000; // percent: ten times the picture's own size
// Pixels of the grey box shown for a picture that neither decodes nor says its size.
constexpr int UnknownPictureSide = 32;

using RtfUnits::ListHangTwips;
using RtfUnits::MaxHalfPoints;
using RtfUnits::MaxTwips;
using RtfUnits::TwipsPerPixel;

// Where a delivered character goes. Skip and Picture content is read in bulk by run() rather than
// one character at a time.
enum class Destination {
    Text,
    FontTable,
    ColorTable,
    ListText,
    Pn,
    Picture,
    FieldInstruction,
    Skip
};

// Only Png and Jpeg bytes are collected; every other kind is reported through Lost when its
// picture ends.
enum class PictureKind { None, Png, Jpeg, Metafile, EnhancedMetafile, MacPicture, Other };

// What the reader leaves out, each said once in the words a rider reads.
enum class Lost {
    None,
    Metafile,
    EnhancedMetafile,
    MacPicture,
    OtherPicture,
    LargePicture,
    Object,
    Shape,
    Footnote,
    Comment,
    HeaderFooter,
    NestedTable,
    LongTable,
    Field
};

// None, and any value not listed, gives an empty string. The MB figure is MaxPictureBytes shifted
// right by 20, which is 64, and %L1 formats the cell count in the locale's way.
QString lostText(Lost lost) {
    switch (lost) {
    case Lost::Metafile:
        return QStringLiteral("pictures in Windows metafile form (WMF)");
    case Lost::EnhancedMetafile:
        return QStringLiteral("pictures in enhanced metafile form (EMF)");
    case Lost::MacPicture:
        return QStringLiteral("Macintosh pictures (PICT)");
    case Lost::OtherPicture:
        return QStringLiteral("pictures in forms other than PNG and JPEG");
    case Lost::LargePicture:
        return QStringLiteral("pictures larger than %1 MB").arg(MaxPictureBytes >> 20);
    case Lost::Object:
        return QStringLiteral("embedded objects (such as spreadsheets)");
    case Lost::Shape:
        return QStringLiteral("drawings and text boxes");
    case Lost::Footnote:
        return QStringLiteral("footnotes");
    case Lost::Comment:
        return QStringLiteral("comments");
    case Lost::HeaderFooter:
        return QStringLiteral("page headers and footers");
    case Lost::NestedTable:
        return RtfUnits::nestedTablesText();
    case Lost::LongTable:
        return QStringLiteral("table cells beyond the first %L1 (their text is kept)")
            .arg(MaxTableCells);
    case Lost::Field:
        return QStringLiteral("fields such as dates and page numbers, and links to places in the "
                              "entry (their text is kept)");
    case Lost::None:
        break;
    }
    return {};
}

// Numbering styles inferred from \pn words or from a paragraph's list mark; None means the
// paragraph is not in a list.
enum class ListKind { None, Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

enum class Align { Left, Centre, Right, Justify };

// The character formatting of one group. It is compared as a whole, both to split buffered text
// into runs and to reuse the last built QTextCharFormat.
struct CharProps {
    int font = -1; // the default font (\deff)
    // Half-points as \fs gives them: 24 is 12 points.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Hidden text, and pictures inside it, are dropped rather than shown.
    bool hidden = false;
    int vertical = 0; // -1 subscript, 1 superscript
    // An index into colors_; 0 and indexes outside the table give no colour (see tableColor).
    int color = 0;    // 0: automatic
    int background = 0;
    QString link; // the address of a link's text
    bool operator==(const CharProps &) const = default;
};

// Read throughout a paragraph and applied only when it ends, so a word anywhere in the paragraph
// affects all of it.
struct ParaProps {
    Align align = Align::Left;
    int left = 0; // twips, as all the lengths here
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    QList<QTextOption::Tab> tabs;
    // Set by \tqr, \tqc or \tqdec; the next \tx uses it and puts it back to LeftTab.
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    // 0 means the paragraph is not in an \ls list.
    int list = 0; // \ls: the paragraph belongs to that list
    // Clamped to 0..8; the level selects both the list's indent and its key in lists_.
    int level = 0;
    int tableDepth = 0;               // \intbl or \itap: 1 in a table, 2 in a table inside it
    ListKind pnKind = ListKind::None; // a bullet or number of the older \pn form
};

// A picture as it is read: its kind, sizes and bytes.
struct Picture {
    PictureKind kind = PictureKind::None;
    int width = 0; // \picw, \pich: pixels for PNG and JPEG
    int height = 0;
    int goalWidth = 0; // \picwgoal, \pichgoal: the size shown, in twips
    int goalHeight = 0;
    int scaleX = 100; // percent of the goal
    int scaleY = 100;
    QByteArray data;
    // A hex digit waiting for its partner, or -1. It survives control words in the picture's
    // group, so a pair split by a word still forms one byte.
    int highNibble = -1;
    // Set once the picture outgrows its room; its bytes are then dropped and the picture is
    // reported as too large.
    bool tooLarge = false;
};

// Copied whole when a group opens, so changes made inside the group vanish when it closes.
struct State {
    Destination dest = Destination::Text;
    CharProps chars;
    ParaProps para;
    int unicodeSkip = 1;
    // Braces opened inside a skipped destination, so that only the brace matching the
    // destination's own ends it.
    int skipNest = 0; // groups opened inside a skipped destination
};

enum class Word {
    Par,
    Sect,
    Line,
    Tab,
    Cell,
    Row,
    NestCell,
    NestRow,
    InTable,
    TableDepth,
    RowDefaults,
    RowLeft,
    CellRight,
    CellBorder,
    BorderStyle,
    BorderNone,
    Picture,
    PictureType,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    ShapePicture,
    FieldInstruction,
    FieldResult,
    Symbol,
    Unicode,
    UnicodeSkip,
    Bin,
    Deff,
    AnsiCodePage,
    FontCharset,
    FontCodePage,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    Font,
    FontSize,
    Color,
    Background,
    Super,
    Sub,
    NoSuperSub,
    Pard,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    TabStop,
    TabRight,
    TabCentre,
    TabDecimal,
    ListId,
    ListLevel,
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    ListText,
    Pn,
    PnBullet,
    PnBody,
    PnDecimal,
    PnLowerAlpha,
    PnUpperAlpha,
    PnLowerRoman,
    PnUpperRoman,
    SkipDestination
};

// symbol is used only by Word::Symbol, picture only by Word::PictureType, and lost only by
// Word::SkipDestination.
struct WordInfo {
    Word word;
    char16_t symbol = 0;
    PictureKind picture = PictureKind::None;
    Lost lost = Lost::None; // for destinations skipped
};

// Built on first use as a function-local static. Its keys are views of string literals, which live
// for the whole program, and handleWord looks words up through ControlWord::view().
const std::unordered_map<std::string_view, WordInfo> &words() {
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t = {{"par", {Word::Par}},
                                                            {"sect", {Word::Sect}},
                                                            {"line", {Word::Line}},
                                                            {"tab", {Word::Tab}},
                                                            {"cell", {Word::Cell}},
                                                            {"nestcell", {Word::NestCell}},
                                                            {"row", {Word::Row}},
                                                            {"nestrow", {Word::NestRow}},
                                                            {"intbl", {Word::InTable}},
                                                            {"itap", {Word::TableDepth}},
                                                            {"trowd", {Word::RowDefaults}},
                                                            {"trleft", {Word::RowLeft}},
                                                            {"cellx", {Word::CellRight}},
                                                            {"clbrdrt", {Word::CellBorder}},
                                                            {"clbrdrl", {Word::CellBorder}},
                                                            {"clbrdrb", {Word::CellBorder}},
                                                            {"clbrdrr", {Word::CellBorder}},
                                                            {"brdrnone", {Word::BorderNone}},
                                                            {"brdrnil", {Word::BorderNone}},
                                                            {"pict", {Word::Picture}},
                                                            {"picw", {Word::PictureWidth}},
                                                            {"pich", {Word::PictureHeight}},
                                                            {"picwgoal", {Word::PictureGoalWidth}},
                                                            {"pichgoal", {Word::PictureGoalHeight}},
                                                            {"picscalex", {Word::PictureScaleX}},
                                                            {"picscaley", {Word::PictureScaleY}},
                                                            {"shppict", {Word::ShapePicture}},
                                                            {"fldinst", {Word::FieldInstruction}},
                                                            {"fldrslt", {Word::FieldResult}},
                                                            {"u", {Word::Unicode}},
                                                            {"uc", {Word::UnicodeSkip}},
                                                            {"bin", {Word::Bin}},
                                                            {"deff", {Word::Deff}},
                                                            {"ansicpg", {Word::AnsiCodePage}},
                                                            {"fcharset", {Word::FontCharset}},
                                                            {"cpg", {Word::FontCodePage}},
                                                            {"plain", {Word::Plain}},
                                                            {"b", {Word::Bold}},
                                                            {"i", {Word::Italic}},
                                                            {"ulnone", {Word::UnderlineNone}},
                                                            {"strike", {Word::Strike}},
                                                            {"striked", {Word::Strike}},
                                                            {"v", {Word::Hidden}},
                                                            {"f", {Word::Font}},
                                                            {"fs", {Word::FontSize}},
                                                            {"cf", {Word::Color}},
                                                            {"highlight", {Word::Background}},
                                                            {"cb", {Word::Background}},
                                                            {"chcbpat", {Word::Background}},
                                                            {"super", {Word::Super}},
                                                            {"sub", {Word::Sub}},
                                                            {"nosupersub", {Word::NoSuperSub}},
                                                            {"pard", {Word::Pard}},
                                                            {"ql", {Word::AlignLeft}},
                                                            {"qc", {Word::AlignCentre}},
                                                            {"qr", {Word::AlignRight}},
                                                            {"qj", {Word::AlignJustify}},
                                                            {"qd", {Word::AlignJustify}},
                                                            {"li", {Word::LeftIndent}},
                                                            {"lin", {Word::LeftIndent}},
                                                            {"ri", {Word::RightIndent}},
                                                            {"rin", {Word::RightIndent}},
                                                            {"fi", {Word::FirstIndent}},
                                                            {"sb", {Word::SpaceBefore}},
                                                            {"sa", {Word::SpaceAfter}},
                                                            {"tx", {Word::TabStop}},
                                                            {"tqr", {Word::TabRight}},
                                                            {"tqc", {Word::TabCentre}},
                                                            {"tqdec", {Word::TabDecimal}},
                                                            {"ls", {Word::ListId}},
                                                            {"ilvl", {Word::ListLevel}},
                                                            {"fonttbl", {Word::FontTable}},
                                                            {"colortbl", {Word::ColorTable}},
                                                            {"red", {Word::Red}},
                                                            {"green", {Word::Green}},
                                                            {"blue", {Word::Blue}},
                                                            {"pntext", {Word::ListText}},
                                                            {"listtext", {Word::ListText}},
                                                            {"pn", {Word::Pn}},
                                                            {"pnlvlblt", {Word::PnBullet}},
                                                            {"pnlvlbody", {Word::PnBody}},
                                                            {"pnlvlcont", {Word::PnBody}},
                                                            {"pndec", {Word::PnDecimal}},
                                                            {"pnlcltr", {Word::PnLowerAlpha}},
                                                            {"pnucltr", {Word::PnUpperAlpha}},
                                                            {"pnlcrm", {Word::PnLowerRoman}},
                                                            {"pnucrm", {Word::PnUpperRoman}},
                                                            {"emdash", {Word::Symbol, 0x2014}},
                                                            {"endash", {Word::Symbol, 0x2013}},
                                                            {"bullet", {Word::Symbol, 0x2022}},
                                                            {"lquote", {Word::Symbol, 0x2018}},
                                                            {"rquote", {Word::Symbol, 0x2019}},
                                                            {"ldblquote", {Word::Symbol, 0x201C}},
                                                            {"rdblquote", {Word::Symbol, 0x201D}},
                                                            {"emspace", {Word::Symbol, 0x2003}},
                                                            {"enspace", {Word::Symbol, 0x2002}},
                                                            {"qmspace", {Word::Symbol, 0x2005}},
                                                            {"zwj", {Word::Symbol, 0x200D}},
                                                            {"zwnj", {Word::Symbol, 0x200C}},
                                                            {"ltrmark", {Word::Symbol, 0x200E}},
                                                            {"rtlmark", {Word::Symbol, 0x200F}}};
        // Every underline style is read as a plain underline. emplace leaves a key that is already
        // present unchanged.
        for (const char *underline :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
              "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
              "ulwave"})
            t.emplace(underline, WordInfo{Word::Underline});
        // These words only set the picture's kind; only Png and Jpeg bytes are kept later.
        for (const auto &[name, kind] : {std::pair{"pngblip", PictureKind::Png},
                                         {"jpegblip", PictureKind::Jpeg},
                                         {"wmetafile", PictureKind::Metafile},
                                         {"emfblip", PictureKind::EnhancedMetafile},
                                         {"macpict", PictureKind::MacPicture},
                                         {"pmmetafile", PictureKind::Other},
                                         {"dibitmap", PictureKind::Other},
                                         {"wbitmap", PictureKind::Other}})
            t.emplace(name, WordInfo{Word::PictureType, 0, kind});
        // Any of these styles after a cell border word marks the row as bordered (see
        // applyTableWord).
        for (const char *style : {"brdrs", "brdrth", "brdrsh", "brdrdb", "brdrdot", "brdrdash",
                                  "brdrhair", "brdrtriple", "brdrinset", "brdroutset"})
            t.emplace(style, WordInfo{Word::BorderStyle});
        // Destinations the journal does not keep, and what a rider would miss of them.
        for (const auto &[name, lost] : {std::pair{"object", Lost::Object},
                                         {"shp", Lost::Shape},
                                         {"do", Lost::Shape},
                                         {"footnote", Lost::Footnote},
                                         {"annotation", Lost::Comment},
                                         {"header", Lost::HeaderFooter},
                                         {"headerl", Lost::HeaderFooter},
                                         {"headerr", Lost::HeaderFooter},
                                         {"headerf", Lost::HeaderFooter},
                                         {"footer", Lost::HeaderFooter},
                                         {"footerl", Lost::HeaderFooter},
                                         {"footerr", Lost::HeaderFooter},
                                         {"footerf", Lost::HeaderFooter}})
            t.emplace(name, WordInfo{Word::SkipDestination, 0, PictureKind::None, lost});
        // Destinations whose content is not text of the entry.
        for (const char *skipped : {"info",
                                    "stylesheet",
                                    "themedata",
                                    "colorschememapping",
                                    "latentstyles",
                                    "datastore",
                                    "xmlnstbl",
                                    "listtable",
                                    "listoverridetable",
                                    "revtbl",
                                    "rsidtbl",
                                    "pgdsctbl",
                                    "generator",
                                    "filetbl",
                                    "nonshppict",
                                    "pntxta",
                                    "pntxtb",
                                    "template",
                                    "docvar",
                                    "userprops",
                                    "xe",
                                    "tc",
                                    "bkmkstart",
                                    "bkmkend",
                                    "atnid",
                                    "atnauthor",
                                    "comment",
                                    "ftnsep",
                                    "ftnsepc",
                                    "aftnsep",
                                    "aftnsepc",
                                    "fchars",
                                    "lchars",
                                    "private",
                                    "background",
                                    "pnseclvl",
                                    "listpicture",
                                    "mmathPr",
                                    "txe",
                                    "defchp",
                                    "defpap",
                                    "wgrffmtfilter",
                                    "passwordhash",
                                    "blipuid"})
            t.emplace(skipped, WordInfo{Word::SkipDestination});
        // The table is complete here, before any lookup can see it.
        return t;
    }();
    return table;
}

// A fixed buffer, so reading a word needs no allocation; view() relies on length rather than on a
// terminating zero.
struct ControlWord {
    char name[MaxWordLength + 1] = {};
    int length = 0;
    bool hasParam = false;
    int param = 0;
    std::string_view view() const { return {name, size_t(length)}; }
};

// The address of a HYPERLINK field ("HYPERLINK \"https://...\""), skipping its switches; empty
// for any other field, or a link to a place inside the document (\l) alone.
QString hyperlinkTarget(const QString &instruction) {
    QStringView rest = QStringView(instruction).trimmed();
    const QLatin1String keyword("HYPERLINK");
    if (!rest.startsWith(keyword, Qt::CaseInsensitive))
        return {};
    rest = rest.mid(keyword.size()).trimmed();
    while (rest.startsWith(u'\\')) { // a switch, with an argument after \l, \m, \o or \t
        // A switch outside lmot, such as \h, is dropped as its two characters and takes no
        // argument.
        const bool takesArgument = rest.size() > 1 && QStringLiteral("lmot").contains(rest[1]);
        rest = rest.mid(2).trimmed();
        if (takesArgument && !rest.isEmpty()) {
            const qsizetype end =
                rest.startsWith(u'"') ? rest.indexOf(u'"', 1) : rest.indexOf(u' ');
            // A quoted argument with no closing quote uses up the rest, so no address remains.
            rest = end < 0 ? QStringView() : rest.mid(end + 1).trimmed();
        }
    }
    if (rest.startsWith(u'"')) {
        const qsizetype end = rest.indexOf(u'"', 1);
        return (end < 0 ? rest.mid(1) : rest.mid(1, end - 1)).toString();
    }
    // An unquoted address ends at its first space. With no space, left() of -1 keeps the whole
    // rest.
    return rest.left(rest.indexOf(u' ')).toString();
}

// ASCII letters only, because control word names are ASCII; any other character ends a word.
bool isLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Returns -1 for anything that is not a hex digit; callers use this to skip spaces and line
// breaks.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Clamps a signed length to ±MaxTwips; indents may be negative, so the lower bound is not 0.
int clampTwips(int twips) {
    return std::clamp(twips, -MaxTwips, MaxTwips);
}

// Bullet, and any kind not listed, shows as a disc.
QTextListFormat::Style listStyle(ListKind kind) {
    switch (kind) {
    case ListKind::Decimal:
        return QTextListFormat::ListDecimal;
    case ListKind::LowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    case ListKind::UpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case ListKind::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case ListKind::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    default:
        return QTextListFormat::ListDisc;
    }
}

// What kind of list a paragraph's written-out mark shows: numbers and letters end in "." or ")"
// ("1.", "b)", "iv."); anything else ("·", "o", "–") is a bullet.
ListKind listKindOfText(const QString &listText) {
    // Traces: "1." gives Decimal; "b)" gives LowerAlpha; "iv." and "i." give LowerRoman; "v." is a
    // single letter other than i, so it gives LowerAlpha; "o" has no closing mark, so it gives
    // Bullet; "ab." gives Bullet.
    const QString trimmed = listText.trimmed();
    QString mark = trimmed;
    while (!mark.isEmpty() && (mark.back() == '.' || mark.back() == ')'))
        mark.chop(1);
    // A mark of spaces only means the paragraph is not a list item.
    if (trimmed.isEmpty())
        return ListKind::None;
    // Digits are checked before any closing mark is required, so a bare "3" still counts as
    // Decimal.
    if (!mark.isEmpty() && std::all_of(mark.begin(), mark.end(), isDigit))
        return ListKind::Decimal;
    if (mark.isEmpty() || mark.size() == trimmed.size() ||
        !std::all_of(mark.begin(), mark.end(), isLetter))
        return ListKind::Bullet;
    const bool upper = mark.front().isUpper();
    const QString lower = mark.toLower();
    const bool roman = std::all_of(lower.begin(), lower.end(),
                                   [](QChar c) { return QStringView(u"ivxlcdm").contains(c); });
    if (roman && (mark.size() > 1 || lower == u"i"))
        return upper ? ListKind::UpperRoman : ListKind::LowerRoman;
    if (mark.size() == 1)
        return upper ? ListKind::UpperAlpha : ListKind::LowerAlpha;
    return ListKind::Bullet;
}

// One pass over the input with an explicit stack of group states.
class Parser {
public:
    // The cursor starts at the top of the document. The bottom stack entry stands for the space
    // outside every group, so a stack of two means inside the document's own group.
    Parser(QStringView input, QTextDocument &document)
        : in_(input), document_(document), cursor_(&document) {
        // Room for the nesting that common documents use; deeper input grows the vector up to
        // MaxGroupDepth.
        stack_.reserve(64);
        stack_.emplace_back(); // outside the document's group
    }

    // Reads until the input ends or the document's group closes. Returns one description for each
    // kind of lost content, in the order each kind was first met.
    QStringList run() {
        cursor_.beginEditBlock();
        while (pos_ < in_.size() && !done_) {
            // These readers consume content up to the next brace or backslash; the character found
            // there is then handled below like any other.
            if (top().dest == Destination::Skip)
                skipDestination();
            else if (top().dest == Destination::Picture)
                readPictureData();
            // A skipped or picture destination may run to the end of the input.
            if (pos_ >= in_.size())
                break;
            const QChar c = in_[pos_];
            if (c == '{') {
                ++pos_;
                openGroup();
            } else if (c == '}') {
                ++pos_;
                closeGroup();
            } else if (c == '\\') {
                ++pos_;
                control();
            } else {
                ++pos_;
                // Raw line breaks and other control characters in RTF are layout of the source,
                // not text. Tab is the exception.
                if (c.unicode() >= 0x20 || c == '\t')
                    addChar(c);
            }
        }
        // With the input ending inside a picture, the picture's top state is still its own, so
        // only a lost kind or a too-large size is noted.
        if (top().dest == Destination::Picture)
            finishPicture();
        // A finished last row lets the cursor leave the table, so the closing paragraph format
        // lands after the table. An unfinished row leaves the cursor in its cell, and only the
        // rows added ahead and never used are removed.
        if (table_ && rowDone_) { // the table ends the document
            leaveTable();
            top().para.tableDepth = 0;
        } else if (table_) {
            dropSpareRows();
        }
        // When the last paragraph has already ended, no empty paragraph is added. An empty input
        // still formats the first block.
        if (!blockPending_)
            endParagraph();
        cursor_.endEditBlock();
        QStringList lost;
        for (const Lost kind : lost_)
            lost << lostText(kind);
        return lost;
    }

private:
    State &top() { return stack_.back(); }

    // A lead byte, pending fallback units and a pending \* never reach across a brace. Past the
    // depth limit a brace is only counted, so inner groups change the deepest state, and their
    // changes outlast them.
    void openGroup() {
        dropLead();
        pendingSkip_ = 0;
        ignorable_ = false;
        if (stack_.size() >= MaxGroupDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.back());
        // The new group counts its own nested braces from zero.
        stack_.back().skipNest = 0;
    }

    // Braces counted as overflow are matched first, so the stack stays in step with the input.
    void closeGroup() {
        dropLead();
        pendingSkip_ = 0;
        ignorable_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        // Closing the document's group (stack of two) ends reading; a stray brace at the outermost
        // level (stack of one) is ignored.
        if (stack_.size() <= 2) { // the document's own group ends the document
            done_ = stack_.size() == 2;
            return;
        }
        // The state is moved off the stack before leave() runs, so top() there is already the
        // outer group.
        State closed = std::move(stack_.back());
        stack_.pop_back();
        leave(closed, top());
    }

    // What a finished destination leaves behind in the group around it.
    void leave(const State &closed, State &outer) {
        if (closed.dest == outer.dest)
            return;
        switch (closed.dest) {
        case Destination::FontTable:
            // The last font's name may end at the brace instead of at ';'.
            commitFont();
            break;
        case Destination::ListText:
            // Marks the list text as read, for the paragraph that ends next.
            sawListText_ = true;
            break;
        case Destination::Pn:
            // The kind read inside {\pn ...} would vanish with its group, so it is copied out to
            // the paragraph.
            outer.para.pnKind = closed.para.pnKind;
            break;
        case Destination::Picture:
            finishPicture();
            break;
        default:
            break;
        }
    }

    // Passes over a skipped destination up to its closing brace, minding \bin data.
    void skipDestination() {
        const qsizetype end = in_.size();
        while (pos_ < end) {
            const QChar c = in_[pos_];
            if (c == '{') {
                ++top().skipNest;
            } else if (c == '}') {
                if (top().skipNest == 0)
                    return;
                --top().skipNest;
            } else if (c == '\\') {
                ++pos_;
                if (pos_ < end && isLetter(in_[pos_])) {
                    const ControlWord word = readWord();
                    // \bin data is stepped over whole, so bytes that look like braces in it cannot
                    // end the destination.
                    if (word.view() == "bin")
                        skipBinary(word);
                    continue;
                }
            }
            ++pos_;
        }
    }

    // Reads letters, an optional '-' (only when a digit follows), digits, and one space that
    // belongs to the word. "\fs24 Hi" gives fs, 24, and the text starts at 'H'; "\li-720" gives
    // -720; "\b" has no parameter and reads as 0.
    ControlWord readWord() {
        ControlWord word;
        const qsizetype end = in_.size();
        while (pos_ < end && isLetter(in_[pos_])) {
            if (word.length < MaxWordLength)
                word.name[word.length++] = char(in_[pos_].unicode());
            ++pos_;
        }
        bool negative = false;
        if (pos_ + 1 < end && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        qint64 value = 0;
        while (pos_ < end && isDigit(in_[pos_])) {
            word.hasParam = true;
            // Capping each step keeps value well inside qint64, however many digits follow.
            value = std::min<qint64>(value * 10 + (in_[pos_].unicode() - '0'), MaxParameter);
            ++pos_;
        }
        word.param = int(negative ? -value : value);
        if (pos_ < end && in_[pos_] == ' ')
            ++pos_;
        return word;
    }

    // \binN: the next N characters are raw bytes. A missing or negative N reads as 0, and the
    // length stops at the end of the input. The bytes are kept only inside a picture.
    void skipBinary(const ControlWord &word) {
        const qint64 length = word.hasParam ? std::max(word.param, 0) : 0;
        const qsizetype end = qsizetype(std::min<qint64>(pos_ + length, in_.size()));
        if (top().dest == Destination::Picture)
            for (qsizetype i = pos_; i < end; ++i)
                addPictureByte(binaryByte(in_[i]));
        pos_ = end;
    }

    // \bin data arrives as the characters its bytes were read as.
    static uchar binaryByte(QChar c) {
        if (c.unicode() < 0x100)
            return uchar(c.unicode());
        return uchar(std::max(CodePage::western().fromUnicode(c), 0));
    }

    // The hex digits of a picture, up to its next control word or group.
    void readPictureData() {
        const qsizetype end = in_.size();
        while (pos_ < end) {
            const QChar c = in_[pos_];
            if (c == '\\' || c == '{' || c == '}')
                return;
            ++pos_;
            const int digit = hexValue(c);
            if (digit < 0)
                continue;
            if (picture_.highNibble < 0) {
                picture_.highNibble = digit;
            } else {
                addPictureByte(uchar(picture_.highNibble * 16 + digit));
                picture_.highNibble = -1;
            }
        }
    }

    // Bytes of a picture whose kind is not yet PNG or JPEG are dropped. The room is the smaller of
    // the per-picture limit and what remains of the entry's budget. With 192 MB of pictures
    // already inserted, that is min(64, 256 − 192) = 64 MB. Once the room is reached, the data is
    // cleared and every later byte is ignored.
    void addPictureByte(uchar byte) {
        if (picture_.tooLarge ||
            (picture_.kind != PictureKind::Png && picture_.kind != PictureKind::Jpeg))
            return;
        const qsizetype room = std::min(MaxPictureBytes, MaxEntryPictureBytes - pictureBytes_);
        if (picture_.data.size() >= room) {
            picture_.tooLarge = true;
            picture_.data.clear();
            return;
        }
        picture_.data.append(char(byte));
    }

    // std::exchange empties picture_, so a second call finds kind None and does nothing.
    void finishPicture() {
        const Picture picture = std::exchange(picture_, Picture());
        switch (picture.kind) {
        case PictureKind::None:
            return;
        case PictureKind::Metafile:
            return noteLost(Lost::Metafile);
        case PictureKind::EnhancedMetafile:
            return noteLost(Lost::EnhancedMetafile);
        case PictureKind::MacPicture:
            return noteLost(Lost::MacPicture);
        case PictureKind::Other:
            return noteLost(Lost::OtherPicture);
        case PictureKind::Png:
        case PictureKind::Jpeg:
            break;
        }
        if (picture.tooLarge)
            return noteLost(Lost::LargePicture);
        // top() is the group around the picture here. A picture in hidden text, or outside the
        // entry's text, is dropped without notice.
        if (picture.data.isEmpty() || top().dest != Destination::Text || top().chars.hidden)
            return;
        // Only pictures actually inserted count against MaxEntryPictureBytes.
        pictureBytes_ += picture.data.size();
        insertPicture(picture);
    }

    // The picture becomes a document image: the decoded image is shown, and its bytes are kept
    // beside it for the writer. One that does not decode shows as a grey box of its size.
    void insertPicture(const Picture &picture) {
        const bool png = picture.kind == PictureKind::Png;
        const QString name = QStringLiteral("rtf-picture-%1.%2")
                                 .arg(++pictures_)
                                 .arg(png ? QLatin1String("png") : QLatin1String("jpg"));
        QByteArray data = picture.data;
        // QBuffer needs a non-const array, so it reads a local copy.
        QBuffer buffer(&data);
        QImageReader reader(&buffer, png ? "png" : "jpeg");
        QImage image = reader.read();
        QSize pixels = image.size();
        if (image.isNull()) {
            pixels = QSize(picture.width, picture.height);
            if (pixels.isEmpty())
                pixels = QSize(UnknownPictureSide, UnknownPictureSide);
            // The grey box is a single pixel, stretched to the size set on the format below.
            image = QImage(1, 1, QImage::Format_RGB32);
            image.fill(Qt::lightGray);
        }
        document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        document_.addResource(QTextDocument::ImageResource, RtfUnits::pictureBytesUrl(name),
                              picture.data);
        QTextImageFormat format;
        format.setName(name);
        const qreal width =
            picture.goalWidth > 0 ? picture.goalWidth / TwipsPerPixel : pixels.width();
        const qreal height =
            picture.goalHeight > 0 ? picture.goalHeight / TwipsPerPixel : pixels.height();
        if (width > 0 && height > 0) {
            format.setWidth(width * picture.scaleX / 100);
            format.setHeight(height * picture.scaleY / 100);
        }
        // beginContent places the image in the right cell or paragraph, and flushText puts the
        // text read before the image ahead of it.
        beginContent();
        flushText();
        cursor_.insertImage(format);
    }

    // Each kind is kept once, in the order it was first met.
    void noteLost(Lost lost) {
        if (lost != Lost::None && !lost_.contains(lost))
            lost_.append(lost);
    }

    void control() {
        if (pos_ >= in_.size())
            return;
        const QChar c = in_[pos_];
        if (isLetter(c)) {
            handleWord(readWord());
            return;
        }
        ++pos_;
        switch (c.unicode()) {
        case '*':
            ignorable_ = true;
            return;
        case '\'':
            hexCharacter();
            return;
        case '\\':
        case '{':
        case '}':
            addChar(c);
            return;
        case '~':
            addChar(QChar(0x00A0));
            return;
        case '_':
            addChar(QChar(0x2011));
            return;
        case '-':
            addChar(QChar::SoftHyphen);
            return;
        case '\r':
        case '\n':
            // A backslash before a line break ends the paragraph, unless it is being dropped as a
            // fallback unit.
            if (!consumeFallback())
                endParagraph();
            return;
        default: // \- (optional hyphen), \|, \: and unknown symbols show nothing
            consumeFallback();
            return;
        }
    }

    void hexCharacter() {
        int byte = 0;
        for (int i = 0; i < 2; ++i) {
            const int digit = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            if (digit < 0)
                return;
            byte = byte * 16 + digit;
            ++pos_;
        }
        if (!consumeFallback())
            codeByte(uchar(byte));
    }

    // A byte of the current font's code page: a lead byte waits for the byte after it.
    void codeByte(uchar byte) {
        const CodePage &page = codePage();
        if (pendingLead_ >= 0) {
            const uchar lead = uchar(std::exchange(pendingLead_, -1));
            for (const QChar c : page.toUnicode(lead, byte))
                deliver(c);
        } else if (page.isLeadByte(byte)) {
            pendingLead_ = byte;
        } else {
            deliver(page.toUnicode(byte));
        }
    }

    // A lead byte followed by anything but its trail byte stands for no character.
    void dropLead() {
        if (std::exchange(pendingLead_, -1) >= 0)
            deliver(QChar::ReplacementCharacter);
    }

    // The code page of the current font's character set, else the document's.
    const CodePage &codePage() {
        const bool fontTable = top().dest == Destination::FontTable;
        const int font = fontTable               ? fontNumber_
                         : top().chars.font >= 0 ? top().chars.font
                                                 : defaultFont_;
        const int number = fontCodePages_.value(font, ansiCodePage_);
        if (number != pageNumber_) {
            pageNumber_ = number;
            page_ = CodePage::windows(number);
        }
        return page_ ? *page_ : CodePage::western();
    }

    // Applies to the font whose \f came last in the table. A number of 0 or less is not stored, so
    // that font keeps the document's page.
    void setFontCodePage(int number) {
        if (number > 0 && fontCodePages_.size() < MaxTableEntries)
            fontCodePages_.insert(fontNumber_, number);
    }

    // The characters after \uN that stand in for it in readers without Unicode.
    bool consumeFallback() {
        if (pendingSkip_ == 0)
            return false;
        --pendingSkip_;
        return true;
    }

    void handleWord(const ControlWord &word) {
        dropLead();
        const auto found = words().find(word.view());
        if (ignorable_) {
            ignorable_ = false;
            // \shppict passes through and changes nothing itself, so the {\pict} inside it is
            // read, while \nonshppict stays skipped.
            const bool followed =
                found != words().end() &&
                (found->second.word == Word::Pn || found->second.word == Word::ShapePicture ||
                 found->second.word == Word::FieldInstruction);
            if (!followed) {
                top().dest = Destination::Skip;
                noteLost(found != words().end() ? found->second.lost : Lost::None);
                return;
            }
        }
        if (found == words().end()) {
            consumeFallback();
            return;
        }
        if (found->second.word == Word::Bin) {
            pendingSkip_ = 0;
            skipBinary(word);
            return;
        }
        if (consumeFallback())
            return;
        if (top().dest == Destination::Picture)
            applyPictureWord(found->second, word);
        else if (!applyCharWord(found->second.word, word) &&
                 !applyParaWord(found->second.word, word) &&
                 !applyTableWord(found->second.word, word))
            applyOtherWord(found->second, word);
    }

    // \b and \b1 turn bold on, and \b0 turns it off; the same holds for the other switches. \plain
    // resets every field, including the link and the font.
    bool applyCharWord(Word kind, const ControlWord &word) {
        CharProps &chars = top().chars;
        const bool on = !word.hasParam || word.param != 0;
        switch (kind) {
        case Word::Plain:
            chars = CharProps();
            break;
        case Word::Bold:
            chars.bold = on;
            break;
        case Word::Italic:
            chars.italic = on;
            break;
        case Word::Underline:
            chars.underline = on;
            break;
        case Word::UnderlineNone:
            chars.underline = false;
            break;
        case Word::Strike:
            chars.strike = on;
            break;
        case Word::Hidden:
            chars.hidden = on;
            break;
        case Word::Font:
            // Inside the font table, \f starts the next font's entry, so the name collected so far
            // belongs to the previous number.
            if (top().dest == Destination::FontTable) {
                commitFont();
                fontNumber_ = word.param;
            } else {
                chars.font = word.param;
            }
            break;
        case Word::FontSize:
            // \fs with no parameter goes back to 24 half-points (12 pt).
            chars.halfPoints = word.hasParam ? std::clamp(word.param, 2, MaxHalfPoints) : 24;
            break;
        case Word::Color:
            chars.color = std::clamp(word.param, 0, MaxTableEntries);
            break;
        case Word::Background:
            chars.background = std::clamp(word.param, 0, MaxTableEntries);
            break;
        case Word::Super:
            chars.vertical = 1;
            break;
        case Word::Sub:
            chars.vertical = -1;
            break;
        case Word::NoSuperSub:
            chars.vertical = 0;
            break;
        default:
            return false;
        }
        return true;
    }

    // \pard resets every field, including tableDepth, so a paragraph inside a table has to state
    // \intbl again after it.
    bool applyParaWord(Word kind, const ControlWord &word) {
        ParaProps &para = top().para;
        switch (kind) {
        case Word::Pard:
            para = ParaProps();
            break;
        case Word::AlignLeft:
            para.align = Align::Left;
            break;
        case Word::AlignCentre:
            para.align = Align::Centre;
            break;
        case Word::AlignRight:
            para.align = Align::Right;
            break;
        case Word::AlignJustify:
            para.align = Align::Justify;
            break;
        case Word::LeftIndent:
            para.left = clampTwips(word.param);
            break;
        case Word::RightIndent:
            para.right = clampTwips(word.param);
            break;
        case Word::FirstIndent:
            para.first = clampTwips(word.param);
            break;
        case Word::SpaceBefore:
            para.before = std::clamp(word.param, 0, MaxTwips);
            break;
        case Word::SpaceAfter:
            para.after = std::clamp(word.param, 0, MaxTwips);
            break;
        case Word::TabStop:
            // A stop's position is converted to pixels. A decimal stop aligns on '.', and other
            // stops take no delimiter.
            if (para.tabs.size() < MaxTabStops) {
                const QChar delimiter =
                    para.nextTabType == QTextOption::DelimiterTab ? QChar('.') : QChar();
                para.tabs.append(
                    QTextOption::Tab(std::clamp(word.param, 0, MaxTwips) / TwipsPerPixel,
                                     para.nextTabType, delimiter));
            }
            para.nextTabType = QTextOption::LeftTab;
            break;
        case Word::TabRight:
            para.nextTabType = QTextOption::RightTab;
            break;
        case Word::TabCentre:
            para.nextTabType = QTextOption::CenterTab;
            break;
        case Word::TabDecimal:
            para.nextTabType = QTextOption::DelimiterTab;
            break;
        case Word::ListId:
            para.list = std::clamp(word.param, 0, MaxTableEntries);
            break;
        case Word::ListLevel:
            para.level = std::clamp(word.param, 0, 8);
            break;
        case Word::PnBullet:
            para.pnKind = ListKind::Bullet;
            break;
        case Word::PnBody:
            // \pnlvlbody means numbered unless a kind was already set; a \pndec or similar word
            // after it still decides the kind.
            if (para.pnKind == ListKind::None)
                para.pnKind = ListKind::Decimal;
            break;
        case Word::PnDecimal:
            para.pnKind = ListKind::Decimal;
            break;
        case Word::PnLowerAlpha:
            para.pnKind = ListKind::LowerAlpha;
            break;
        case Word::PnUpperAlpha:
            para.pnKind = ListKind::UpperAlpha;
            break;
        case Word::PnLowerRoman:
            para.pnKind = ListKind::LowerRoman;
            break;
        case Word::PnUpperRoman:
            para.pnKind = ListKind::UpperRoman;
            break;
        case Word::InTable:
            // Keeps a depth of 2 already set by \itap.
            para.tableDepth = std::max(para.tableDepth, 1);
            break;
        case Word::TableDepth:
            // \itap0 takes the paragraph out of the table; a depth above 1 means a nested table,
            // which is noted.
            para.tableDepth = std::clamp(word.param, 0, MaxGroupDepth);
            if (para.tableDepth > 1)
                noteLost(Lost::NestedTable);
            break;
        default:
            return false;
        }
        return true;
    }

    // Destination words change only the current group's destination, so the change ends with that
    // group.
    void applyOtherWord(const WordInfo &info, const ControlWord &word) {
        switch (info.word) {
        case Word::Par:
        // A section break is read as an ordinary paragraph end.
        case Word::Sect:
            endParagraph();
            break;
        case Word::Line:
            addChar(QChar::LineSeparator);
            break;
        case Word::Tab:
            addChar('\t');
            break;
        case Word::Picture:
            top().dest = Destination::Picture;
            picture_ = Picture();
            break;
        case Word::FieldInstruction:
            top().dest = Destination::FieldInstruction;
            fieldInstruction_.clear();
            break;
        case Word::FieldResult:
            // The link is set on the result group's character state, so every run inside that
            // group carries it until the group closes. The instruction was read in its own group,
            // which has already closed. A non-empty instruction that is not a link, such as PAGE,
            // is noted as lost while its result text is kept.
            top().chars.link = hyperlinkTarget(fieldInstruction_);
            if (top().chars.link.isEmpty() && !fieldInstruction_.trimmed().isEmpty())
                noteLost(Lost::Field);
            break;
        case Word::SkipDestination:
            top().dest = Destination::Skip;
            noteLost(info.lost);
            break;
        case Word::Symbol:
            addChar(QChar(info.symbol));
            break;
        case Word::Unicode:
            unicodeCharacter(word);
            break;
        case Word::UnicodeSkip:
            top().unicodeSkip = std::clamp(word.param, 0, 255);
            break;
        case Word::Deff:
            defaultFont_ = word.param;
            break;
        case Word::AnsiCodePage:
            // The page used for fonts that state no code page of their own.
            ansiCodePage_ = word.param;
            break;
        case Word::FontCharset:
            if (top().dest == Destination::FontTable)
                setFontCodePage(CodePage::ofCharset(word.param));
            break;
        case Word::FontCodePage:
            if (top().dest == Destination::FontTable)
                setFontCodePage(word.param);
            break;
        case Word::FontTable:
            top().dest = Destination::FontTable;
            fontName_.clear();
            break;
        case Word::ColorTable:
            top().dest = Destination::ColorTable;
            break;
        case Word::Red:
            // Colour parts are gathered until ';' ends the entry; a part that is never given stays
            // 0.
            red_ = std::clamp(word.param, 0, 255);
            colorSet_ = true;
            break;
        case Word::Green:
            green_ = std::clamp(word.param, 0, 255);
            colorSet_ = true;
            break;
        case Word::Blue:
            blue_ = std::clamp(word.param, 0, 255);
            colorSet_ = true;
            break;
        case Word::ListText:
            top().dest = Destination::ListText;
            listText_.clear();
            break;
        case Word::Pn:
            top().dest = Destination::Pn;
            // \pn starts from no kind, so only words inside this group decide it.
            top().para.pnKind = ListKind::None;
            break;
        default:
            break;
        }
    }

    // \picw, \pich and the goal sizes are all clamped to 0..MaxTwips.
    void applyPictureWord(const WordInfo &info, const ControlWord &word) {
        const auto size = [&word] { return std::clamp(word.param, 0, MaxTwips); };
        switch (info.word) {
        case Word::PictureType:
            picture_.kind = info.picture;
            break;
        case Word::PictureWidth:
            picture_.width = size();
            break;
        case Word::PictureHeight:
            picture_.height = size();
            break;
        case Word::PictureGoalWidth:
            picture_.goalWidth = size();
            break;
        case Word::PictureGoalHeight:
            picture_.goalHeight = size();
            break;
        case Word::PictureScaleX:
            picture_.scaleX = std::clamp(word.param, 1, MaxPictureScale);
            break;
        case Word::PictureScaleY:
            picture_.scaleY = std::clamp(word.param, 1, MaxPictureScale);
            break;
        default:
            break;
        }
    }

    // Rows are read as a word processor writes them: \trowd and the cells' right edges, then
    // each cell's paragraphs (marked \intbl) ending in \cell, then \row.
    bool applyTableWord(Word kind, const ControlWord &word) {
        const bool text = top().dest == Destination::Text;
        switch (kind) {
        case Word::RowDefaults:
            cellRights_.clear();
            rowLeft_ = 0;
            rowBorders_ = borderPending_ = false;
            break;
        case Word::RowLeft:
            rowLeft_ = clampTwips(word.param);
            break;
        case Word::CellRight:
            if (cellRights_.size() < MaxTableColumns)
                cellRights_.append(clampTwips(word.param));
            break;
        case Word::CellBorder:
            borderPending_ = true;
            break;
        case Word::BorderStyle:
            rowBorders_ = rowBorders_ || borderPending_;
            borderPending_ = false;
            break;
        case Word::BorderNone:
            borderPending_ = false;
            break;
        case Word::Cell:
            // \cell and \row outside the entry's text, such as in a skipped or list-mark group,
            // are ignored.
            if (text)
                endCell();
            break;
        case Word::Row:
            if (text)
                endRow();
            break;
        case Word::NestCell: // a table inside a cell becomes lines with tabs in that cell
            // A tab is counted only once the line has started, so cells that end before any
            // content on the line add none.
            if (text && !blockPending_)
                ++cellTabs_;
            noteLost(Lost::NestedTable);
            break;
        case Word::NestRow:
            if (text && !blockPending_)
                endParagraph();
            noteLost(Lost::NestedTable);
            break;
        default:
            return false;
        }
        return true;
    }

    // False outside a table, or after the cell limit was reached in the current one.
    bool keepsTable() { return top().para.tableDepth > 0 && !tableFull_; }

    // Outside a table (or past the cells it may hold) a row's cells become one line with tabs.
    void endCell() {
        if (!keepsTable()) {
            if (!blockPending_)
                ++cellTabs_;
            return;
        }
        // placeParagraph makes sure the table and the cell exist, even for an empty cell.
        // endParagraph then finishes the cell's last paragraph, and cellPending_ sends the next
        // content into the next cell.
        placeParagraph();
        endParagraph();
        ++cell_;
        cellPending_ = true;
    }

    void endRow() {
        // A tab for the row's last cell is not written.
        cellTabs_ = 0;
        if (!table_ || !keepsTable()) {
            if (!blockPending_)
                endParagraph();
            return;
        }
        // A row whose last \cell already ended its paragraph is not ended again.
        if (!cellPending_ && !blockPending_ && !rowDone_)
            endParagraph();
        // The next table paragraph starts a new row, and a paragraph outside the table leaves it.
        rowDone_ = true;
        cellPending_ = false;
    }

    // Before a paragraph's content: it goes into the table's next cell, starts a table or a
    // row, or follows the table that ends.
    void placeParagraph() {
        // A paragraph outside any table clears the limit, so a later table is kept as a table
        // again.
        if (top().para.tableDepth == 0)
            tableFull_ = false;
        if (table_ && rowDone_ && keepsTable())
            startRow();
        if (!keepsTable()) {
            if (table_)
                leaveTable();
        } else if (!table_) {
            startTable();
        } else if (cellPending_) {
            enterCell(cell_);
        }
    }

    // Each width is the cell's right edge minus the previous edge, starting from \trleft.
    // \trleft-108\cellx1000\cellx3000 gives 1108 and 2000 twips before conversion to pixels; an
    // edge left of the previous one gives 0.
    QList<QTextLength> columnWidths() const {
        QList<QTextLength> widths;
        int left = rowLeft_;
        for (const int right : cellRights_) {
            widths.append(
                QTextLength(QTextLength::FixedLength, std::max(right - left, 0) / TwipsPerPixel));
            left = right;
        }
        return widths;
    }

    // Text read before the table is inserted ahead of it. The table starts with one row and one
    // column per \cellx (at least one), and the cursor moves into its first cell.
    void startTable() {
        flushText();
        QTextTableFormat format;
        format.setBorder(rowBorders_ ? 1 : 0);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(RtfUnits::CellPadding);
        format.setColumnWidthConstraints(columnWidths());
        table_ = cursor_.insertTable(1, std::max<int>(1, cellRights_.size()), format);
        row_ = cell_ = 0;
        rowDone_ = cellPending_ = false;
        enterCell(0);
    }

    // Rows are added ahead, as many as there are, since each addition costs as much as the
    // table is large; leaving the table drops those not used.
    void startRow() {
        rowDone_ = false;
        // Fails when one more row would pass MaxTableCells. With 4 columns the rows go up to index
        // 4999 (5000 × 4 = 20000); starting a row at index 5000 would make 20004, so the table
        // stops and later rows become lines of text.
        if ((row_ + 2) * table_->columns() > MaxTableCells) {
            tableFull_ = true;
            noteLost(Lost::LongTable);
            return;
        }
        ++row_;
        if (row_ >= table_->rows())
            table_->appendRows(std::min(table_->rows(), MaxTableCells / table_->columns() - row_));
        enterCell(0);
    }

    // A cell beyond the widest row allowed takes its text into the row's last cell.
    void enterCell(int column) {
        cell_ = column;
        cellPending_ = false;
        if (column >= table_->columns()) {
            if (column >= MaxTableColumns || (row_ + 1) * (column + 1) > MaxTableCells)
                return;
            table_->appendColumns(1);
        }
        cursor_ = table_->cellAt(row_, column).firstCursorPosition();
        blockPending_ = false;
        lists_.clear();
    }

    // Removes the rows added ahead in startRow that never received content.
    void dropSpareRows() {
        if (table_->rows() > row_ + 1)
            table_->removeRows(row_ + 1, table_->rows() - row_ - 1);
    }

    // Moves the cursor past the table's last cell into the block after the table, and leaves the
    // state ready for a later table.
    void leaveTable() {
        flushText();
        dropSpareRows();
        cursor_ = table_->lastCursorPosition();
        cursor_.movePosition(QTextCursor::NextBlock);
        table_ = nullptr;
        rowDone_ = cellPending_ = false;
        blockPending_ = false;
        lists_.clear();
    }

    void unicodeCharacter(const ControlWord &word) {
        if (!word.hasParam)
            return;
        const int code = word.param < 0 && word.param >= -32768 ? word.param + 65536 : word.param;
        if (code > 0 && code <= 0xFFFF) {
            deliver(QChar(char16_t(code)));
        } else if (code > 0xFFFF && code <= 0x10FFFF) {
            deliver(QChar(QChar::highSurrogate(char32_t(code))));
            deliver(QChar(QChar::lowSurrogate(char32_t(code))));
        }
        pendingSkip_ = top().unicodeSkip;
    }

    // A trail byte may be written as the character it is.
    void addChar(QChar c) {
        if (consumeFallback())
            return;
        // A lead byte from \' followed by a literal ASCII character takes that character as its
        // trail byte.
        if (pendingLead_ >= 0 && c.unicode() < 0x80)
            codeByte(uchar(c.unicode()));
        else
            deliver(c);
    }

    // Sends a character to the current destination. In the font and colour tables, ';' ends an
    // entry, and other characters in the colour table are dropped. Skipped, \pn and picture
    // destinations keep nothing.
    void deliver(QChar c) {
        switch (top().dest) {
        case Destination::Text:
            appendText(c);
            break;
        case Destination::FontTable:
            if (c == ';')
                commitFont();
            else if (fontName_.size() < MaxNameLength)
                fontName_ += c;
            break;
        case Destination::ColorTable:
            if (c == ';')
                commitColor();
            break;
        case Destination::ListText:
            if (listText_.size() < MaxNameLength)
                listText_ += c;
            break;
        case Destination::FieldInstruction:
            if (fieldInstruction_.size() < MaxLinkLength)
                fieldInstruction_ += c;
            break;
        default:
            break;
        }
    }

    void appendText(QChar c) {
        // Control characters other than tab are dropped, and so are the two characters the
        // document uses for its own objects and paragraph breaks, and hidden text.
        if ((c.unicode() < 0x20 && c != '\t') || c == QChar::ObjectReplacementCharacter ||
            c == QChar::ParagraphSeparator || top().chars.hidden)
            return;
        beginContent();
        // A change of formatting inserts the buffered run first, so each run carries one format.
        if (!text_.isEmpty() && !(textProps_ == top().chars))
            flushText();
        if (text_.isEmpty())
            textProps_ = top().chars;
        text_ += c;
    }

    // The paragraph the next content goes into, with the tabs of cells read as a line before it.
    void beginContent() {
        placeParagraph();
        if (blockPending_) {
            // The new block gets empty formats; endParagraph sets its real format once the
            // paragraph ends.
            cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
            blockPending_ = false;
        }
        if (cellTabs_ > 0) {
            // cellTabs_ is zeroed before the tabs are appended, so appendText's own call back into
            // this function adds none.
            const int tabs = std::exchange(cellTabs_, 0);
            for (int i = 0; i < tabs; ++i)
                appendText('\t');
        }
    }

    // Inserts the buffered run in one call, with the format of the properties it was read with.
    void flushText() {
        if (text_.isEmpty())
            return;
        cursor_.insertText(text_, charFormat(textProps_));
        text_.clear();
    }

    // Index 0 is the table's automatic entry, so it gives no colour, as does any index beyond the
    // table.
    QColor tableColor(int index) const {
        return index > 0 && index < colors_.size() ? colors_[index] : QColor();
    }

    // Caches the last format built. commitFont and commitColor clear the cache, since a font or
    // colour table change alters what a given set of properties means. 24 half-points become 12
    // pt.
    QTextCharFormat charFormat(const CharProps &props) {
        if (formatValid_ && props == formatProps_)
            return format_;
        QTextCharFormat format;
        const QString family = fonts_.value(props.font >= 0 ? props.font : defaultFont_);
        if (!family.isEmpty())
            format.setFontFamilies(QStringList{family});
        format.setFontPointSize(props.halfPoints / 2.0);
        if (props.bold)
            format.setFontWeight(QFont::Bold);
        if (props.italic)
            format.setFontItalic(true);
        if (props.underline)
            format.setFontUnderline(true);
        if (props.strike)
            format.setFontStrikeOut(true);
        if (props.vertical != 0)
            format.setVerticalAlignment(props.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                           : QTextCharFormat::AlignSubScript);
        if (const QColor color = tableColor(props.color); color.isValid())
            format.setForeground(color);
        if (const QColor color = tableColor(props.background); color.isValid())
            format.setBackground(color);
        if (!props.link.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(props.link);
        }
        formatProps_ = props;
        format_ = format;
        formatValid_ = true;
        return format;
    }

    // Runs at ';', at the next \f in the table and at the table's end. Empty names are skipped,
    // and a number defined twice keeps its later name.
    void commitFont() {
        const QString name = fontName_.trimmed();
        fontName_.clear();
        if (!name.isEmpty() && fonts_.size() < MaxTableEntries)
            fonts_.insert(fontNumber_, name);
        formatValid_ = false;
    }

    // Automatic entries are kept as invalid colours, so indexes stay in line with \cf: in
    // ";\red255\green0\blue0;" the first ';' gives index 0 (automatic) and the second gives index
    // 1.
    void commitColor() {
        if (colors_.size() < MaxTableEntries)
            colors_.append(colorSet_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
        formatValid_ = false;
    }

    ListKind paragraphListKind(const ParaProps &para) const {
        // With \ls1 and a list mark of "2.\t", the trimmed mark "2." gives Decimal. An \ls
        // paragraph with no mark is a bullet.
        if (para.list > 0)
            return sawListText_ ? listKindOfText(listText_) : ListKind::Bullet;
        if (para.pnKind != ListKind::None)
            return para.pnKind;
        return sawListText_ ? listKindOfText(listText_) : ListKind::None;
    }

    // Twips are converted to pixels. In a list, the list's own indent is taken from the left
    // margin and the hanging part from the first-line indent, and neither result goes below 0.
    QTextBlockFormat blockFormat(const ParaProps &para, bool inList) const {
        QTextBlockFormat format;
        switch (para.align) {
        case Align::Centre:
            format.setAlignment(Qt::AlignHCenter);
            break;
        case Align::Right:
            format.setAlignment(Qt::AlignRight);
            break;
        case Align::Justify:
            format.setAlignment(Qt::AlignJustify);
            break;
        case Align::Left:
            break;
        }
        int left = para.left;
        int first = para.first;
        if (inList) { // the list itself indents, and the bullet takes the hanging part
            left = std::max(0, left - listIndentTwips(para.level));
            first = std::max(0, first + ListHangTwips);
        }
        if (left != 0)
            format.setLeftMargin(left / TwipsPerPixel);
        if (para.right != 0)
            format.setRightMargin(para.right / TwipsPerPixel);
        if (first != 0)
            format.setTextIndent(first / TwipsPerPixel);
        if (para.before != 0)
            format.setTopMargin(para.before / TwipsPerPixel);
        if (para.after != 0)
            format.setBottomMargin(para.after / TwipsPerPixel);
        if (!para.tabs.isEmpty())
            format.setTabPositions(para.tabs);
        return format;
    }

    int listIndentTwips(int level) const {
        // Matches the indent the QTextList gives: indentWidth for each of level + 1 steps.
        return int(document_.indentWidth() * (level + 1) * TwipsPerPixel);
    }

    // The order matters. Placing the paragraph first puts it in the right cell or table; flushing
    // writes its last run; the pending block is inserted, so an empty paragraph still gets a block
    // of its own. The format then goes on the current block, and the next block waits until
    // content arrives.
    void endParagraph() {
        placeParagraph();
        flushText();
        cellTabs_ = 0;
        if (blockPending_) {
            cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
            blockPending_ = false;
        }
        const ParaProps &para = top().para;
        const ListKind kind = paragraphListKind(para);
        cursor_.setBlockFormat(blockFormat(para, kind != ListKind::None));
        addToList(kind, para);
        // The list mark belongs to this paragraph only.
        sawListText_ = false;
        listText_.clear();
        blockPending_ = true;
    }

    // Consecutive list paragraphs of one kind, list and level form one list.
    void addToList(ListKind kind, const ParaProps &para) {
        if (kind == ListKind::None) {
            lists_.clear();
            return;
        }
        // Packs the list number, level and kind into one key: \ls2 at level 1, Decimal, gives (2
        // << 16) | (1 << 8) | 2 = 131330.
        const qint64 key = (qint64(para.list) << 16) | (para.level << 8) | int(kind);
        // Several lists stay open at once, so numbering of one level continues after items of
        // another level.
        if (QTextList *list = lists_.value(key)) {
            list->add(cursor_.block());
            return;
        }
        QTextListFormat format;
        format.setStyle(listStyle(kind));
        format.setIndent(para.level + 1);
        // The list's indent is level + 1, in step with listIndentTwips.
        lists_.insert(key, cursor_.createList(format));
    }

    // A view of the caller's text, which must outlive the parser.
    QStringView in_;
    qsizetype pos_ = 0;
    QTextDocument &document_;
    // Moves into table cells and back out after each table.
    QTextCursor cursor_;
    std::vector<State> stack_;
    // Braces opened past MaxGroupDepth that are still open.
    int overflow_ = 0;
    bool done_ = false;
    int pendingSkip_ = 0;
    // Set by \* and cleared by the next word or brace.
    bool ignorable_ = false;

    QHash<int, QString> fonts_;
    QHash<int, int> fontCodePages_;
    // The Windows western page, used until \ansicpg gives another.
    int ansiCodePage_ = 1252;
    // The cache key for page_; 0 with a null page_ means no page has been looked up yet.
    int pageNumber_ = 0;
    const CodePage *page_ = nullptr;
    // A lead byte waiting for its trail byte, or -1.
    int pendingLead_ = -1;
    int defaultFont_ = 0;
    // The font being defined in the font table.
    int fontNumber_ = 0;
    QString fontName_;
    // Filled from \colortbl in order; \cf and \cb index into it.
    QList<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorSet_ = false;

    // The run not yet inserted, and the properties it was read with.
    QString text_;
    CharProps textProps_;
    // The properties and format last built by charFormat, reused while formatValid_ holds.
    CharProps formatProps_;
    QTextCharFormat format_;
    bool formatValid_ = false;
    // The last paragraph has ended, and its next block has not yet been inserted; this keeps the
    // document from ending in an empty paragraph.
    bool blockPending_ = false;
    // Tabs owed for cells read as a line, written before the next content.
    int cellTabs_ = 0;
    QString listText_;
    QString fieldInstruction_; // of the field being read
    // A list mark was read for the paragraph now being read.
    bool sawListText_ = false;
    // The lists of the current run of list paragraphs, by addToList's key; the lists belong to the
    // document.
    QHash<qint64, QTextList *> lists_;

    Picture picture_;
    // The bytes of all pictures inserted so far, checked against MaxEntryPictureBytes.
    qsizetype pictureBytes_ = 0;
    int pictures_ = 0;
    // The table being filled, which belongs to the document; null outside a table.
    QTextTable *table_ = nullptr;
    // The row and column the cursor is in, or the column that comes next.
    int row_ = 0;
    int cell_ = 0;
    // \row was read; the next table paragraph starts a new row.
    bool rowDone_ = false;
    bool cellPending_ = false; // \cell ended one; the next content goes into the next
    // The cell limit was reached; rows become lines until a paragraph outside the table.
    bool tableFull_ = false;
    // The \cellx right edges of the row now defined, at most MaxTableColumns.
    QList<int> cellRights_;
    int rowLeft_ = 0;
    // Whether the row has a border, and a border word still waiting for its style.
    bool rowBorders_ = false;
    bool borderPending_ = false;
    // Kinds of content left out, each once, in the order first met.
    QList<Lost> lost_;
};

// Reads into the document without leaving an undo step behind.
template <class Fill> void refill(QTextDocument &document, Fill fill) {
    // Clears the document and fills it with undo off, then restores whatever undo setting it had.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    fill();
    document.setUndoRedoEnabled(undo);
}

} // namespace

// Leading whitespace is allowed, and the "{\rtf" prefix must match exactly, including case.
bool RtfReader::isRtf(QStringView text) {
    return text.trimmed().startsWith(u"{\\rtf");
}

// Text that is not RTF becomes the document's plain text, and the returned list is empty.
QStringList RtfReader::read(QStringView memo, QTextDocument &document) {
    QStringList lost;
    refill(document, [&] {
        if (isRtf(memo))
            lost = Parser(memo, document).run();
        else
            document.setPlainText(memo.toString());
    });
    return lost;
}

// Bytes that are not RTF are read as UTF-8. RTF bytes each become one character through the
// western page, so the \' decoding and binaryByte receive the bytes that were written; binaryByte
// maps characters above 0xFF back to their bytes.
QStringList RtfReader::readBytes(const QByteArray &bytes, QTextDocument &document) {
    if (!bytes.trimmed().startsWith("{\\rtf"))
        return read(QString::fromUtf8(bytes), document);
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = CodePage::western().toUnicode(uchar(bytes[i]));
    return read(text, document);
}
