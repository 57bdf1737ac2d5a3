#pragma once

#include <QString>

// The program folder of the benchmark installation: 20 users, 10,000 show dates, 100,000 class
// results, 5,000 formatted journal entries of 1 to 20 kB of RTF and 10,000 photos; the photos are
// JPEG files of 12 and 24 megapixels in its Photos folder, the first 24 files of 12, the next 12 of
// 24, taken in turn. Made on first use and kept for later runs.
//
// HALTRIN_BENCH_SCALE=N (default 1) makes every user's history N times as long (show dates,
// results, journal entries and photos), in a folder of its own for each scale.
QString benchInstallationFolder();
int benchScale();
