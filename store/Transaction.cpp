#include "store/Transaction.h"

#include "store/Database.h"

Transaction::Transaction(Database &db) : db_(db) {
    db_.startTransaction();
}

Transaction::~Transaction() {
    if (!active_)
        return;
    try {
        rollback();
    } catch (...) { // a destructor must not throw; the connection reports the next failure
    }
}

void Transaction::commit() {
    db_.commit();
    active_ = false;
}

void Transaction::rollback() {
    active_ = false;
    db_.rollback();
}
