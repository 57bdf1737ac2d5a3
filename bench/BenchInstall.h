#pragma once

#include <QString>

// The program folder of the benchmark installation: 20 users, 10,000 show dates, 100,000 class
// results, 5,000 journal entries and 10,000 photos. Made on first use and kept for later runs.
QString benchInstallationFolder();
