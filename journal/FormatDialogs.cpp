/*
 * Provides three dialogs that work on a QTextEdit passed in by reference and used as their parent.
 * The paragraph and tabs dialogs read the format of the cursor's block when they are built. Their
 * Ok and Cancel buttons only end the dialog; the values reach the document through apply(), which
 * rewrites the block format of every paragraph the selection touches as one undo step. Find and
 * replace acts at once from its buttons, searching with QTextDocument::find from the editor's
 * cursor.
 */
#include "journal/FormatDialogs.h"

#include "ui/DialogPlace.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Bounds every points box; 720 points is ten inches at 72 points to the inch.
constexpr qreal MaxIndent = 720; // ten inches, in points

QDoubleSpinBox *pointsBox(QWidget *parent, const char *name, qreal value) {
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Indents and tab stops start at zero; the first-line box lowers its own minimum afterwards.
    box->setRange(0, MaxIndent);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" pt"));
    box->setValue(value);
    return box;
}

// The buttons only accept or reject the dialog; nothing here applies the values.
QDialogButtonBox *okCancel(QDialog *dialog) {
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Runs change on the block format of every paragraph the editor's selection touches, as one
// step of the undo history.
template <typename Change> void changeSelectedBlocks(QTextEdit &editor, Change change) {
    // No selection makes start and end the cursor position, so only the cursor's own block
    // changes.
    QTextCursor cursor = editor.textCursor();
    const QTextDocument *document = editor.document();
    const int end = cursor.selectionEnd();
    // The edit block groups every setBlockFormat made below, so one Undo takes back the whole
    // change.
    cursor.beginEditBlock();
    // A block is included when it starts at or before the selection end. A selection that ends
    // exactly where a paragraph begins therefore changes that paragraph too.
    for (QTextBlock block = document->findBlock(cursor.selectionStart());
         block.isValid() && block.position() <= end; block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        change(format);
        // A separate cursor on each block sets its format without moving the editor's own cursor.
        QTextCursor(block).setBlockFormat(format);
    }
    cursor.endEditBlock();
}

// The combo box lists these entries in this order, so a combo index is also an index into this
// table.
const struct {
    const char *name;
    Qt::Alignment alignment;
} Alignments[] = {{"Left", Qt::AlignLeft},
                  {"Centre", Qt::AlignHCenter},
                  {"Right", Qt::AlignRight},
                  {"Justified", Qt::AlignJustify}};

// Returns the first entry whose flag the alignment contains. A format whose alignment holds none
// of the four flags, such as one never given an alignment, shows as Left.
int alignmentIndex(Qt::Alignment alignment) {
    for (int i = 0; i < int(std::size(Alignments)); ++i)
        if (alignment & Alignments[i].alignment)
            return i;
    return 0;
}

QTextDocument::FindFlags findFlags(bool matchCase) {
    // Only case sensitivity is chosen; searches always run forward and match parts of words.
    return matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
}

} // namespace

