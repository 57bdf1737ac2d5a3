#pragma once

#include <QString>
#include <QTextDocument>

// A journal entry as a rider writes it, for the RTF tests and their fixtures.
namespace RtfDocuments {

// A document with the journal editor's default font, Arial 12.
inline void useEditorFont(QTextDocument &document) {
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
}

// One entry with every kind of formatting the journal keeps: fonts, sizes, colours, styles,
// alignment, indents, tab stops, bullets, numbers, line breaks and characters beyond ASCII.
inline QString richEntryHtml() {
    return QStringLiteral(
        "<p align=center><span style=\"font-family:'Comic Sans MS'; font-size:16pt\"><b>Spring "
        "Show</b></span></p>"
        "<p>Rode <b>Blaze</b> in the <i>hunter</i> ring, <u>two</u> rounds, <b><i>both</i></b> "
        "clean. The judge wore a <span style=\"color:#c00000\">red</span> hat and a "
        "<span style=\"background-color:#ffff00\">yellow</span> scarf.</p>"
        "<p align=justify style=\"margin-left:40px; margin-right:20px; text-indent:24px\">"
        "<span style=\"font-family:'Times New Roman'; font-size:10pt\">Caf\u00e9 au lait for "
        "\u20ac3, na\u00efve \u201c\u03a9mega\u201d pony \u2713, 50 m\u00b2 of sand, "
        "H<sub>2</sub>O and x<sup>2</sup>.</span><br>After a line break {braces} and a \\ "
        "backslash.</p>"
        "<ul><li>Trot poles</li><li>Canter <s>circles</s> loops</li></ul>"
        "<ol><li>Warm up</li><li>Jump the line</li></ol>"
        "<p align=right>Signed, Anna \U0001F434</p>");
}

} // namespace RtfDocuments
