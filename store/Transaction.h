#pragma once

class Database;

// One database transaction for the lifetime of the object: begun when it is made, rolled back
// (and the cursors told) when it goes unless it was committed first.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    Database &db_;
    bool active_ = true;
};
