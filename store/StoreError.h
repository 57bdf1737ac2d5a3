#pragma once

#include <QString>
#include <stdexcept>

// What went wrong in the record store; callers turn some kinds into their own messages.
enum class StoreErrorKind {
    Engine,        // any other engine error, carrying the engine's message
    KeyViolation,  // a row that breaks a unique index
    FieldTooLong,  // a text longer than its field
    FieldRequired, // a required field left empty
    NotEditing,    // a field set while the table is not being edited
    Corrupt,       // the database file is damaged or is no database at all
    Locked,        // another copy of the program has the folder open
    ReadOnly,      // the database file or its folder cannot be written
    DiskFull,      // the disk holding the database file is full
};

class StoreError : public std::runtime_error {
public:
    StoreError(StoreErrorKind kind, const QString &message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

    StoreErrorKind kind() const { return kind_; }
    QString message() const { return message_; }
    bool isKeyViolation() const { return kind_ == StoreErrorKind::KeyViolation; }

private:
    StoreErrorKind kind_;
    QString message_;
};
