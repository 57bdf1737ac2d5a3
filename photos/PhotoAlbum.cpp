#include "photos/PhotoAlbum.h"

#include "base/ErrorLog.h"
#include "base/StringRes.h"
#include "photos/DescriptionEdit.h"
#include "photos/PictureFile.h"
#include "photos/PictureView.h"
#include "store/Busy.h"
#include "store/DataMod.h"
#include "ui/BookParts.h"
#include "ui/DecoratedLabel.h"
#include "ui/Fonts.h"
#include "ui/Msg.h"
#include "ui/OpenPictureDialog.h"
#include "ui/ShapedWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

namespace {

// Places on the open album: the left page holds the photo, the right page its description and
// the buttons.
const QRect TitlePlace(30, 30, 306, 44);
const QRect PicturePlace(38, 80, 290, 330);
const QRect NumberPlace(86, 424, 194, 26);
const QRect DescriptionPlace(376, 40, 284, 250);
constexpr int NavTop = 420;
constexpr int LeftColumn = 378, RightColumn = 526, ButtonWidth = 136, ButtonHeight = 32;
constexpr int ButtonRows[] = {306, 344, 382, 420};

QRect buttonPlace(int column, int row) {
    return QRect(column, ButtonRows[row], ButtonWidth, ButtonHeight);
}

const QColor PageColour(247, 245, 240);

// A photo number box in which any number can be typed; the album brings one outside the
// photos to the nearer end.
class PhotoNumberBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    QValidator::State validate(QString &input, int &) const override {
        if (input.isEmpty())
            return QValidator::Intermediate;
        bool number = false;
        input.toInt(&number);
        return number && input.size() <= 6 ? QValidator::Acceptable : QValidator::Invalid;
    }
    void fixup(QString &) const override {}
    int valueFromText(const QString &text) const override { return text.toInt(); }

    // The number typed, also outside the range.
    int typedNumber() const { return text().isEmpty() ? value() : text().toInt(); }
};

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isJumpKey(int key) {
    return isEnterKey(key) || key == Qt::Key_Escape;
}

} // namespace

TPhotoAlbumForm::TPhotoAlbumForm(TDataModule1 &data, OpenPictureDialog &pictureDialog,
                                 QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), data(data),
      pictureDialog(pictureDialog) {
    setObjectName(QStringLiteral("PhotoAlbumForm"));
    createControls();
    createActions();
    createButtons();
    FormCreate();
}

// A window destroyed without closing (its owner went) leaves no entry half made.
TPhotoAlbumForm::~TPhotoAlbumForm() {
    if (data.PhotoTable->editing())
        data.PhotoTable->cancel();
}

void TPhotoAlbumForm::createControls() {
    PhotoTitleLabel = makeBookTitle(this, "PhotoTitleLabel", tr("Photo Album"), TitlePlace);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(tr("Photo"));
    ScrollBox1->setGeometry(PicturePlace);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->viewport()->setAutoFillBackground(true);
    QPalette page = ScrollBox1->viewport()->palette();
    page.setColor(QPalette::Window, PageColour);
    ScrollBox1->viewport()->setPalette(page);
    fcImager1 = new PictureView;
    fcImager1->setObjectName(QStringLiteral("fcImager1"));
    ScrollBox1->setWidget(fcImager1);
    connect(fcImager1, &PictureView::clicked, this, &TPhotoAlbumForm::Image2Click);

    NoDataLabel = new QLabel(tr("No Photos\nEntered Yet\n\nClick New, then Click Photo\nTo Add a "
                                "Photo"),
                             ScrollBox1);
    NoDataLabel->setObjectName(QStringLiteral("NoDataLabel"));
    NoDataLabel->setGeometry(ScrollBox1->rect());
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setFont(layoutFont(QStringLiteral("Arial"), 14));
    NoDataLabel->setStyleSheet(QStringLiteral("color: red"));

    wwDBRichEdit1 = new DescriptionEdit(data.PhotoTable, QStringLiteral("Desc"), this);
    wwDBRichEdit1->setObjectName(QStringLiteral("wwDBRichEdit1"));
    wwDBRichEdit1->setAccessibleName(tr("Description"));
    wwDBRichEdit1->setGeometry(DescriptionPlace);
    wwDBRichEdit1->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 11, false));

    NumLabel = new QLabel(this);
    NumLabel->setObjectName(QStringLiteral("NumLabel"));
    NumLabel->setGeometry(NumberPlace);
    NumLabel->setAlignment(Qt::AlignCenter);
    NumLabel->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 12));
    NumLabel->setCursor(Qt::PointingHandCursor);
    NumLabel->setToolTip(tr("Jump to Photo"));
    NumLabel->installEventFilter(this);

    PicNum = new PhotoNumberBox(this);
    PicNum->setObjectName(QStringLiteral("PicNum"));
    PicNum->setSingleStep(1);
    PicNum->setAlignment(Qt::AlignCenter);
    PicNum->setFont(layoutFont(QStringLiteral("Arial"), 11, false));
    PicNum->setGeometry(NumberPlace.center().x() - 45, NumberPlace.top(), 90, NumberPlace.height());
    PicNum->hide();
    PicNum->installEventFilter(this);
}

