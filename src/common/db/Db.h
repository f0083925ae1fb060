#pragma once

#include "common/AppError.h"
#include "common/db/Dialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace tamberlo {

// A failed database action: the number and description that the error box shows.
class DbError : public AppError
{
public:
    using AppError::AppError;

    // Reading a field of an empty result, as the old data layer reported it.
    static DbError noCurrentRecord();
    // The number and description of a driver's error, the same on every
    // driver: a failed statement shows the server's message without the values
    // it can quote, a failed connection the driver's explanation on one line.
    static DbError fromSql(const QSqlError &error);
    // The same for a statement that failed, or whose rows could not be read;
    // through ODBC the server's SQLSTATE is read from the driver.
    static DbError fromQuery(const QSqlQuery &q);
};

// A handle on one named Qt SQL connection. Cheap to copy; all copies share the
// connection. Every value reaches the server as a bound positional parameter
// ("?"). A null QString binds as empty text; pass QVariant() for NULL.
class Db
{
public:
    Db() = default;
    explicit Db(const QString &connectionName);

    const QString &connectionName() const { return name_; }
    QSqlDatabase database() const;
    bool isOpen() const;
    Dialect dialect() const;

    // A statement that returns no rows; the number of rows it changed.
    int exec(const QString &sql, const QVariantList &params = {}) const;
    // Every row of a select.
    QList<QSqlRecord> rows(const QString &sql, const QVariantList &params = {}) const;
    // A forward-only cursor over a select, for results too large to hold twice.
    QSqlQuery cursor(const QString &sql, const QVariantList &params = {}) const;
    // First column of the first row; nullopt when there is no row.
    std::optional<QVariant> scalar(const QString &sql, const QVariantList &params = {}) const;
    // First column of the first row; a missing row is an error.
    QVariant requiredScalar(const QString &sql, const QVariantList &params = {}) const;
    // Runs an INSERT into a table whose key the database assigns, and returns that key.
    qint64 insertReturningKey(const QString &insertSql, const QVariantList &params,
                              const QString &keyColumn) const;

    // Inside a transaction: keeps other connections from writing to the table until
    // the transaction ends (reads go on), so that a test for an existing row and
    // the insert that follows it cannot interleave with another operator's.
    // table is one of the program's own table names, never typed text.
    void lockTableForWrite(const QString &table) const;

    // All-or-nothing scope. A scope opened while a transaction is open on its
    // connection joins it; only the scope that opened it commits, and a joined
    // scope left without commit() makes that commit fail. A scope left without
    // commit() rolls back. Once a transaction has ended, the next scope opens a
    // new one, also while the earlier scope object is still alive.
    class Transaction
    {
    public:
        // How the statements of the transaction read. OneSnapshot: every read
        // sees the database as it was at the first statement, whatever other
        // connections commit meanwhile (a joined scope reads as its transaction
        // does).
        enum class Reads { Latest, OneSnapshot };

        explicit Transaction(const Db &db, Reads reads = Reads::Latest);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        void finish(bool commit);

        QString name_;
        quint64 id_ = 0;
        bool outermost_ = false;
        bool done_ = false;
    };

    // Drops the statements kept prepared on a connection; called before the
    // connection closes.
    static void forgetPreparedStatements(const QString &connectionName);

private:
    // A statement prepared once per connection and text and run again with new
    // values; its result is read at once and released when this goes.
    class Kept
    {
    public:
        explicit Kept(std::shared_ptr<QSqlQuery> q) : q_(std::move(q)) {}
        ~Kept();
        Kept(const Kept &) = delete;
        Kept &operator=(const Kept &) = delete;
        Kept(Kept &&) = default;
        QSqlQuery *operator->() const { return q_.get(); }
        QSqlQuery &operator*() const { return *q_; }

    private:
        std::shared_ptr<QSqlQuery> q_;
    };
    Kept runKept(const QString &sql, const QVariantList &params) const;
    void ensureOpen() const;
    std::shared_ptr<QSqlQuery> prepared(const QString &sql) const;
    // A statement of its own, for a cursor the caller reads.
    QSqlQuery run(const QString &sql, const QVariantList &params) const;
    void bindAndRun(QSqlQuery &q, const QString &sql, const QVariantList &params) const;
    // The error of a failed statement, logged with the statement (never its values).
    DbError failure(const QSqlQuery &q, const QString &sql) const;

    QString name_;
};

// Trimmed text of a field; NULL gives empty text.
QString fieldText(const QSqlRecord &rec, int index);
QString fieldText(const QSqlRecord &rec, const QString &name);

} // namespace tamberlo
