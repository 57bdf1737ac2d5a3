#pragma once

class TDataModule1;

// Deletions that reach over several tables. Each is all or nothing: it runs in a transaction of
// its own, takes back the usage counts of what it deletes, and on any failure rolls everything
// back, puts the cursor back where it was and returns false.

// The current show date of UserShowTable with all its classes; the following date becomes
// current, or the preceding one.
bool deleteCurrentShowDate(TDataModule1 &data);

// The current user with their show dates, classes, journal and album entries. The picture files
// of the album stay on disk.
bool deleteCurrentUser(TDataModule1 &data);
