#include "RtfReader.h"

#include "Cp1252.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Limits that keep hostile input harmless; real documents stay far below them.
constexpr int MaxGroupDepth = 1000; // deeper groups share the state of the deepest one
constexpr int MaxTabStops = 64;
constexpr int MaxTwips = 31680;     // 22 inches, the widest page word processors allow
constexpr int MaxHalfPoints = 3276; // 1638 points, the largest size word processors allow
constexpr int MaxTableEntries = 32767;
constexpr int MaxNameLength = 256;
constexpr int MaxWordLength = 32;
constexpr int MaxParameter = 1'000'000'000;
constexpr qreal TwipsPerPixel = 15.0;
constexpr int ListHangTwips = 360; // the first line of a list item hangs by this for its bullet

enum class Destination { Text, FontTable, ColorTable, ListText, Pn, Skip };

enum class ListKind { None, Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

enum class Align { Left, Centre, Right, Justify };

struct CharProps {
    int font = -1; // the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0; // -1 subscript, 1 superscript
    int color = 0;    // 0: automatic
    int background = 0;
    bool operator==(const CharProps &) const = default;
};

struct ParaProps {
    Align align = Align::Left;
    int left = 0; // twips, as all the lengths here
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    int list = 0; // \ls: the paragraph belongs to that list
    int level = 0;
    ListKind pnKind = ListKind::None; // a bullet or number of the older \pn form
};

struct State {
    Destination dest = Destination::Text;
    CharProps chars;
    ParaProps para;
    int unicodeSkip = 1;
    int skipNest = 0; // groups opened inside a skipped destination
};

enum class Word {
    Par,
    Sect,
    Line,
    Tab,
    Cell,
    Row,
    Symbol,
    Unicode,
    UnicodeSkip,
    Bin,
    Deff,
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

struct WordInfo {
    Word word;
    char16_t symbol = 0;
};

const std::unordered_map<std::string_view, WordInfo> &words() {
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t = {{"par", {Word::Par}},
                                                            {"sect", {Word::Sect}},
                                                            {"line", {Word::Line}},
                                                            {"tab", {Word::Tab}},
                                                            {"cell", {Word::Cell}},
                                                            {"nestcell", {Word::Cell}},
                                                            {"row", {Word::Row}},
                                                            {"nestrow", {Word::Row}},
                                                            {"u", {Word::Unicode}},
                                                            {"uc", {Word::UnicodeSkip}},
                                                            {"bin", {Word::Bin}},
                                                            {"deff", {Word::Deff}},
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
        for (const char *underline :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
              "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
              "ulwave"})
            t.emplace(underline, WordInfo{Word::Underline});
        // Destinations whose content is not text of the entry.
        for (const char *skipped : {"pict",
                                    "info",
                                    "stylesheet",
                                    "header",
                                    "headerl",
                                    "headerr",
                                    "headerf",
                                    "footer",
                                    "footerl",
                                    "footerr",
                                    "footerf",
                                    "footnote",
                                    "fldinst",
                                    "object",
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
                                    "shppict",
                                    "shp",
                                    "pntxta",
                                    "pntxtb",
                                    "template",
                                    "docvar",
                                    "userprops",
                                    "xe",
                                    "tc",
                                    "bkmkstart",
                                    "bkmkend",
                                    "annotation",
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
        return t;
    }();
    return table;
}

struct ControlWord {
    char name[MaxWordLength + 1] = {};
    int length = 0;
    bool hasParam = false;
    int param = 0;
    std::string_view view() const { return {name, size_t(length)}; }
};

bool isLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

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

int clampTwips(int twips) {
    return std::clamp(twips, -MaxTwips, MaxTwips);
}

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
    const QString trimmed = listText.trimmed();
    QString mark = trimmed;
    while (!mark.isEmpty() && (mark.back() == '.' || mark.back() == ')'))
        mark.chop(1);
    if (trimmed.isEmpty())
        return ListKind::None;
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
    Parser(QStringView input, QTextDocument &document)
        : in_(input), document_(document), cursor_(&document) {
        stack_.reserve(64);
        stack_.emplace_back(); // outside the document's group
    }

    void run() {
        cursor_.beginEditBlock();
        while (pos_ < in_.size() && !done_) {
            if (top().dest == Destination::Skip) {
                skipDestination();
                if (pos_ >= in_.size())
                    break;
            }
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
                if (c.unicode() >= 0x20 || c == '\t')
                    addChar(c);
            }
        }
        if (!blockPending_)
            endParagraph();
        cursor_.endEditBlock();
    }

private:
    State &top() { return stack_.back(); }

