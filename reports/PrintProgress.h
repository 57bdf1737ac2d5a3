#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The "Printing progress" window shown while a job prints: the page being printed and a
// Cancel button that stops the job at the next page.
class TPrintProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintProgressForm(const QString &jobName, QWidget *parent = nullptr);

    // Shows the page now printing and lets the window answer; false once Cancel was clicked.
    bool pageBegins(int page);
    bool cancelled() const { return cancelled_; }

private:
    QLabel *PageLabel;
    QPushButton *CancelBtn;
    bool cancelled_ = false;
};
