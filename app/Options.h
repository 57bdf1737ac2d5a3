#pragma once

#include <QString>
#include <QStringList>

// The program's command-line options in one table, which feeds the parser, --help, the manual
// page and the README's option table, so that the four never disagree.
struct ProgramOption {
    const char *name;      // without the leading dashes
    const char *valueName; // empty for a switch
    const char *text;      // what it does; `code` marks what is typed or printed as it is
    bool hidden;           // for tests and benchmarks, left out of every description
};

const QList<ProgramOption> &programOptions();

// "haltrin [--folder DIR] [--help | --version | …]"
QString usageLine();
// The text --help prints.
QString helpText();
// The manual page haltrin.1 in roff, for the given version.
QString manPage(const QString &version);
// The rows of the README's table of options, in Markdown.
QString readmeOptionTable();
