#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

// Reads rows out of a database file that the engine itself no longer reads, by walking its
// b-tree pages. Each table's tree is walked from its root page as the schema names it; pages
// no tree reaches are taken only when their cells decode into rows of exactly one table's
// shape and the file's list of free pages is known (free pages hold deleted rows). A page
// whose header is damaged is searched cell by cell. Never writes to the file.
class PageSalvage {
public:
    // The rows of one table, by row number; the values in the table's field order.
    using Rows = QMap<qint64, QVariantList>;

    explicit PageSalvage(QByteArray file);

    // The file's page size, read from its header or, when that is damaged, worked out from
    // the pages themselves; 0 when nothing looks like a database page.
    int pageSize() const { return pageSize_; }
    bool headerSound() const { return headerSound_; }

    // A copy of the file with its first 100 bytes rebuilt as a database of ours must have
    // them; empty when no page size fits.
    QByteArray withSoundHeader() const;

    Rows rowsOf(const QString &table);
    QHash<QString, qint64> sequences(); // the highest auto number handed out, by table

private:
    // Takes a decoded record with its row number; true when it is a row of the tree's table.
    using Take = std::function<bool(qint64 rowid, const QVariantList &record)>;
    void walkSchema();
    void walkTree(quint32 root, const Take &take);
    Rows treeRows(const QString &table);
    QSet<quint32> freePages() const;
    void takeOrphans();

    QByteArray file_;
    int pageSize_ = 0;
    bool headerSound_ = false;
    bool schemaWalked_ = false;
    QSet<quint32> tree_;            // pages some tree reaches, with their overflow pages
    QHash<QString, quint32> roots_; // by table name, from the schema
    QHash<QString, Rows> orphans_;  // rows on pages no tree reaches, by table name
    bool orphansTaken_ = false;
};
