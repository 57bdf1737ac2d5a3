#include "results/ResultsRules.h"

// Nothing but New and Exit without dates; points and printing need a class; everything waits
// while a date is being added or changed.
ResultsButtons resultsButtons(const ResultsFacts &facts) {
    const bool dates = facts.browsing && facts.hasDates;
    const bool points = dates && facts.hasClasses;
    return {.newDate = facts.browsing,
            .change = dates,
            .remove = dates,
            .exit = facts.browsing,
            .points = points,
            .print = points && facts.canPrint,
            .previous = dates && facts.afterFirst,
            .next = dates && facts.beforeLast};
}
