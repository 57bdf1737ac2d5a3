/*
 * Derives the print range dialog's enabling rules from its facts: journal mode shows the journal
 * picker, whose item decides what prints, and any other mode uses the show picker's item.
 */
#include "reports/PrintRules.h"

bool journalPickerVisible(const PrintDialogFacts &facts) {
    return facts.mode == PrintMode::Journal;
}

bool showPickerVisible(const PrintDialogFacts &facts) {
    return !journalPickerVisible(facts);
}

PrintWhat chosenWhat(const PrintDialogFacts &facts) {
    // The item is cast by value, so item 0 is Current, 1 Range and 2 ShowPoints.
    return PrintWhat(journalPickerVisible(facts) ? facts.journalItem : facts.showItem);
}

bool datesEnabled(const PrintDialogFacts &facts) {
    return chosenWhat(facts) == PrintWhat::Range;
}

bool datesRefused(const PrintDialogFacts &facts) {
    return datesEnabled(facts) && facts.to < facts.from;
}
