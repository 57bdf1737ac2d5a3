/*
 * Lets the user choose between the default main-window picture and a picture file of their own,
 * and keeps the choice in the settings under the TMainForm section, with one key per user name.
 * ChooseBackground asks through the dialog, starting on Custom when the main form already has a
 * background file. It then hands off to PickCustomBackground or UseDefaultBackground. Both show
 * the picture through TMainForm::ShowBackground and then save the settings file.
 */
#include "app/GetBackground.h"

#include "app/HaltrinApplication.h"
#include "app/Main.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {

const QString BackgroundSection = QStringLiteral("TMainForm");

// Puts the user's previous picture back under their name.
void restoreKey(Settings &settings, const QString &user, const QString &previous) {
    // An empty previous value means the user had no key, so the key is removed instead of being
    // written as empty.
    if (previous.isEmpty())
        settings.deleteKey(BackgroundSection, user);
    else
        settings.writeString(BackgroundSection, user, previous);
}

} // namespace

TGetBackgroundForm::TGetBackgroundForm(QWidget *parent, bool custom)
    : SmallDialog("GetBackgroundForm", QSize(269, 178), parent) {
    addHeading(tr("Choose Your Background Type"), 16, true, QRect(8, 6, 253, 62));

    auto *BackType = new QGroupBox(this);
    BackType->setObjectName(QStringLiteral("BackType"));
    BackType->setGeometry(24, 72, 221, 44);
    auto *columns = new QHBoxLayout(BackType);
    DefaultRadio = new QRadioButton(tr("&Default"), BackType);
    DefaultRadio->setObjectName(QStringLiteral("DefaultRadio"));
    CustomRadio = new QRadioButton(tr("&Custom"), BackType);
    CustomRadio->setObjectName(QStringLiteral("CustomRadio"));
    columns->addWidget(DefaultRadio);
    columns->addWidget(CustomRadio);
    (custom ? CustomRadio : DefaultRadio)->setChecked(true);
    addButtons(128);
}

bool TGetBackgroundForm::customChosen() const {
    return CustomRadio->isChecked();
}

void ChooseBackground(TMainForm &form) {
    TGetBackgroundForm dialog(&form, !form.BackgroundFile.isEmpty());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.customChosen())
        PickCustomBackground(form);
    else
        UseDefaultBackground(form);
}

// The path is kept under the user's name only once the picture has been shown; a picture that
// cannot be read goes to the error handler and the previous one stays.
void PickCustomBackground(TMainForm &form) {
    form.OpenPictureDialog1.setFolder(
        QDir(form.programFolder()).filePath(QStringLiteral("BitMaps")));
    const QString file = form.OpenPictureDialog1.execute(&form, OpenPictureDialog::readerFilters());
    // An empty result leaves both the settings and the picture untouched.
    if (file.isEmpty())
        return;
    Settings &settings = form.settings();
    const QString user = form.currentUserName();
    const QString previous = settings.readString(BackgroundSection, user);
    // The key is set before the picture is shown and put back if showing throws, so after a
    // failure the settings hold the previous path.
    settings.writeString(BackgroundSection, user, file);
    try {
        form.ShowBackground(false, true);
    } catch (const std::exception &) {
        restoreKey(settings, user, previous);
        reportError(currentExceptionText(),
                    QStringLiteral("GetBackgroundForm PickCustomBackground"));
        return;
    }
    settings.writeFile();
}

void UseDefaultBackground(TMainForm &form) {
    form.ShowBackground(true);
    Settings &settings = form.settings();
    // Without the section there is no key to delete and nothing to save.
    if (!settings.hasSection(BackgroundSection))
        return;
    settings.deleteKey(BackgroundSection, form.currentUserName());
    settings.writeFile();
}
