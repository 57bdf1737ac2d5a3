/*
 * Compares names by Qt case folding, either finding the one row whose name matches or grouping the
 * names that fold alike.
 */
#include "store/Names.h"

#include "store/Database.h"

#include <QMap>

QString foldedName(const QString &name) {
    return name.toCaseFolded();
}

// Folding keeps the number of characters, so SQLite narrows the search to names of that length.
qint64 rowWithFoldedName(Database &db, const QString &table, const QString &field,
                         const QString &name) {
    const QString folded = foldedName(name);
    Statement query = db.prepare(QStringLiteral("SELECT rowid, \"%1\" FROM \"%2\" WHERE "
                                                "length(\"%1\") = ?")
                                     .arg(field, table));
    // SQLite's length counts the characters of text, so the name is measured in code points, not
    // QString's UTF-16 units: an emoji counts 1, not 2.
    query.bind(1, qlonglong(name.toUcs4().size()));
    while (query.step())
        if (foldedName(query.column(1).toString()) == folded)
            return query.columnInt64(0);
    return 0;
}

QList<QStringList> namesDifferingInCase(Database &db, const QString &table, const QString &field) {
    QMap<QString, QStringList> byFolded;
    Statement query =
        db.prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid").arg(field, table));
    while (query.step()) {
        const QString name = query.column(0).toString();
        // Rows come in rowid order, so each group lists its names in the order they were stored.
        byFolded[foldedName(name)] << name;
    }
    QList<QStringList> groups;
    for (const QStringList &names : std::as_const(byFolded))
        if (names.size() > 1)
            groups << names;
    return groups;
}
