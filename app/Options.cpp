/*
 * Builds four texts from the one option table: the usage line, the --help text, a roff manual page
 * and a Markdown table for the README. Each of them walks shownOptions, so hidden options never
 * appear and the table's order is kept everywhere. An option that takes a value is printed as its
 * own optional bracket, while switches are gathered into one bracket of alternatives. Help text
 * drops the code marks and wraps the words, the manual page escapes roff and turns code marks into
 * bold, and the Markdown table keeps the marks as they are.
 */
#include "app/Options.h"

#include <QRegularExpression>

namespace {

// The order here is the order of every printed list; a switch is written with an empty valueName,
// which the printers test through its first character.
const QList<ProgramOption> Options{
    {"folder", "DIR", "keeps everything in DIR instead of the usual data folder", false},
    {"help", "", "prints this list of options and exits", false},
    {"version", "", "prints the version and exits", false},
    {"info", "",
     "prints the database file, then one line per table: `NAME MAJOR.MINOR ROWS`; exits 1 with "
     "the reason when the file cannot be read (it never changes a file; a change a stopped "
     "program left unfinished is rolled back in a copy, so the tables show as the next start "
     "will find them)",
     false},
    {"repair", "",
     "checks the whole database (every page, every index against its table), makes any of the "
     "ten tables that is missing (with its indexes and version stamp, as a start makes it) and "
     "sets every usage counter to the rows that use it; a damaged file is replaced by a fresh "
     "one holding every row that can still be read (by the engine, past a damaged schema, with "
     "a rebuilt header, or by walking the pages), and kept beside it; says how many rows of "
     "each table were saved and what was mended; exits 0 when the tables are usable "
     "afterwards. When the database file is missing and a copy a repair kept is there, the "
     "records are taken back from that copy",
     false},
    {"sample-data", "",
     "fills a new folder with a sample record book (three users, Anna with the password `pony`, "
     "two seasons of shows, journal entries and photos) and refuses a folder that already holds "
     "records",
     false},
    {"quit-when-idle", "", "quits once started (for timing)", true},
};

// Descriptions start at column HelpIndent, and no help line goes past HelpWidth columns unless a
// single word is longer than the 61 columns left between the two.
constexpr int HelpWidth = 79;
constexpr int HelpIndent = 18;

QString synopsisOf(const ProgramOption &option) {
    const QString flag = QStringLiteral("--") + QLatin1String(option.name);
    // "--folder DIR" for an option with a value, "--help" for a switch.
    return *option.valueName ? flag + ' ' + QLatin1String(option.valueName) : flag;
}

QList<ProgramOption> shownOptions() {
    QList<ProgramOption> shown;
    for (const ProgramOption &option : Options)
        if (!option.hidden)
            shown << option;
    return shown;
}

// Plain terminal text shows no code marks, so the backticks are dropped and the words inside them
// are kept.
QString withoutCodeMarks(const char *text) {
    return QString::fromUtf8(text).remove('`');
}

// Words filled into lines of at most HelpWidth columns, every line indented by HelpIndent.
QString filled(const QString &text) {
    // Greedy fill: a word goes on the current line unless the indent, the line, a space and the
    // word together pass HelpWidth. For example, 18 + 58 + 1 + 6 = 83 > 79 starts a new line. A
    // word is never pushed onto a new line while the current one is empty, so an overlong word
    // stands alone. The first line carries no indent, because helpText places it after the flag.
    QStringList lines{QString()};
    for (const QString &word : text.split(' ', Qt::SkipEmptyParts)) {
        if (!lines.last().isEmpty() &&
            HelpIndent + lines.last().size() + 1 + word.size() > HelpWidth)
            lines << QString();
        lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return lines.join('\n' + QString(HelpIndent, ' '));
}

// roff: a backslash is written \e, a minus \-, and a line never starts with a control character.
QString roffEscaped(const QString &text) {
    QString escaped = text;
    // Backslashes are escaped before minus signs, so the backslash added in each \- is not
    // doubled.
    escaped.replace('\\', QStringLiteral("\\e")).replace('-', QStringLiteral("\\-"));
    if (escaped.startsWith('.') || escaped.startsWith('\''))
        escaped.prepend(QStringLiteral("\\&"));
    return escaped;
}

QString roffText(const char *text) {
    static const QRegularExpression code(QStringLiteral("`([^`]*)`"));
    // Code marks are turned into bold only after escaping, so the inserted \fB and \fR keep their
    // single backslashes.
    return roffEscaped(QString::fromUtf8(text)).replace(code, QStringLiteral("\\fB\\1\\fR"));
}

QString roffSynopsisOf(const ProgramOption &option) {
    const QString flag = QStringLiteral("\\fB\\-\\-%1\\fR").arg(roffEscaped(option.name));
    return *option.valueName ? flag + QStringLiteral(" \\fI%1\\fR").arg(option.valueName) : flag;
}

} // namespace

const QList<ProgramOption> &programOptions() {
    return Options;
}

QString usageLine() {
    QStringList modes;
    QString usage = QStringLiteral("haltrin");
    for (const ProgramOption &option : shownOptions()) {
        if (*option.valueName)
            usage += QStringLiteral(" [%1]").arg(synopsisOf(option));
        else
            modes << synopsisOf(option);
    }
    // For the shown table this gives "haltrin [--folder DIR] [--help | --version | --info |
    // --repair | --sample-data]".
    return usage + QStringLiteral(" [%1]").arg(modes.join(QStringLiteral(" | ")));
}

QString helpText() {
    QString text = QStringLiteral("Usage: %1\n\nHaltrin, the record book for horse shows.\n\n"
                                  "Options:\n")
                       .arg(usageLine());
    for (const ProgramOption &option : shownOptions()) {
        QString flag = QStringLiteral("  ") + synopsisOf(option);
        // A flag shorter than the indent is padded so that its text starts in the description
        // column, e.g. "  --version" (11 characters) gets 7 spaces. A longer flag puts its
        // description on the next line, already indented.
        flag = flag.size() < HelpIndent ? flag.leftJustified(HelpIndent)
                                        : flag + '\n' + QString(HelpIndent, ' ');
        text += flag + filled(withoutCodeMarks(option.text)) + '\n';
    }
    return text;
}

QString manPage(const QString &version) {
    QString page =
        QStringLiteral(".TH HALTRIN 1 \"\" \"Haltrin %1\" \"User Commands\"\n"
                       ".SH NAME\n"
                       "haltrin \\- the record book for riders who compete at horse shows\n"
                       ".SH SYNOPSIS\n"
                       ".B haltrin\n")
            .arg(version);
    QStringList modes;
    for (const ProgramOption &option : shownOptions()) {
        if (*option.valueName)
            page += QStringLiteral("[%1]\n").arg(roffSynopsisOf(option));
        else
            modes << roffSynopsisOf(option);
    }
    // The synopsis mirrors usageLine: a line per option with a value, then one bracket of
    // alternatives.
    page += QStringLiteral("[%1]\n").arg(modes.join(QStringLiteral(" | ")));
    page += QStringLiteral(
        ".SH DESCRIPTION\n"
        "Haltrin is a record book for riders who compete at horse shows. Several people share one\n"
        "installation; each keeps their show results, the season's points, a journal and a photo\n"
        "album, and prints reports.\n"
        ".PP\n"
        "Without an option it opens its window; the options below other than\n"
        "\\fB\\-\\-folder\\fR need no display.\n"
        ".SH OPTIONS\n");
    for (const ProgramOption &option : shownOptions())
        page += QStringLiteral(".TP\n%1\n%2\n").arg(roffSynopsisOf(option), roffText(option.text));
    return page;
}

QString readmeOptionTable() {
    QString table = QStringLiteral("| Option | What it does |\n| --- | --- |\n");
    for (const ProgramOption &option : shownOptions())
        table += QStringLiteral("| `%1` | %2 |\n").arg(synopsisOf(option), option.text);
    return table;
}
