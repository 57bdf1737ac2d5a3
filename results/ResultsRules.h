#pragma once

// What the show results window's enabling rules look at.
struct ResultsFacts {
    bool browsing = false;   // the show dates are not being added or changed
    bool hasDates = false;   // the user has show dates
    bool hasClasses = false; // the date on display has classes
    bool canPrint = false;   // printing is plugged in
    bool afterFirst = false; // the date on display is after the user's first
    bool beforeLast = false; // the date on display is before the user's last
};

// Which of the window's buttons are enabled.
struct ResultsButtons {
    bool newDate, change, remove, exit, points, print, previous, next;

    bool operator==(const ResultsButtons &) const = default;
};

ResultsButtons resultsButtons(const ResultsFacts &facts);
