#pragma once

#include <QString>

// The program's version, as the build gives it.
QString programVersion();
