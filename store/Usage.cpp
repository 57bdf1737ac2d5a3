#include "store/Usage.h"

#include "store/DataMod.h"

namespace {

// A list's table object and the data module's counter operation on its current row.
struct ListCounter {
    Table *TDataModule1::*table;
    void (TDataModule1::*adjustUsed)(int);
};

ListCounter counterOf(SharedList list) {
    switch (list) {
    case SharedList::Horses:
        return {&TDataModule1::HorsesTable, &TDataModule1::AdjustHorseUsed};
    case SharedList::Classes:
        return {&TDataModule1::ClassTable, &TDataModule1::AdjustClassUsed};
    case SharedList::Shows:
        return {&TDataModule1::ShowTable, &TDataModule1::AdjustShowUsed};
    case SharedList::Judges:
        return {&TDataModule1::JudgesTable, &TDataModule1::AdjustJudgeUsed};
    case SharedList::PointSystems:
        break;
    }
    return {&TDataModule1::PointSystemsTable, &TDataModule1::AdjustPointSystemUsed};
}

QList<Reference> referencesOf(const Table &table, const QList<SharedList> &lists,
                              const QStringList &fields) {
    QList<Reference> references;
    for (int i = 0; i < lists.size(); ++i)
        references << Reference{lists[i], table.asInt(fields[i])};
    return references;
}

QList<Reference> newReferences(const QList<SharedList> &lists) {
    QList<Reference> references;
    for (SharedList list : lists)
        references << Reference{list, NewRow};
    return references;
}

const QList<SharedList> ClassLists{SharedList::Horses, SharedList::Classes, SharedList::Judges,
                                   SharedList::PointSystems};
const QList<SharedList> ShowLists{SharedList::Shows, SharedList::Judges, SharedList::PointSystems};

} // namespace

QList<Reference> classReferences(const Table &results) {
    return referencesOf(results, ClassLists,
                        {"HorseNum", "ClassNum", "JudgeNum", "PointSystemNum"});
}

QList<Reference> newClassReferences() {
    return newReferences(ClassLists);
}

QList<Reference> showReferences(const Table &userShows) {
    return referencesOf(userShows, ShowLists, {"ShowNum", "JudgeNum", "PointSystemNum"});
}

QList<Reference> newShowReferences() {
    return newReferences(ShowLists);
}

void countReference(TDataModule1 &data, const Reference &reference, int delta) {
    if (reference.number <= 0)
        return; // auto numbers start at 1: nothing has this number
    const ListCounter counter = counterOf(reference.list);
    Table *table = data.*counter.table;
    const bool narrowed = table == data.ShowTable && table->hasRange();
    if (narrowed)
        table->cancelRange();
    if (table->findKey({reference.number}))
        (data.*counter.adjustUsed)(delta);
    if (narrowed)
        data.NarrowShowTable();
}

void countChanges(TDataModule1 &data, const QList<Reference> &before,
                  const QList<Reference> &after) {
    for (int i = 0; i < after.size(); ++i) {
        if (after[i].number == before[i].number)
            continue;
        countReference(data, after[i], +1);
        if (before[i].number != NewRow)
            countReference(data, before[i], -1);
    }
}

void countDown(TDataModule1 &data, const QList<Reference> &references) {
    for (const Reference &reference : references)
        countReference(data, reference, -1);
}
