/*
 * Declares the store's test classes, each a QObject whose private slots QtTest runs as test
 * functions in the order declared here. A slot ending in _data fills rows, and the slot of the
 * same name without that suffix runs once per row. The classes share no members; main in
 * store_tests.cpp makes one object of each and runs them in turn, so a failure in one class does
 * not stop the next.
 */
#pragma once

#include <QObject>

/* Each of its test functions builds a store of its own, so none depends on rows left by another. */
class TableTests : public QObject {
    Q_OBJECT
private slots:
    void namesAreStoredAndFoundAsTyped_data();
    void namesAreStoredAndFoundAsTyped();
    void uniqueNamesFollowEachListsCaseRule_data();
    void uniqueNamesFollowEachListsCaseRule();
    void caseBlindNamesFoldEveryLetter_data();
    void caseBlindNamesFoldEveryLetter();
    void olderNamesDifferingInCaseStay();
    void oneRowPerUserAndDate();
    void fieldValuesAreCheckedNotCut();
    void autoNumbersAreNeverReused();
    void walksFollowTheIndexAndRange();
    void partialKeyRanges();
    void signalsTellRowAndFieldChanges();
    void cursorsSeeEachOthersWrites();
    void rollbackLeavesNoTrace();
    void lookedUpNamesFollowTheirLists();
};

class SchemaTests : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesEverything();
    void olderTablesAreUpgraded();
    void onlyResultsAtThreeZeroIsRestructured();
    void pointSystemsAreSeededOnlyWhenEmpty();
    void aPartialSetOfPointSystemsIsCompleted();
    void aMissingTableAloneIsCreated();
    void aFolderThatCannotBeMadeLeavesNothing();
};

class DataModuleTests : public QObject {
    Q_OBJECT
private slots:
    void rangesFollowTheCurrentUser();
    void changingTheUserReadsTheFirstDatesClasses();
    void openingNarrowsToTheFirstUserOnce();
    void aShowDateWithoutClasses();
    void onlyAWholeRowChangeReappliesRanges();
    void fillUserMenuAddsOneEntryPerUser();
    void countersMoveByDeltaAndMayFallBelowZero();
    void allTablesBrowsing();
    void repairKeepsTheCurrentUser();
    void noUsersShowNoRows();
};

class PointsTests : public QObject {
    Q_OBJECT
private slots:
    void pointsForPlace_data();
    void pointsForPlace();
    void pointsText_data();
    void pointsText();
    void queryListsTheShowsClassesOfTheYear();
    void queryWithoutPointSystemsIsEmpty();
};

class ShowDateEditTests : public QObject {
    Q_OBJECT
private slots:
    void savingCountsTheDateAndItsClasses();
    void abandoningLeavesNoTrace();
    void changingCountsOnlyWhatChanged();
    void anEditThatGoesAwayRollsBack();
    void deletesTakeBackTheirCounts();
};
