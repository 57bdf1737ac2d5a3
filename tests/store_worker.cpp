// A second process for the fault tests: it opens a program folder and then waits to be killed,
// either holding the folder or in the middle of a transaction; or ("show-date") adds a show
// date with its classes as the show editor does, moving the usage counters, and ends.
#include "store/DataMod.h"
#include "store/ShowDateEdit.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <thread>

namespace {

// The first user's show date at the first show, with a class for each class of the list,
// entered as the show editor enters it.
void addShowDate(TDataModule1 &data) {
    data.ShowTable->cancelRange();
    data.ShowTable->first();
    const int showNum = data.ShowTable->asInt("ShowNum");
    QVariantList classes;
    for (int row = 0; row < data.ClassTable->recordCount(); ++row)
        classes << data.ClassTable->valueAt(row, "ClassNum");
    ShowDateEdit edit(data);
    edit.beginNew(QDate(2027, 3, 14), showNum, std::nullopt, std::nullopt);
    int place = 0;
    for (const QVariant &classNum : classes) {
        edit.beginNewClass();
        data.ResultsTable->setValue("ClassNum", classNum);
        data.ResultsTable->setValue("Place", ++place);
        edit.saveClass();
    }
    edit.save();
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    TDataModule1 data(QString::fromLocal8Bit(argv[1]));
    data.DataModule1Create();
    if (qstrcmp(argv[2], "show-date") == 0) {
        addShowDate(data);
        return 0;
    }
    if (qstrcmp(argv[2], "transaction") == 0) {
        data.ShowTable->cancelRange();
        data.ShowTable->insert();
        data.ShowTable->setValue("Show", "County Fair");
        data.ShowTable->setValue("UsedNum", 0);
        data.ShowTable->post();
        // A tiny page cache makes the transaction spill into the file itself before it ends.
        data.database().exec("PRAGMA cache_size=5");
        data.database().startTransaction();
        data.UserShowTable->insert();
        data.UserShowTable->setValue("UserNum", 1);
        data.UserShowTable->setValue("Date", QDate(2026, 6, 1));
        data.UserShowTable->setValue("ShowNum", data.ShowTable->asInt("ShowNum"));
        data.UserShowTable->post(); // which narrows the shows to that date's first class
        data.ShowTable->cancelRange();
        data.AdjustShowUsed(1);
        for (int i = 0; i < 500; ++i) {
            data.ResultsTable->insert();
            data.ResultsTable->setValue("UserNum", 1);
            data.ResultsTable->setValue("Date", QDate(2026, 6, 1));
            data.ResultsTable->setValue("ClassNum", i);
            data.ResultsTable->post();
        }
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
