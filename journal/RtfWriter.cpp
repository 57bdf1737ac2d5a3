#include "RtfWriter.h"

#include "Cp1252.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace {

constexpr qreal TwipsPerPixel = 15.0;
constexpr int ListHangTwips = 360; // kept in step with RtfReader
constexpr char16_t Bullet = 0xB7;  // the bullet of the Symbol font

struct RunProps {
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;
    int color = 0;
    int background = 0;
};

int twips(qreal pixels) {
    return qRound(pixels * TwipsPerPixel);
}

bool isBulletStyle(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

QString numberingWords(QTextListFormat::Style style) {
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral("\\pnlvlbody\\pnlcltr");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral("\\pnlvlbody\\pnucltr");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral("\\pnlvlbody\\pnlcrm");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral("\\pnlvlbody\\pnucrm");
    default:
        return QStringLiteral("\\pnlvlbody\\pndec");
    }
}

class Writer {
public:
    explicit Writer(const QTextDocument &document) : document_(document) {
        fontIndex(document.defaultFont().family());
        colors_.append(QRgb(0)); // index 0 stands for the automatic colour
        collectTables();
    }

    QString run() {
        out_ += QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0");
        writeFontTable();
        writeColorTable();
        out_ += QStringLiteral("\\uc1\n");
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
            writeBlock(block);
        out_ += QStringLiteral("}\n");
        return out_;
    }

private:
    QFont fontOf(const QTextCharFormat &format) const {
        return format.font().resolve(document_.defaultFont());
    }

    int fontIndex(const QString &family) {
        const auto found = fontIndexes_.constFind(family);
        if (found != fontIndexes_.constEnd())
            return *found;
        fonts_.append(family);
        fontIndexes_.insert(family, int(fonts_.size() - 1));
        return int(fonts_.size() - 1);
    }

    int colorIndex(const QBrush &brush) {
        if (brush.style() == Qt::NoBrush)
            return 0;
        const QRgb rgb = brush.color().rgb() & 0xFFFFFF;
        const auto found = colorIndexes_.constFind(rgb);
        if (found != colorIndexes_.constEnd())
            return *found;
        colors_.append(rgb);
        colorIndexes_.insert(rgb, int(colors_.size() - 1));
        return int(colors_.size() - 1);
    }

    RunProps propsOf(const QTextCharFormat &format) {
        const QFont font = fontOf(format);
        RunProps props;
        props.font = fontIndex(font.family());
        const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
        props.halfPoints = std::clamp(qRound(points * 2), 2, 3276);
        props.bold = font.weight() >= QFont::DemiBold;
        props.italic = font.italic();
        props.underline = font.underline();
        props.strike = font.strikeOut();
        const auto vertical = format.verticalAlignment();
        props.vertical = vertical == QTextCharFormat::AlignSuperScript ? 1
                         : vertical == QTextCharFormat::AlignSubScript ? -1
                                                                       : 0;
        props.color =
            format.hasProperty(QTextFormat::ForegroundBrush) ? colorIndex(format.foreground()) : 0;
        props.background =
            format.hasProperty(QTextFormat::BackgroundBrush) ? colorIndex(format.background()) : 0;
        return props;
    }

