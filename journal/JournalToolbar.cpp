// The formatting toolbar of the journal window, shown on EditPanel while an entry is written.
#include "journal/Journal.h"

#include "journal/JournalEdit.h"
#include "ui/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QHash>
#include <QIcon>
#include <QTimer>
#include <QToolButton>

namespace {

// Pixels: each button is RowHeight square, placed ButtonStep apart, which leaves a 2-pixel gap.
constexpr int ToolbarWidth = 256, RowHeight = 26, ButtonStep = 28;
const QPoint ToolbarPlace(36, 146);

// A colour list that says when its list closes, chosen or not.
class ColourCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called on every close of the list, whether or not an item was activated.
    std::function<void()> closedUp;

    // Activation alone would miss a list dismissed without a choice, leaving the combo shown over
    // the style buttons.
    void hidePopup() override {
        QComboBox::hidePopup();
        if (closedUp)
            closedUp();
    }
};

// The sixteen colours the colour list starts with, in list order; each name is translated when
// added.
const struct {
    const char *name;
    QColor colour;
} Colours[] = {
    {"Black", QColor(0, 0, 0)},        {"Maroon", QColor(128, 0, 0)},
    {"Green", QColor(0, 128, 0)},      {"Olive", QColor(128, 128, 0)},
    {"Navy", QColor(0, 0, 128)},       {"Purple", QColor(128, 0, 128)},
    {"Teal", QColor(0, 128, 128)},     {"Gray", QColor(128, 128, 128)},
    {"Silver", QColor(192, 192, 192)}, {"Red", QColor(255, 0, 0)},
    {"Lime", QColor(0, 255, 0)},       {"Yellow", QColor(255, 255, 0)},
    {"Blue", QColor(0, 0, 255)},       {"Fuchsia", QColor(255, 0, 255)},
    {"Aqua", QColor(0, 255, 255)},     {"White", QColor(255, 255, 255)},
};

// The toolbar's pictures and colour swatches, made once and kept by the application: Qt files
// each picture an icon draws in its shared cache under that icon's own key, so icons made afresh
// by every journal window would fill the cache with copies that no later window uses.
class ToolbarPictures : public QObject {
    Q_OBJECT
public:
    // The single instance is found as a direct child of the application and made there on first
    // use, so the application owns and deletes it and later windows find the same one.
    static ToolbarPictures &shared() {
        auto *made = qApp->findChild<ToolbarPictures *>(QString(), Qt::FindDirectChildrenOnly);
        return made ? *made : *new ToolbarPictures(qApp);
    }

    QIcon picture(const QString &name) {
        // operator[] inserts a null icon for a new name, which is the cue to load it from the
        // resources.
        QIcon &icon = pictures[name];
        if (icon.isNull())
            icon = QIcon(QStringLiteral(":/toolbar/%1.png").arg(name));
        return icon;
    }

    QIcon swatch(const QColor &colour) {
        // Keyed by RGBA value, so equal colours share one swatch, such as Black and an added
        // colour of 0, 0, 0.
        QIcon &icon = swatches[colour.rgba()];
        if (icon.isNull()) {
            QPixmap square(14, 14);
            square.fill(colour);
            icon = QIcon(square);
        }
        return icon;
    }

private:
    using QObject::QObject;

    QHash<QString, QIcon> pictures;
    QHash<QRgb, QIcon> swatches;
};

QIcon swatch(const QColor &colour) {
    return ToolbarPictures::shared().swatch(colour);
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &picture,
                        const QString &hint) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(ToolbarPictures::shared().picture(picture));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // No focus, so clicking leaves keyboard focus, and the selection the button acts on, in the
    // editor.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void TJournalForm::createToolbar() {
    EditPanel = new QWidget(this);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    // Two rows plus a 4-pixel gap between them and 2 below: 2 × 26 + 6 = 58 pixels high.
    EditPanel->setGeometry(QRect(ToolbarPlace, QSize(ToolbarWidth, 2 * RowHeight + 6)));
    const QFont font = layoutFont(QStringLiteral("Arial"), 9, false);

    FontNameCombo1 = new QFontComboBox(EditPanel);
    FontNameCombo1->setObjectName(QStringLiteral("FontNameCombo1"));
    FontNameCombo1->setToolTip(tr("Font"));
    FontNameCombo1->setFont(font);
    // 256 − 66 = 190 pixels wide, leaving 6 pixels before the size combo at x = 196.
    FontNameCombo1->setGeometry(0, 0, ToolbarWidth - 66, RowHeight);
    FontNameCombo1->setInsertPolicy(QComboBox::NoInsert);
    // activated comes only from the user's choice, not from the setCurrentFont calls in
    // UpdateToolbar.
    connect(FontNameCombo1, &QComboBox::activated, this, &TJournalForm::FontNameCombo1CloseUp);

    FontSizeCombo = new QComboBox(EditPanel);
    FontSizeCombo->setObjectName(QStringLiteral("FontSizeCombo"));
    FontSizeCombo->setToolTip(tr("Font Size"));
    FontSizeCombo->setFont(font);
    FontSizeCombo->setEditable(true);
    FontSizeCombo->setInsertPolicy(QComboBox::NoInsert);
    for (int size : JournalRules::fontSizes())
        FontSizeCombo->addItem(QString::number(size));
    FontSizeCombo->setGeometry(ToolbarWidth - 60, 0, 60, RowHeight);
    connect(FontSizeCombo, &QComboBox::activated, this, &TJournalForm::FontSizeComboCloseUp);

    // The second row starts at y = 26 + 4 = 30.
    createStyleButtons(RowHeight + 4);
    createClipboardButtons(RowHeight + 4);
}

