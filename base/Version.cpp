/*
 * Returns HALTRIN_VERSION, which the build must define as a string literal.
 */
#include "base/Version.h"

QString programVersion() {
    return QStringLiteral(HALTRIN_VERSION);
}
