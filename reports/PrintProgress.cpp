/*
 * A modal window that the page callback of a print updates. pageBegins shows it on the first page
 * and pumps events so a Cancel click gets through while rendering runs on this thread. It then
 * reports the flag that this click sets.
 */
#include "reports/PrintProgress.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPrintProgressForm::TPrintProgressForm(const QString &jobName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      PageLabel(new QLabel(this)), CancelBtn(new QPushButton(tr("Cancel"), this)) {
    setObjectName(QStringLiteral("PrintProgressForm"));
    setWindowTitle(tr("Printing progress"));
    setWindowModality(Qt::ApplicationModal);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(jobName, this));
    column->addWidget(PageLabel);
    column->addWidget(CancelBtn, 0, Qt::AlignHCenter);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    setMinimumWidth(300);
}

bool TPrintProgressForm::pageBegins(int page) {
    PageLabel->setText(tr("Printing page %1").arg(page));
    if (!isVisible())
        show();
    QApplication::processEvents();
    return !cancelled_;
}
