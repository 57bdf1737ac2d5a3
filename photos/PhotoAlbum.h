#pragma once

#include "photos/AlbumRules.h"

#include <QDialog>
#include <functional>

class DecoratedLabel;
class DescriptionEdit;
class OpenPictureDialog;
class PictureError;
class PictureButton;
class PictureView;
class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;
class TDataModule1;

// The current user's photo album: one photo at a time with its description and its number,
// fitted into the view or at its own size, and the entries added, changed and deleted. The
// pictures stay where they are on the disk; an entry keeps the path of its file.
class TPhotoAlbumForm : public QDialog {
    Q_OBJECT
public:
    TPhotoAlbumForm(TDataModule1 &data, OpenPictureDialog &pictureDialog, QWidget *owner = nullptr);
    ~TPhotoAlbumForm() override;

    int PhotoNumber = 0;
    int PhotoCount = 0;

    void UpdateEmptyView();
    void UpdatePhotoNumber();
    void UpdateNavButtons();
    void UpdateZoomButton();
    void FitPicture();

    void ZoomBtnClick();
    void PrevBtnClick(int tag); // 1 for Next
    void DataSetInsert1Execute();
    void NewPicture1Execute();
    void DataSetEdit1Execute();
    // False when there was no picture to save and the entry stays open.
    bool DataSetPost1Execute();
    void DataSetCancel1Execute();
    void DataSetDelete1Execute();
    void NumLabelClick();
    void Image2Click();
    void ExitBtnClick() { close(); }

    bool actualSize() const { return actualSize_; }
    AlbumFacts facts() const;

    // Runs the closing rule: a pending entry is saved or dropped as the user answers.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void createButtons();
    void createActions();
    void FormCreate();
    void DataSource1StateChange();
    void DataSource1DataChange(const QString &field);
    void updateActions();
    void showCurrentPicture();
    void loadPicture(const QString &path);
    void showPictureError(const QString &path, const PictureError &error);
    void refuseActualSize(const PictureError &error);
    void forgetShownPicture();
    void setActualSize(bool on);
    void scrollToTopLeft();
    void scrollToMiddle();
    QSize fitBound() const;
    bool hasPictureToSave() const;
    bool PicNumKeyDown(int key);
    void PicNumExit();
    void jumpTo(int typed);

    TDataModule1 &data;
    OpenPictureDialog &pictureDialog;
    bool creating = true;
    bool actualSize_ = false;
    bool pictureFitted = false;
    QString shownPath;         // the file whose picture is shown
    QString photoBeforeChange; // the entry's file when Change began

    DecoratedLabel *PhotoTitleLabel;
    QScrollArea *ScrollBox1;
    PictureView *fcImager1;
    QLabel *NoDataLabel;
    DescriptionEdit *wwDBRichEdit1;
    PictureButton *NewBtn, *EditBtn, *DelBtn, *OkBtn, *CancelBtn, *PictBtn, *StretchBtn, *ExitBtn;
    PictureButton *PrevBtn, *NextBtn;
    QLabel *NumLabel;
    QSpinBox *PicNum;
    QAction *DataSetInsert1, *DataSetEdit1, *DataSetDelete1, *DataSetPost1, *DataSetCancel1,
        *NewPicture1;
};
