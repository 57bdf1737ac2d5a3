#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

// The paragraph dialog of the journal's editor: alignment and the left, right and first-line
// indents of the selected paragraphs, in points.
class ParagraphDialog : public QDialog {
    Q_OBJECT
public:
    explicit ParagraphDialog(QTextEdit &editor);
    // Applies the dialog's values to every selected paragraph.
    void apply();

private:
    QTextEdit &editor;
    QComboBox *AlignmentCombo;
    QDoubleSpinBox *LeftIndentEdit, *RightIndentEdit, *FirstIndentEdit;
};

// The tabs dialog: the tab stops of the selected paragraphs, in points.
class TabsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TabsDialog(QTextEdit &editor);
    void apply();
    QList<qreal> stops() const;

private:
    void addStop();
    void removeStop();

    QTextEdit &editor;
    QDoubleSpinBox *PositionEdit;
    QListWidget *StopList;
};

// Find and replace in the journal's editor: finds the next occurrence after the selection
// (going round to the start once), replaces the selected occurrence and finds the next, or
// replaces every occurrence in one step that Undo takes back. Replacing is offered only while
// the editor may be changed. It opens beside the editor, so that what it finds stays in sight.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindReplaceDialog(QTextEdit &editor);

    bool findNext();
    void replaceOne();
    int replaceAll();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool selectionIsMatch() const;
    void updateButtons();
    void say(const QString &text);

    QTextEdit &editor;
    QLineEdit *FindEdit, *ReplaceEdit;
    QCheckBox *MatchCaseBox;
    QPushButton *FindNextBtn, *ReplaceBtn, *ReplaceAllBtn, *CloseBtn;
    QLabel *StatusLabel;
};