void TPhotoAlbumForm::createActions() {
    struct ActionEntry {
        QAction *TPhotoAlbumForm::*action;
        const char *name;
        void (TPhotoAlbumForm::*run)();
    };
    const ActionEntry entries[] = {
        {&TPhotoAlbumForm::DataSetInsert1, "DataSetInsert1",
         &TPhotoAlbumForm::DataSetInsert1Execute},
        {&TPhotoAlbumForm::DataSetEdit1, "DataSetEdit1", &TPhotoAlbumForm::DataSetEdit1Execute},
        {&TPhotoAlbumForm::DataSetDelete1, "DataSetDelete1",
         &TPhotoAlbumForm::DataSetDelete1Execute},
        {&TPhotoAlbumForm::DataSetCancel1, "DataSetCancel1",
         &TPhotoAlbumForm::DataSetCancel1Execute},
        {&TPhotoAlbumForm::NewPicture1, "NewPicture1", &TPhotoAlbumForm::NewPicture1Execute},
    };
    for (const ActionEntry &entry : entries) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(entry.name));
        connect(action, &QAction::triggered, this, entry.run);
        this->*entry.action = action;
    }
    DataSetPost1 = new QAction(this);
    DataSetPost1->setObjectName(QStringLiteral("DataSetPost1"));
    connect(DataSetPost1, &QAction::triggered, this, [this] { DataSetPost1Execute(); });
}

void TPhotoAlbumForm::createButtons() {
    const BookButton<TPhotoAlbumForm> entries[] = {
        {&TPhotoAlbumForm::NewBtn, "NewBtn", "      &New", buttonPlace(LeftColumn, 0), 0, 6, 29,
         DataSetInsert1},
        {&TPhotoAlbumForm::EditBtn, "EditBtn", "      &Change", buttonPlace(RightColumn, 0), 1, 7,
         31, DataSetEdit1},
        {&TPhotoAlbumForm::OkBtn, "OkBtn", "      &Save", buttonPlace(LeftColumn, 1), 4, 10, 33,
         DataSetPost1},
        {&TPhotoAlbumForm::CancelBtn, "CancelBtn", "      C&ancel", buttonPlace(RightColumn, 1), 3,
         9, 32, DataSetCancel1},
        {&TPhotoAlbumForm::PictBtn, "PictBtn", "      &Photo", buttonPlace(LeftColumn, 2), 36, 37,
         38, NewPicture1},
        {&TPhotoAlbumForm::DelBtn, "DelBtn", "      &Delete", buttonPlace(RightColumn, 2), 2, 8, 27,
         DataSetDelete1},
        {&TPhotoAlbumForm::StretchBtn, "StretchBtn", "      &Zoom", buttonPlace(LeftColumn, 3), 44,
         49, 50, nullptr},
        {&TPhotoAlbumForm::ExitBtn, "ExitBtn", "      &Exit", buttonPlace(RightColumn, 3), 5, 11,
         43, nullptr},
    };
    makeBookButtons(this, entries);
    connect(StretchBtn, &QAbstractButton::clicked, this, &TPhotoAlbumForm::ZoomBtnClick);
    connect(ExitBtn, &QAbstractButton::clicked, this, &TPhotoAlbumForm::ExitBtnClick);
    ExitBtn->setCancel(true);

    PrevBtn =
        makeArrowButton(this, false, QPoint(PicturePlace.left() + 4, NavTop), tr("Previous Photo"));
    NextBtn =
        makeArrowButton(this, true, QPoint(PicturePlace.right() - 37, NavTop), tr("Next Photo"));
    connect(PrevBtn, &QAbstractButton::clicked, this, [this] { PrevBtnClick(0); });
    connect(NextBtn, &QAbstractButton::clicked, this, [this] { PrevBtnClick(1); });
}

