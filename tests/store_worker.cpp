// A second process for the fault tests: it opens a program folder and then waits to be killed,
// either holding the folder or in the middle of a transaction; or ("show-date") adds a show
// date with its classes as the show editor does, moving the usage counters, and ends.
#include "store/DataMod.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <thread>

namespace {

// The first user's show date at the first show, with a class for each class of the list.
void addShowDate(TDataModule1 &data) {
    data.ShowTable->cancelRange();
    data.ShowTable->first();
    data.ClassTable->first();
    data.database().startTransaction();
    data.UserShowTable->insert();
    data.UserShowTable->setValue("UserNum", data.UserTable->asInt("UserNum"));
    data.UserShowTable->setValue("Date", QDate(2027, 3, 14));
    data.UserShowTable->setValue("ShowNum", data.ShowTable->asInt("ShowNum"));
    data.UserShowTable->setValue("PointSystemNum", 1);
    data.UserShowTable->post();
    data.ShowTable->cancelRange();
    data.ShowTable->first();
    data.AdjustShowUsed(1);
    data.PointSystemsTable->findKey({1});
    data.AdjustPointSystemUsed(1);
    for (int place = 1; !data.ClassTable->eof(); ++place, data.ClassTable->next()) {
        data.ResultsTable->insert();
        data.ResultsTable->setValue("UserNum", data.UserTable->asInt("UserNum"));
        data.ResultsTable->setValue("Date", QDate(2027, 3, 14));
        data.ResultsTable->setValue("ShowNum", data.ShowTable->asInt("ShowNum"));
        data.ResultsTable->setValue("ClassNum", data.ClassTable->asInt("ClassNum"));
        data.ResultsTable->setValue("Place", place);
        data.ResultsTable->setValue("PointSystemNum", 1);
        data.ResultsTable->post();
        data.AdjustClassUsed(1);
        data.AdjustPointSystemUsed(1);
    }
    data.database().commit();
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
