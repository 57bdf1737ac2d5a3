#include "app/Startup.h"

#include "app/Msg.h"
#include "store/DataMod.h"

#include <QApplication>
#include <QMainWindow>

int runDesktop(QApplication &app, const QString &programFolder) {
    TDataModule1 data(programFolder);
    try {
        data.DataModule1Create();
    } catch (const StoreError &error) {
        ShowMsg(error.message(), MsgButton::Ok);
        return 1;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Haltrin"));
    window.showMaximized();
    return app.exec();
}