// Needs the actions made first, since each button triggers its action and the colour entry is
// recognised by comparing against EditColor1.
void TJournalForm::createStyleButtons(int top) {
    const struct {
        QToolButton *TJournalForm::*button;
        const char *name, *picture, *hint;
        QAction *action;
    } entries[] = {
        {&TJournalForm::BoldButton, "BoldButton", "bold", "Bold", EditBold1},
        {&TJournalForm::ItalicButton, "ItalicButton", "italic", "Italic", EditItalic1},
        {&TJournalForm::UnderlineButton, "UnderlineButton", "underline", "Underline",
         EditUnderline1},
        {&TJournalForm::ColorButton, "ColorButton", "color", "Color", EditColor1},
    };
    int left = 0;
    for (const auto &entry : entries) {
        QToolButton *button =
            toolButton(EditPanel, entry.name, QLatin1String(entry.picture), tr(entry.hint));
        button->setGeometry(left, top, RowHeight, RowHeight);
        // Colour is not on or off, so only Bold, Italic and Underline hold a checked state.
        button->setCheckable(entry.action != EditColor1);
        connect(button, &QToolButton::clicked, entry.action, &QAction::trigger);
        // The member pointer stores the button in its matching field, such as BoldButton.
        this->*entry.button = button;
        // Buttons land at x = 0, 28, 56 and 84.
        left += ButtonStep;
    }

    auto *colours = new ColourCombo(EditPanel);
    colours->setObjectName(QStringLiteral("fcColorCombo1"));
    colours->setFont(layoutFont(QStringLiteral("Arial"), 9, false));
    for (const auto &entry : Colours)
        colours->addItem(swatch(entry.colour), tr(entry.name), entry.colour);
    // The colour list lies over the four style buttons, 4 × 28 = 112 pixels wide, hidden until
    // EditColor1Execute shows it.
    colours->setGeometry(0, top, 4 * ButtonStep, RowHeight);
    colours->closedUp = [this] { fcColorCombo1CloseUp(); };
    colours->hide();
    connect(colours, &QComboBox::activated, this, &TJournalForm::fcColorCombo1Chosen);
    fcColorCombo1 = colours;
}

