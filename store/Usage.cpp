/*
 * Keeps the used counts of the shared lists in step with the rows that refer to them. A row's
 * references come from a fixed list of counted fields read off a table's current row. countChanges
 * pairs the before and after lists by position, and countReference finds each numbered row in its
 * list's table and calls the data module's adjust method, which acts on that row.
 */
#include "store/Usage.h"

#include "store/DataMod.h"

namespace {

// A list's table object and the data module's counter operation on its current row.
struct ListCounter {
    Table *TDataModule1::*table;
    void (TDataModule1::*adjustUsed)(int);
};

// PointSystems, and any value outside the cases, falls through to the point-system pair.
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

QList<Reference> referencesOf(const Table &table, const QList<CountedField> &counted) {
    QList<Reference> references;
    // A null field reads as 0, which countReference then skips.
    for (const CountedField &field : counted)
        references << Reference{field.list, table.asInt(QLatin1String(field.field))};
    return references;
}

QList<Reference> newReferences(const QList<CountedField> &counted) {
    QList<Reference> references;
    for (const CountedField &field : counted)
        references << Reference{field.list, NewRow};
    return references;
}

} // namespace

// The order matters, because countChanges pairs before and after by position, so both lists must
// come from the same function.
const QList<CountedField> &showDateCounts() {
    static const QList<CountedField> counted{{SharedList::Shows, "ShowNum"},
                                             {SharedList::Judges, "JudgeNum"},
                                             {SharedList::PointSystems, "PointSystemNum"}};
    return counted;
}

const QList<CountedField> &classCounts() {
    static const QList<CountedField> counted{{SharedList::Horses, "HorseNum"},
                                             {SharedList::Classes, "ClassNum"},
                                             {SharedList::Judges, "JudgeNum"},
                                             {SharedList::PointSystems, "PointSystemNum"}};
    return counted;
}

namespace {

// Each list's table and number field, in the order of SharedList.
const struct {
    // Indexed by int(list), so this order must follow the enum's values.
    const char *table, *number;
} ListNames[] = {{"Horses", "HorseNum"},
                 {"Classes", "ClassNum"},
                 {"Shows", "ShowNum"},
                 {"Judges", "JudgeNum"},
                 {"PointSystems", "PointSystemNum"}};

} // namespace

const char *listTable(SharedList list) {
    return ListNames[int(list)].table;
}

const char *listNumberField(SharedList list) {
    return ListNames[int(list)].number;
}

QList<Reference> classReferences(const Table &results) {
    return referencesOf(results, classCounts());
}

QList<Reference> newClassReferences() {
    return newReferences(classCounts());
}

QList<Reference> showReferences(const Table &userShows) {
    return referencesOf(userShows, showDateCounts());
}

QList<Reference> newShowReferences() {
    return newReferences(showDateCounts());
}

void countReference(TDataModule1 &data, const Reference &reference, int delta) {
    if (reference.number <= 0)
        return; // auto numbers start at 1: nothing has this number
    const ListCounter counter = counterOf(reference.list);
    Table *table = data.*counter.table;
    // Only the show table's range is lifted, and NarrowShowTable sets it again afterwards. The
    // other tables are searched within whatever range they have.
    const bool narrowed = table == data.ShowTable && table->hasRange();
    if (narrowed)
        table->cancelRange();
    // The number is matched against the first field of the index in force. findKey moves the
    // cursor onto that row, which adjustUsed then counts. If no row is found, nothing is counted.
    if (table->findKey({reference.number}))
        (data.*counter.adjustUsed)(delta);
    if (narrowed)
        data.NarrowShowTable();
}

void countChanges(TDataModule1 &data, const QList<Reference> &before,
                  const QList<Reference> &after) {
    // With before {Horse 4, Class 2} and after {Horse 5, Class 2}, horse 5 gets +1 and horse 4
    // gets -1, while the class is skipped. before must hold at least as many entries as after.
    for (int i = 0; i < after.size(); ++i) {
        if (after[i].number == before[i].number)
            continue;
        countReference(data, after[i], +1);
        // A before entry of NewRow stands for a row that was not yet stored, so it has no count to
        // take back.
        if (before[i].number != NewRow)
            countReference(data, before[i], -1);
    }
}

void countDown(TDataModule1 &data, const QList<Reference> &references) {
    for (const Reference &reference : references)
        countReference(data, reference, -1);
}