    void openGroup() {
        pendingSkip_ = 0;
        ignorable_ = false;
        if (stack_.size() >= MaxGroupDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.back());
        stack_.back().skipNest = 0;
    }

    void closeGroup() {
        pendingSkip_ = 0;
        ignorable_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.size() <= 2) { // the document's own group ends the document
            done_ = stack_.size() == 2;
            return;
        }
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
            commitFont();
            break;
        case Destination::ListText:
            sawListText_ = true;
            break;
        case Destination::Pn:
            outer.para.pnKind = closed.para.pnKind;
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
                    if (word.view() == "bin")
                        skipBinary(word);
                    continue;
                }
            }
            ++pos_;
        }
    }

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
            value = std::min<qint64>(value * 10 + (in_[pos_].unicode() - '0'), MaxParameter);
            ++pos_;
        }
        word.param = int(negative ? -value : value);
        if (pos_ < end && in_[pos_] == ' ')
            ++pos_;
        return word;
    }

    void skipBinary(const ControlWord &word) {
        const qint64 length = word.hasParam ? std::max(word.param, 0) : 0;
        pos_ = qsizetype(std::min<qint64>(pos_ + length, in_.size()));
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
        addChar(Cp1252::toUnicode(uchar(byte)));
    }

    // The characters after \uN that stand in for it in readers without Unicode.
    bool consumeFallback() {
        if (pendingSkip_ == 0)
            return false;
        --pendingSkip_;
        return true;
    }

    void handleWord(const ControlWord &word) {
        const auto found = words().find(word.view());
        if (ignorable_) {
            ignorable_ = false;
            if (found == words().end() || found->second.word != Word::Pn) {
                top().dest = Destination::Skip;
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
        if (!applyCharWord(found->second.word, word) && !applyParaWord(found->second.word, word))
            applyOtherWord(found->second, word);
    }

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
            if (top().dest == Destination::FontTable) {
                commitFont();
                fontNumber_ = word.param;
            } else {
                chars.font = word.param;
            }
            break;
        case Word::FontSize:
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
        default:
            return false;
        }
        return true;
    }

    void applyOtherWord(const WordInfo &info, const ControlWord &word) {
        switch (info.word) {
        case Word::Par:
        case Word::Sect:
            endParagraph();
            break;
        case Word::Line:
            addChar(QChar::LineSeparator);
            break;
        case Word::Tab:
            addChar('\t');
            break;
        case Word::Cell: // a row's cells become one line with tabs between them
            if (top().dest == Destination::Text && !blockPending_)
                ++cellTabs_;
            break;
        case Word::Row:
            cellTabs_ = 0;
            if (top().dest == Destination::Text && !blockPending_)
                endParagraph();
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
        case Word::FontTable:
            top().dest = Destination::FontTable;
            fontName_.clear();
            break;
        case Word::ColorTable:
            top().dest = Destination::ColorTable;
            break;
        case Word::Red:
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
            top().para.pnKind = ListKind::None;
            break;
        case Word::SkipDestination:
            top().dest = Destination::Skip;
            break;
        default:
            break;
        }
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

    void addChar(QChar c) {
        if (!consumeFallback())
            deliver(c);
    }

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
        default:
            break;
        }
    }

    void appendText(QChar c) {
        if ((c.unicode() < 0x20 && c != '\t') || c == QChar::ObjectReplacementCharacter ||
            c == QChar::ParagraphSeparator || top().chars.hidden)
            return;
        if (blockPending_) {
            cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
            blockPending_ = false;
        }
        if (cellTabs_ > 0) {
            const int tabs = std::exchange(cellTabs_, 0);
            for (int i = 0; i < tabs; ++i)
                appendText('\t');
        }
        if (!text_.isEmpty() && !(textProps_ == top().chars))
            flushText();
        if (text_.isEmpty())
            textProps_ = top().chars;
        text_ += c;
    }

    void flushText() {
        if (text_.isEmpty())
            return;
        cursor_.insertText(text_, charFormat(textProps_));
        text_.clear();
    }

    QColor tableColor(int index) const {
        return index > 0 && index < colors_.size() ? colors_[index] : QColor();
    }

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
        formatProps_ = props;
        format_ = format;
        formatValid_ = true;
        return format;
    }

    void commitFont() {
        const QString name = fontName_.trimmed();
        fontName_.clear();
        if (!name.isEmpty() && fonts_.size() < MaxTableEntries)
            fonts_.insert(fontNumber_, name);
        formatValid_ = false;
    }

    void commitColor() {
        if (colors_.size() < MaxTableEntries)
            colors_.append(colorSet_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
        formatValid_ = false;
    }

    ListKind paragraphListKind(const ParaProps &para) const {
        if (para.list > 0)
            return sawListText_ ? listKindOfText(listText_) : ListKind::Bullet;
        if (para.pnKind != ListKind::None)
            return para.pnKind;
        return sawListText_ ? listKindOfText(listText_) : ListKind::None;
    }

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
        return int(document_.indentWidth() * (level + 1) * TwipsPerPixel);
    }

    void endParagraph() {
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
        const qint64 key = (qint64(para.list) << 16) | (para.level << 8) | int(kind);
        if (QTextList *list = lists_.value(key)) {
            list->add(cursor_.block());
            return;
        }
        QTextListFormat format;
        format.setStyle(listStyle(kind));
        format.setIndent(para.level + 1);
        lists_.insert(key, cursor_.createList(format));
    }

    QStringView in_;
    qsizetype pos_ = 0;
    QTextDocument &document_;
    QTextCursor cursor_;
    std::vector<State> stack_;
    int overflow_ = 0;
    bool done_ = false;
    int pendingSkip_ = 0;
    bool ignorable_ = false;

    QHash<int, QString> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = 0;
    QString fontName_;
    QList<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorSet_ = false;

    QString text_;
    CharProps textProps_;
    CharProps formatProps_;
    QTextCharFormat format_;
    bool formatValid_ = false;
    bool blockPending_ = false;
    int cellTabs_ = 0;
    QString listText_;
    bool sawListText_ = false;
    QHash<qint64, QTextList *> lists_;
};

// Reads into the document without leaving an undo step behind.
template <class Fill> void refill(QTextDocument &document, Fill fill) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    fill();
    document.setUndoRedoEnabled(undo);
}

} // namespace

bool RtfReader::isRtf(QStringView text) {
    return text.trimmed().startsWith(u"{\\rtf");
}

void RtfReader::read(QStringView memo, QTextDocument &document) {
    refill(document, [&] {
        if (isRtf(memo))
            Parser(memo, document).run();
        else
            document.setPlainText(memo.toString());
    });
}

void RtfReader::readBytes(const QByteArray &bytes, QTextDocument &document) {
    if (!bytes.trimmed().startsWith("{\\rtf")) {
        read(QString::fromUtf8(bytes), document);
        return;
    }
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = Cp1252::toUnicode(uchar(bytes[i]));
    read(text, document);
}