    // Fonts and colours in the order of first use, so the tables are written before the text.
    void collectTables() {
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            if (block.textList() && isBulletStyle(block.textList()->format().style()))
                symbolFont_ = fontIndex(QStringLiteral("Symbol"));
            for (auto it = block.begin(); !it.atEnd(); ++it)
                propsOf(it.fragment().charFormat());
        }
    }

    void writeFontTable() {
        out_ += QStringLiteral("{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i) {
            const bool symbol = i == symbolFont_;
            out_ += QStringLiteral("{\\f%1\\fnil\\fcharset%2 ").arg(i).arg(symbol ? 2 : 0);
            needsDelimiter_ = false;
            writeText(fonts_[i]);
            out_ += QStringLiteral(";}");
        }
        out_ += QStringLiteral("}\n");
    }

    void writeColorTable() {
        out_ += QStringLiteral("{\\colortbl ;");
        for (int i = 1; i < colors_.size(); ++i)
            out_ += QStringLiteral("\\red%1\\green%2\\blue%3;")
                        .arg(qRed(colors_[i]))
                        .arg(qGreen(colors_[i]))
                        .arg(qBlue(colors_[i]));
        out_ += QStringLiteral("}\n");
    }

    void word(const QString &controlWord) {
        out_ += controlWord;
        needsDelimiter_ = true;
    }

    void writeBlock(const QTextBlock &block) {
        const QTextBlockFormat format = block.blockFormat();
        word(QStringLiteral("\\pard"));
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            word(QStringLiteral("\\qc"));
        else if (align & Qt::AlignJustify)
            word(QStringLiteral("\\qj"));
        else if (align & Qt::AlignRight)
            word(QStringLiteral("\\qr"));
        QTextList *list = block.textList();
        int left = twips(format.leftMargin() + format.indent() * document_.indentWidth());
        int first = twips(format.textIndent());
        if (list) {
            left += twips(list->format().indent() * document_.indentWidth());
            first -= ListHangTwips;
        }
        writeLength(QStringLiteral("\\li"), left);
        writeLength(QStringLiteral("\\ri"), twips(format.rightMargin()));
        writeLength(QStringLiteral("\\fi"), first);
        writeLength(QStringLiteral("\\sb"), twips(format.topMargin()));
        writeLength(QStringLiteral("\\sa"), twips(format.bottomMargin()));
        writeTabs(format.tabPositions());
        if (list)
            writeListMark(block, *list);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            writeRunFormat(it.fragment().charFormat());
            writeText(it.fragment().text());
        }
        out_ += QStringLiteral("\\par\n");
        needsDelimiter_ = false;
    }

    void writeLength(const QString &controlWord, int value) {
        if (value != 0)
            word(controlWord + QString::number(value));
    }

    void writeTabs(const QList<QTextOption::Tab> &tabs) {
        for (const QTextOption::Tab &tab : tabs) {
            if (tab.type == QTextOption::RightTab)
                word(QStringLiteral("\\tqr"));
            else if (tab.type == QTextOption::CenterTab)
                word(QStringLiteral("\\tqc"));
            else if (tab.type == QTextOption::DelimiterTab)
                word(QStringLiteral("\\tqdec"));
            word(QStringLiteral("\\tx%1").arg(twips(tab.position)));
        }
    }

    // The older bullet form rich edit controls write: the mark as text for simple readers,
    // then what it stands for.
    void writeListMark(const QTextBlock &block, const QTextList &list) {
        const QTextListFormat::Style style = list.format().style();
        if (list.format().indent() > 1)
            word(QStringLiteral("\\ilvl%1").arg(list.format().indent() - 1));
        if (isBulletStyle(style)) {
            out_ += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0"
                                   "{\\pntxtb\\'b7}}")
                        .arg(symbolFont_);
        } else {
            out_ += QStringLiteral("{\\pntext\\f0 ");
            needsDelimiter_ = false;
            writeText(list.itemText(block));
            out_ += QStringLiteral("\\tab}{\\*\\pn%1\\pnstart1\\pnindent0{\\pntxta .}}")
                        .arg(numberingWords(style));
        }
        needsDelimiter_ = false;
    }

    void writeRunFormat(const QTextCharFormat &format) {
        const RunProps props = propsOf(format);
        if (props.font != current_.font)
            word(QStringLiteral("\\f%1").arg(props.font));
        if (props.halfPoints != current_.halfPoints)
            word(QStringLiteral("\\fs%1").arg(props.halfPoints));
        writeToggle(QStringLiteral("\\b"), QStringLiteral("\\b0"), props.bold, current_.bold);
        writeToggle(QStringLiteral("\\i"), QStringLiteral("\\i0"), props.italic, current_.italic);
        writeToggle(QStringLiteral("\\ul"), QStringLiteral("\\ulnone"), props.underline,
                    current_.underline);
        writeToggle(QStringLiteral("\\strike"), QStringLiteral("\\strike0"), props.strike,
                    current_.strike);
        if (props.vertical != current_.vertical)
            word(props.vertical > 0   ? QStringLiteral("\\super")
                 : props.vertical < 0 ? QStringLiteral("\\sub")
                                      : QStringLiteral("\\nosupersub"));
        if (props.color != current_.color)
            word(QStringLiteral("\\cf%1").arg(props.color));
        if (props.background != current_.background)
            word(QStringLiteral("\\highlight%1").arg(props.background));
        current_ = props;
    }

    void writeToggle(const QString &on, const QString &off, bool wanted, bool now) {
        if (wanted != now)
            word(wanted ? on : off);
    }

    void escape(const QString &escaped) {
        out_ += escaped;
        needsDelimiter_ = false;
    }

    void writeText(const QString &text) {
        for (const QChar c : text)
            writeChar(c);
    }

    void writeChar(QChar c) {
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            escape(QStringLiteral("\\") + c);
            return;
        case '\t':
            word(QStringLiteral("\\tab"));
            return;
        case QChar::LineSeparator:
            word(QStringLiteral("\\line"));
            return;
        case QChar::Nbsp:
            escape(QStringLiteral("\\~"));
            return;
        case 0x2011:
            escape(QStringLiteral("\\_"));
            return;
        case QChar::ObjectReplacementCharacter:
        case QChar::ParagraphSeparator:
            return;
        default:
            break;
        }
        if (c.unicode() < 0x20)
            return;
        if (c.unicode() < 0x80) {
            if (needsDelimiter_)
                out_ += ' ';
            out_ += c;
            needsDelimiter_ = false;
            return;
        }
        if (const int byte = Cp1252::fromUnicode(c); byte >= 0) {
            escape(hexByte(byte));
            return;
        }
        escape(QStringLiteral("\\u%1").arg(qint16(c.unicode())) + hexByte(fallbackByte(c)));
    }

    static QString hexByte(int byte) {
        return QStringLiteral("\\'%1").arg(byte, 2, 16, QChar('0'));
    }

    // What a reader without Unicode shows instead: the letter without its accent, or "?".
    static int fallbackByte(QChar c) {
        const QString decomposed = c.decomposition();
        if (!decomposed.isEmpty()) {
            const int byte = Cp1252::fromUnicode(decomposed.front());
            if (byte >= 0x20)
                return byte;
        }
        return '?';
    }

    const QTextDocument &document_;
    QString out_;
    QStringList fonts_;
    QHash<QString, int> fontIndexes_;
    QList<QRgb> colors_;
    QHash<QRgb, int> colorIndexes_;
    int symbolFont_ = -1;
    RunProps current_;
    bool needsDelimiter_ = false;
};

} // namespace

QString RtfWriter::write(const QTextDocument &document) {
    return Writer(document).run();
}
