#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Names kept apart without regard to letter case (users, shows) compare as Qt folds case for all
// of Unicode, without the rules of any language: "Renée" and "RENÉE" are the same name, "ß" and
// "SS" are not.
QString foldedName(const QString &name);

// The row of table whose field holds name in any capitals; 0 when there is none.
qint64 rowWithFoldedName(Database &db, const QString &table, const QString &field,
                         const QString &name);

// The names of table's field that differ only in letter case, in groups; an older book may hold
// such names from before the rule covered every letter.
QList<QStringList> namesDifferingInCase(Database &db, const QString &table, const QString &field);