// The table's signals run the state rule and the record-change rule once while the window is
// being made; the counters follow once the window has its picture.
void TPhotoAlbumForm::FormCreate() {
    Table *photos = data.PhotoTable;
    connect(photos, &Table::stateChanged, this, &TPhotoAlbumForm::DataSource1StateChange);
    connect(photos, &Table::dataChanged, this, &TPhotoAlbumForm::DataSource1DataChange);
    DataSource1StateChange();
    DataSource1DataChange(QString());
    LoadFormPicture(QStringLiteral("PHOTOBOOK"), this);
    UpdateEmptyView();
    creating = false;
    PhotoCount = photos->recordCount();
    PhotoNumber = photos->recordNumber();
    UpdatePhotoNumber();
    UpdateNavButtons();
    UpdateZoomButton();
    updateActions();
}

AlbumFacts TPhotoAlbumForm::facts() const {
    Table *photos = data.PhotoTable;
    return {photos->state(), PhotoNumber, PhotoCount, !photos->isNull("UserNum"), pictureFitted};
}

void TPhotoAlbumForm::UpdateEmptyView() {
    const bool photos = !data.PhotoTable->isEmpty();
    fcImager1->setVisible(photos);
    NoDataLabel->setVisible(!photos);
}

void TPhotoAlbumForm::UpdatePhotoNumber() {
    NumLabel->setText(AlbumRules::photoNumberText(PhotoNumber, PhotoCount));
}

void TPhotoAlbumForm::UpdateNavButtons() {
    PrevBtn->setEnabled(AlbumRules::canGoPrevious(facts()));
    NextBtn->setEnabled(AlbumRules::canGoNext(facts()));
}

void TPhotoAlbumForm::UpdateZoomButton() {
    StretchBtn->setEnabled(AlbumRules::canZoom(facts()));
}

// In actual-size mode the view is as large as the picture and nothing changes; in fit mode
// the view draws a picture larger than itself scaled down.
void TPhotoAlbumForm::FitPicture() {
    if (actualSize_)
        return;
    const QSize own = fcImager1->pictureSize();
    const QSize bound = fitBound();
    pictureFitted =
        fcImager1->hasPicture() && (own.width() > bound.width() || own.height() > bound.height());
}

QSize TPhotoAlbumForm::fitBound() const {
    return ScrollBox1->maximumViewportSize();
}

// At its own size the picture opens on its middle, where a photo's subject usually is.
void TPhotoAlbumForm::ZoomBtnClick() {
    setActualSize(!actualSize_);
    if (actualSize_)
        scrollToMiddle();
    FitPicture();
    fcImager1->update();
    UpdateZoomButton();
}

// Actual-size mode decodes the picture at full size and lets the scroll box scroll; fit mode
// decodes it at the size it is drawn, so a large photo never stays in memory at full size.
void TPhotoAlbumForm::setActualSize(bool on) {
    if (on == actualSize_)
        return;
    actualSize_ = on;
    ScrollBox1->setWidgetResizable(!on);
    if (shownPath.isEmpty() || !fcImager1->hasPicture())
        return;
    try {
        loadPicture(shownPath);
    } catch (const PictureError &error) {
        refuseActualSize(error);
        return;
    }
    if (on)
        fcImager1->resize(fcImager1->pictureSize());
}

// A picture too large to show at its own size stays fitted, and the rider is told its size; a
// file that went or changed while it was shown gives its reason in the view.
void TPhotoAlbumForm::refuseActualSize(const PictureError &error) {
    if (actualSize_ && error.reason() == PictureError::Reason::TooLarge) {
        actualSize_ = false;
        ScrollBox1->setWidgetResizable(true);
        ShowMsg(error.text(), MsgButton::Ok);
        return;
    }
    const QString path = shownPath;
    forgetShownPicture();
    showPictureError(path, error);
}

void TPhotoAlbumForm::scrollToMiddle() {
    QCoreApplication::sendPostedEvents(ScrollBox1, QEvent::LayoutRequest);
    for (QScrollBar *bar : {ScrollBox1->horizontalScrollBar(), ScrollBox1->verticalScrollBar()})
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
}

void TPhotoAlbumForm::scrollToTopLeft() {
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
}

// Reads the picture at the size the view shows it; throws PictureError.
void TPhotoAlbumForm::loadPicture(const QString &path) {
    shownPath = path;
    const PictureFile file(path);
    fcImager1->setPicture(file.read(actualSize_ ? QSize() : fitBound()), file.size());
}