ParagraphDialog::ParagraphDialog(QTextEdit &editor) : QDialog(&editor), editor(editor) {
    setObjectName(QStringLiteral("ParagraphDialog"));
    setWindowTitle(tr("Paragraph"));
    // The values shown come from the block holding the cursor, even when the selection spans
    // paragraphs that differ.
    const QTextBlockFormat current = editor.textCursor().blockFormat();
    AlignmentCombo = new QComboBox(this);
    AlignmentCombo->setObjectName(QStringLiteral("AlignmentCombo"));
    for (const auto &entry : Alignments)
        AlignmentCombo->addItem(tr(entry.name));
    AlignmentCombo->setCurrentIndex(alignmentIndex(current.alignment()));
    LeftIndentEdit = pointsBox(this, "LeftIndentEdit", current.leftMargin());
    RightIndentEdit = pointsBox(this, "RightIndentEdit", current.rightMargin());
    FirstIndentEdit = pointsBox(this, "FirstIndentEdit", current.textIndent());
    // A negative first-line indent, down to minus ten inches, gives a hanging first line.
    FirstIndentEdit->setMinimum(-MaxIndent);

    auto *form = new QFormLayout;
    form->addRow(tr("&Alignment:"), AlignmentCombo);
    form->addRow(tr("&Left indent:"), LeftIndentEdit);
    form->addRow(tr("&Right indent:"), RightIndentEdit);
    form->addRow(tr("&First line:"), FirstIndentEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

void ParagraphDialog::apply() {
    // All four values are read before any block changes and captured by value by the change below.
    const Qt::Alignment alignment = Alignments[AlignmentCombo->currentIndex()].alignment;
    const qreal left = LeftIndentEdit->value();
    const qreal right = RightIndentEdit->value();
    const qreal first = FirstIndentEdit->value();
    changeSelectedBlocks(editor, [=](QTextBlockFormat &format) {
        format.setAlignment(alignment);
        format.setLeftMargin(left);
        format.setRightMargin(right);
        format.setTextIndent(first);
    });
}

TabsDialog::TabsDialog(QTextEdit &editor) : QDialog(&editor), editor(editor) {
    setObjectName(QStringLiteral("TabsDialog"));
    setWindowTitle(tr("Tabs"));
    // A new stop is offered at 36 points, half an inch, until the user types another position.
    PositionEdit = pointsBox(this, "PositionEdit", 36);
    StopList = new QListWidget(this);
    StopList->setObjectName(QStringLiteral("StopList"));
    // The list starts with the stops of the cursor's block, one text item per position.
    for (const QTextOption::Tab &tab : editor.textCursor().blockFormat().tabPositions())
        StopList->addItem(QString::number(tab.position));
    auto *setButton = new QPushButton(tr("&Set"), this);
    setButton->setObjectName(QStringLiteral("SetBtn"));
    auto *clearButton = new QPushButton(tr("C&lear"), this);
    clearButton->setObjectName(QStringLiteral("ClearBtn"));
    connect(setButton, &QPushButton::clicked, this, &TabsDialog::addStop);
    connect(clearButton, &QPushButton::clicked, this, &TabsDialog::removeStop);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Tab stop &position:"), this));
    row->addWidget(PositionEdit);
    row->addWidget(setButton);
    row->addWidget(clearButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(StopList);
    layout->addWidget(okCancel(this));
}

// Positions are parsed back from the item texts and sorted, because the list keeps the order the
// stops were added in.
QList<qreal> TabsDialog::stops() const {
    QList<qreal> positions;
    for (int i = 0; i < StopList->count(); ++i)
        positions << StopList->item(i)->text().toDouble();
    std::sort(positions.begin(), positions.end());
    return positions;
}

void TabsDialog::addStop() {
    // Duplicates are caught by comparing the text QString::number produces: 36 gives "36" and 36.5
    // gives "36.5", so the same value is never listed twice.
    const QString position = QString::number(PositionEdit->value());
    if (StopList->findItems(position, Qt::MatchExactly).isEmpty())
        StopList->addItem(position);
}

void TabsDialog::removeStop() {
    // Deleting the item takes it out of the list; with no current item this deletes nullptr, which
    // does nothing.
    delete StopList->currentItem();
}

void TabsDialog::apply() {
    QList<QTextOption::Tab> tabs;
    // Every stop becomes a left tab, and the new list replaces whatever tabs the paragraphs had,
    // including other kinds.
    for (qreal position : stops())
        tabs << QTextOption::Tab(position, QTextOption::LeftTab);
    changeSelectedBlocks(editor,
                         [&tabs](QTextBlockFormat &format) { format.setTabPositions(tabs); });
}

FindReplaceDialog::FindReplaceDialog(QTextEdit &editor) : QDialog(&editor), editor(editor) {
    setObjectName(QStringLiteral("FindReplaceDialog"));
    setWindowTitle(tr("Find and Replace"));
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    // The search text starts as the editor's selection, so selecting a word and opening the dialog
    // is ready to search for it.
    FindEdit->setText(editor.textCursor().selectedText());
    ReplaceEdit = new QLineEdit(this);
    ReplaceEdit->setObjectName(QStringLiteral("ReplaceEdit"));
    MatchCaseBox = new QCheckBox(tr("Match &case"), this);
    MatchCaseBox->setObjectName(QStringLiteral("MatchCaseBox"));
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));

    auto makeButton = [this](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    FindNextBtn = makeButton("FindNextBtn", tr("&Find Next"));
    ReplaceBtn = makeButton("ReplaceBtn", tr("&Replace"));
    ReplaceAllBtn = makeButton("ReplaceAllBtn", tr("Replace &All"));
    CloseBtn = makeButton("CloseBtn", tr("Close"));
    FindNextBtn->setDefault(true);
    connect(FindNextBtn, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(ReplaceBtn, &QPushButton::clicked, this, &FindReplaceDialog::replaceOne);
    connect(ReplaceAllBtn, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(FindEdit, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);

    auto *form = new QFormLayout;
    form->addRow(tr("Fi&nd what:"), FindEdit);
    form->addRow(tr("Re&place with:"), ReplaceEdit);
    form->addRow(QString(), MatchCaseBox);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {FindNextBtn, ReplaceBtn, ReplaceAllBtn, CloseBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(StatusLabel);
    // Sets the first button state, since textChanged has not fired for the text set above.
    updateButtons();
}

void FindReplaceDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Placing only on a show the program asked for keeps a window restored by the window system
    // where the user left it.
    if (!event->spontaneous())
        placeBeside(*this, editor);
}

void FindReplaceDialog::updateButtons() {
    const bool something = !FindEdit->text().isEmpty();
    // A read-only editor can still be searched, but replacing and the replacement field are
    // disabled.
    const bool changeable = !editor.isReadOnly();
    FindNextBtn->setEnabled(something);
    ReplaceBtn->setEnabled(something && changeable);
    ReplaceAllBtn->setEnabled(something && changeable);
    ReplaceEdit->setEnabled(changeable);
}

void FindReplaceDialog::say(const QString &text) {
    StatusLabel->setText(text);
}

bool FindReplaceDialog::findNext() {
    const QString what = FindEdit->text();
    const QTextDocument::FindFlags flags = findFlags(MatchCaseBox->isChecked());
    // Searching from the editor's cursor starts after its selection, so repeated Find Next moves
    // on instead of finding the same match again.
    QTextCursor found = editor.document()->find(what, editor.textCursor(), flags);
    if (found.isNull())
        found = editor.document()->find(what, 0, flags);
    if (found.isNull()) {
        say(tr("\"%1\" was not found.").arg(what));
        return false;
    }
    // Clears any earlier not-found message.
    say(QString());
    editor.setTextCursor(found);
    return true;
}

bool FindReplaceDialog::selectionIsMatch() const {
    const Qt::CaseSensitivity sensitivity =
        MatchCaseBox->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString selected = editor.textCursor().selectedText();
    // The whole selection must equal the search text under the chosen case rule; an empty
    // selection never matches.
    return !selected.isEmpty() && selected.compare(FindEdit->text(), sensitivity) == 0;
}

// The text put in keeps the format of the text it replaces.
void FindReplaceDialog::replaceOne() {
    // A selection that is not a match is left alone, so the first click after typing a search only
    // finds the next occurrence.
    if (selectionIsMatch())
        editor.textCursor().insertText(ReplaceEdit->text());
    findNext();
}

int FindReplaceDialog::replaceAll() {
    const QString what = FindEdit->text();
    const QTextDocument::FindFlags flags = findFlags(MatchCaseBox->isChecked());
    // This cursor exists only to open the edit block that makes Replace All a single undo step.
    QTextCursor edit(editor.document());
    edit.beginEditBlock();
    int count = 0;
    for (QTextCursor found = editor.document()->find(what, 0, flags); !found.isNull();
         found = editor.document()->find(what, found, flags)) {
        found.insertText(ReplaceEdit->text());
        ++count;
    }
    edit.endEditBlock();
    // %n picks the plural form for the count.
    say(tr("%n replaced.", nullptr, count));
    return count;
}
