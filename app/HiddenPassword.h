#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>

// What the user types into a password field, kept apart from the field itself: each typed
// character is added in capitals (only the letters a to z change), at most MaxLength of them,
// and the field shows one "*" for each.
class HiddenPassword {
public:
    static constexpr int MaxLength = 10;

    // Adds the character a key press typed; keys that type no single printable character, and
    // keys beyond MaxLength characters, are ignored. True when the character was added.
    bool type(const QString &keyText);
    void backspace();
    void clear() { characters.clear(); }

    bool isEmpty() const { return characters.isEmpty(); }
    QString text() const;
    QString shown() const { return QString(characters.size(), QLatin1Char('*')); }

private:
    QList<char32_t> characters;
};

// The password field of both password dialogs. Typed characters and Backspace go to its hidden
// password; the field itself only ever holds the stars. Text cannot reach the field any other
// way: pasting, dropping, input methods and the context menu are all shut off. Enter and Esc
// pass on to the dialog's Ok and Cancel buttons.
class HiddenPasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HiddenPasswordEdit(QWidget *parent = nullptr);

    QString password() const { return hidden.text(); }
    bool isEmpty() const { return hidden.isEmpty(); }
    void clearPassword();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showStars();

    HiddenPassword hidden;
};