// A missing file shows its path under "Picture not found"; any other reason is told in plain
// words, and the decoder's own words go to the log.
void TPhotoAlbumForm::showPictureError(const QString &path, const PictureError &error) {
    if (!error.details().isEmpty())
        appendToErrorLog(error.details(), QStringLiteral("PhotoAlbumForm ") + path);
    if (error.reason() == PictureError::Reason::Missing)
        fcImager1->showNotice(tr("Picture not found"), path);
    else
        fcImager1->showNotice(tr("Picture cannot be shown"), error.text());
}

// Back to fit mode with an empty view, before another picture is shown, so that the picture
// shown so far is not read again for nothing.
void TPhotoAlbumForm::forgetShownPicture() {
    shownPath.clear();
    fcImager1->clearPicture();
    setActualSize(false);
}

// The entry's own picture, or a notice naming its file when that cannot be shown; never the
// picture of the entry shown before.
void TPhotoAlbumForm::showCurrentPicture() {
    Table *photos = data.PhotoTable;
    forgetShownPicture();
    if (!photos->isNull("Photo")) {
        const QString path = photos->asString("Photo");
        try {
            loadPicture(path);
        } catch (const PictureError &error) {
            showPictureError(path, error);
        }
    }
    FitPicture();
    UpdateZoomButton();
}

void TPhotoAlbumForm::DataSource1StateChange() {
    const AlbumFacts now = facts();
    DataSetPost1->setEnabled(AlbumRules::canSaveOrCancel(now));
    DataSetCancel1->setEnabled(AlbumRules::canSaveOrCancel(now));
    NewPicture1->setEnabled(AlbumRules::canSaveOrCancel(now));
    ExitBtn->setEnabled(AlbumRules::canExit(now));
    StretchBtn->setEnabled(AlbumRules::canZoom(now));
    UpdateNavButtons();
    updateActions();
    if (now.state == Table::State::Browse && !creating) {
        NewBtn->setEnabled(true);
        NewBtn->setFocus();
    }
}

void TPhotoAlbumForm::updateActions() {
    const AlbumFacts now = facts();
    DataSetInsert1->setEnabled(AlbumRules::canInsert(now));
    DataSetEdit1->setEnabled(AlbumRules::canChangeOrDelete(now));
    DataSetDelete1->setEnabled(AlbumRules::canChangeOrDelete(now));
}

// Changes of a single field are the user's typing and choosing; only a new current row
// changes the photo shown.
void TPhotoAlbumForm::DataSource1DataChange(const QString &field) {
    if (!field.isEmpty())
        return;
    UpdatePhotoNumber();
    UpdateNavButtons();
    showCurrentPicture();
    scrollToTopLeft();
    updateActions();
}

void TPhotoAlbumForm::PrevBtnClick(int tag) {
    const BusyGuard busy;
    Table *photos = data.PhotoTable;
    if (tag == 1) {
        if (PhotoNumber < PhotoCount) {
            ++PhotoNumber;
            photos->next();
        }
    } else if (PhotoNumber > 1) {
        --PhotoNumber;
        photos->prior();
    }
}

void TPhotoAlbumForm::DataSetInsert1Execute() {
    Table *photos = data.PhotoTable;
    photos->insert();
    photos->setValue("UserNum", data.UserTable->asInt("UserNum"));
    forgetShownPicture();
    FitPicture();
}

// A picture the decoders cannot read is reported by the general error handler; the entry keeps
// the chosen path, and Save refuses it.
void TPhotoAlbumForm::NewPicture1Execute() {
    const QString file = pictureDialog.execute(this, PictureFile::dialogFilters());
    if (file.isEmpty())
        return;
    Table *photos = data.PhotoTable;
    const int longest = photos->def().field(QStringLiteral("Photo"))->size;
    if (file.size() > longest)
        throw PictureError(PictureError::Reason::Unreadable,
                           StringRes::pathTooLongForAlbum(file, longest));
    photos->setValue("Photo", file);
    fcImager1->show();
    NoDataLabel->hide();
    forgetShownPicture();
    scrollToTopLeft();
    try {
        loadPicture(file);
    } catch (const PictureError &error) {
        showPictureError(file, error);
        throw;
    }
    FitPicture();
    wwDBRichEdit1->setFocus();
}

void TPhotoAlbumForm::DataSetEdit1Execute() {
    Table *photos = data.PhotoTable;
    photoBeforeChange = photos->asString("Photo");
    photos->edit();
    wwDBRichEdit1->setFocus();
}

// An entry needs a picture that can be shown; only an entry whose file has gone missing since
// may keep it, so that its description can still be changed.
bool TPhotoAlbumForm::hasPictureToSave() const {
    Table *photos = data.PhotoTable;
    if (photos->isNull("Photo"))
        return false;
    return fcImager1->hasPicture() || (photos->state() == Table::State::Edit &&
                                       photos->asString("Photo") == photoBeforeChange);
}