void TJournalForm::createClipboardButtons(int top) {
    const struct {
        QToolButton *TJournalForm::*button;
        const char *name, *picture;
        QAction *action;
    } entries[] = {
        {&TJournalForm::CutButton, "CutButton", "cut", EditCut1},
        {&TJournalForm::CopyButton, "CopyButton", "copy", EditCopy1},
        {&TJournalForm::PasteButton, "PasteButton", "paste", EditPaste1},
        {&TJournalForm::UndoButton, "UndoButton", "undo", EditUndo1},
        {&TJournalForm::RedoButton, "RedoButton", "redo", EditRedo1},
    };
    // Starts 8 pixels past the style buttons, at x = 120; the five buttons sit at 120, 148, 176,
    // 204 and 232.
    int left = 4 * ButtonStep + 8;
    for (const auto &entry : entries) {
        QToolButton *button = toolButton(EditPanel, entry.name, QLatin1String(entry.picture),
                                         entry.action->text().remove(QLatin1Char('&')));
        button->setGeometry(left, top, RowHeight, RowHeight);
        // Takes the action's state now and follows later changes, so UpdateToolbar only has to
        // enable or disable the actions.
        button->setEnabled(entry.action->isEnabled());
        connect(entry.action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        connect(button, &QToolButton::clicked, entry.action, &QAction::trigger);
        this->*entry.button = button;
        left += ButtonStep;
    }
}

// Reads the format at the cursor into the style buttons and combos, then re-enables the clipboard
// and history actions from the editor's state.
void TJournalForm::UpdateToolbar() {
    const QTextCursor cursor = RichEdit->textCursor();
    BoldButton->setChecked(TextFormat::hasStyle(cursor, TextFormat::Style::Bold));
    ItalicButton->setChecked(TextFormat::hasStyle(cursor, TextFormat::Style::Italic));
    UnderlineButton->setChecked(TextFormat::hasStyle(cursor, TextFormat::Style::Underline));
    {
        // Blocking keeps these updates from sending change signals back while the combo follows
        // the cursor.
        const QSignalBlocker quiet(FontNameCombo1);
        FontNameCombo1->setCurrentFont(QFont(TextFormat::fontName(cursor)));
        FontNameCombo1->setEditText(TextFormat::fontName(cursor));
    }
    {
        const QSignalBlocker quiet(FontSizeCombo);
        // A size not in the list gives -1, which leaves no item chosen; 13 points shows that way.
        FontSizeCombo->setCurrentIndex(JournalRules::fontSizeIndex(TextFormat::fontSize(cursor)));
    }
    // Fields in EditorFacts order: readOnly, hasSelection, clipboardFits, canUndo, canRedo.
    const EditorFacts editor{RichEdit->isReadOnly(), cursor.hasSelection(), RichEdit->canPaste(),
                             RichEdit->document()->isUndoAvailable(),
                             RichEdit->document()->isRedoAvailable()};
    EditPaste1->setEnabled(JournalRules::canPaste(editor));
    EditUndo1->setEnabled(JournalRules::canUndo(editor));
    EditRedo1->setEnabled(JournalRules::canRedo(editor));
    EditCut1->setEnabled(JournalRules::canCut(editor));
    EditCopy1->setEnabled(JournalRules::canCopy(editor));
}

// The changed cursor is set back on the editor so its selection matches the one the change used;
// the toolbar is then refreshed to show the new format.
void TJournalForm::applyToSelection(const std::function<void(QTextCursor &)> &change) {
    QTextCursor cursor = RichEdit->textCursor();
    change(cursor);
    RichEdit->setTextCursor(cursor);
    UpdateToolbar();
}

void TJournalForm::EditStyleExecute(TextFormat::Style style) {
    applyToSelection([style](QTextCursor &cursor) { TextFormat::toggleStyle(cursor, style); });
}

void TJournalForm::FontNameCombo1CloseUp(int index) {
    // An index of -1 means no font was chosen; focus still returns to the editor.
    if (index >= 0) {
        const QString family = FontNameCombo1->itemText(index);
        applyToSelection(
            [&family](QTextCursor &cursor) { TextFormat::setFontName(cursor, family); });
    }
    RichEdit->setFocus();
    UpdateToolbar();
}

void TJournalForm::FontSizeComboCloseUp(int index) {
    // Item text "14" gives 14; text that is not a positive number gives 0 and no change.
    const int points = index >= 0 ? FontSizeCombo->itemText(index).toInt() : 0;
    if (points > 0)
        applyToSelection(
            [points](QTextCursor &cursor) { TextFormat::setFontSize(cursor, points); });
    RichEdit->setFocus();
    UpdateToolbar();
}

void TJournalForm::EditColor1Execute() {
    const QColor current = TextFormat::textColor(RichEdit->textCursor());
    // A colour not already in the list is added under its hex name, such as #336699, so it can be
    // shown chosen; it stays in the list for later openings.
    int index = fcColorCombo1->findData(current);
    if (index < 0) {
        fcColorCombo1->addItem(swatch(current), current.name(), current);
        index = fcColorCombo1->count() - 1;
    }
    fcColorCombo1->setCurrentIndex(index);
    fcColorCombo1->show();
    fcColorCombo1->raise();
    fcColorCombo1->setFocus();
    // Closing the list reaches fcColorCombo1CloseUp through closedUp.
    fcColorCombo1->showPopup();
}

void TJournalForm::fcColorCombo1Chosen(int index) {
    // The colour is the one stored as the item's data when it was added.
    const QColor colour = fcColorCombo1->itemData(index).value<QColor>();
    applyToSelection([&colour](QTextCursor &cursor) { TextFormat::setTextColor(cursor, colour); });
}

// The choice, if any, arrives just after the list closes; the combo goes once it has.
void TJournalForm::fcColorCombo1CloseUp() {
    // The zero-delay timer runs once the current event is finished; tied to this window, it is
    // dropped if the window is deleted first.
    QTimer::singleShot(0, this, [this] {
        fcColorCombo1->hide();
        RichEdit->setFocus();
    });
}

void TJournalForm::EditRedo1Execute() {
    // Redo changes what can be undone and redone, so the toolbar is refreshed after it.
    RichEdit->redo();
    UpdateToolbar();
}

#include "JournalToolbar.moc"
