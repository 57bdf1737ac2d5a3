#pragma once

#include <QString>

class TDataModule1;

// Fills an open, empty installation with a believable record book: three users, two seasons
// of shows with their classes, journal entries and photos (whose pictures it draws into the
// program folder).
void fillSampleData(TDataModule1 &data);