bool TPhotoAlbumForm::DataSetPost1Execute() {
    if (!hasPictureToSave()) {
        ShowMsg(StringRes::noPictureToSave(), MsgButton::Ok);
        return false;
    }
    Table *photos = data.PhotoTable;
    const bool inserting = photos->state() == Table::State::Insert;
    {
        const BusyGuard busy;
        photos->post();
    }
    if (inserting) {
        ++PhotoCount;
        PhotoNumber = PhotoCount;
        UpdatePhotoNumber();
        UpdateNavButtons();
        UpdateZoomButton();
        UpdateEmptyView();
    }
    updateActions();
    return true;
}

void TPhotoAlbumForm::DataSetCancel1Execute() {
    data.PhotoTable->cancel();
    UpdateEmptyView();
    showCurrentPicture();
    updateActions();
}

void TPhotoAlbumForm::DataSetDelete1Execute() {
    if (ShowMsg(StringRes::askDelete(), MsgButton::Yes | MsgButton::No) != MsgResult::Yes) {
        fcImager1->update();
        return;
    }
    {
        const BusyGuard busy;
        data.PhotoTable->deleteRecord(); // the row only: the picture file stays on the disk
    }
    --PhotoCount;
    PhotoNumber = AlbumRules::numberAfterDelete(PhotoNumber, PhotoCount);
    UpdatePhotoNumber();
    UpdateNavButtons();
    showCurrentPicture();
    UpdateEmptyView();
    updateActions();
    UpdateZoomButton();
}

void TPhotoAlbumForm::NumLabelClick() {
    if (!AlbumRules::canJump(facts()))
        return;
    Table *photos = data.PhotoTable;
    PicNum->setRange(1, photos->recordCount());
    PicNum->setValue(photos->recordNumber());
    PicNum->show();
    PicNum->raise();
    PicNum->setFocus();
    PicNum->selectAll();
}

void TPhotoAlbumForm::jumpTo(int typed) {
    Table *photos = data.PhotoTable;
    const int target = AlbumRules::jumpTarget(typed, photos->recordCount());
    const BusyGuard busy;
    PhotoNumber = target;
    photos->moveToRecord(target);
    UpdatePhotoNumber();
    UpdateNavButtons();
}

// Enter jumps to the number typed, Escape leaves the photo as it is; both close the box.
bool TPhotoAlbumForm::PicNumKeyDown(int key) {
    if (isEnterKey(key)) {
        const int typed = static_cast<PhotoNumberBox *>(PicNum)->typedNumber();
        PicNum->hide();
        jumpTo(typed);
        return true;
    }
    if (key == Qt::Key_Escape) {
        PicNum->hide();
        return true;
    }
    return false;
}

void TPhotoAlbumForm::PicNumExit() {
    PicNum->hide();
}

void TPhotoAlbumForm::Image2Click() {
    if (PicNum->isVisible())
        PicNum->hide();
}

bool TPhotoAlbumForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == NumLabel && event->type() == QEvent::MouseButtonPress) {
        NumLabelClick();
        return true;
    }
    if (watched == PicNum && event->type() == QEvent::ShortcutOverride &&
        isJumpKey(static_cast<QKeyEvent *>(event)->key())) {
        event->accept(); // the box takes Enter and Escape before the window's buttons
        return true;
    }
    if (watched == PicNum && event->type() == QEvent::KeyPress)
        return PicNumKeyDown(static_cast<QKeyEvent *>(event)->key());
    if (watched == PicNum && event->type() == QEvent::FocusOut)
        PicNumExit();
    return QDialog::eventFilter(watched, event);
}

// Escape reaches the window only when Exit is disabled (Exit is its cancel button): an open
// entry is then left with Save or Cancel, not by closing.
void TPhotoAlbumForm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPhotoAlbumForm::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    FitPicture();
    fcImager1->update();
}

// Whatever closes the window, a pending entry is saved or dropped first; an entry that cannot
// be saved for want of a picture is dropped, so that no half-made row is left behind.
void TPhotoAlbumForm::done(int result) {
    if (data.PhotoTable->editing()) {
        if (ShowMsg(StringRes::askSaveChanges(), MsgButton::Yes | MsgButton::No) ==
            MsgResult::Yes) {
            if (!DataSetPost1Execute())
                DataSetCancel1Execute();
        } else {
            DataSetCancel1Execute();
        }
    }
    QDialog::done(result);
}
