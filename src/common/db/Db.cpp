#include "common/db/Db.h"

#include "common/db/Connection.h"
#include "common/db/StoreChecks.h"

#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include <memory>

#include <sql.h>
#include <sqlext.h>

namespace tamberlo {

// Failed statements, for support staff: QT_LOGGING_RULES="tamberlo.db.info=true".
// Off by default; it records the statement and the backend, never the bound values.
Q_LOGGING_CATEGORY(lcDb, "tamberlo.db", QtWarningMsg)

namespace {

// Statements prepared on each connection, kept for the next run of the same
// text: on a server a statement prepared afresh costs a round trip to prepare it
// and one to release it besides the one that runs it. Connections belong to one
// thread each.
// Never destroyed: at the program's end the database drivers may already be
// gone, and a statement must not be released after its driver.
using PreparedStatements = QHash<QString, QHash<QString, std::shared_ptr<QSqlQuery>>>;
PreparedStatements &preparedStatements()
{
    thread_local PreparedStatements *kept = new PreparedStatements;
    return *kept;
}
// Enough for the statements of the screens an operator has open.
constexpr qsizetype MaxPreparedPerConnection = 200;

// The transaction open on each connection, if any. A scope that finds none
// opens one; the others join it. Connections belong to one thread each.
struct OpenTransaction
{
    quint64 id = 0;      // which transaction, so a scope outliving it cannot touch a later one
    bool doomed = false; // a joined scope ended without commit: the opener may not commit
};
thread_local QHash<QString, OpenTransaction> openTransactions;
thread_local quint64 lastTransactionId = 0;

bool inTransaction(const QString &connectionName)
{
    return openTransactions.contains(connectionName);
}

// The server's text of a failed statement without what can quote the values
// bound to it. PostgreSQL adds lines of its own after the message: the
// statement where it failed, and the PostgreSQL driver puts the bound values
// into that statement's text; the row or key that failed; hints. A data error
// quotes the value it refused in the message itself.
QString withoutValues(const QString &text, const QString &sqlState)
{
    QString message = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const QLatin1String severity : {QLatin1String("ERROR:"), QLatin1String("FATAL:")})
        if (message.startsWith(severity))
            message = message.mid(severity.size()).trimmed();
    if (sqlState.startsWith(QLatin1String("22"))) {
        static const QRegularExpression quoted(QStringLiteral("\\s*\"[^\"]*\""));
        message.remove(quoted);
        while (message.endsWith(QLatin1Char(':')))
            message.chop(1);
    }
    return message;
}

// A driver's explanation of a failed connection as one line: libpq spreads
// it over several, indented ("...failed: Connection refused", "\tIs the
// server running...").
QString oneLine(const QString &text)
{
    return text.simplified();
}

// ODBC drivers report the server's SQLSTATE in the diagnostic records of the
// handle that failed; Qt's ODBC driver passes on only the driver's own error
// number (psqlODBC gives 1 for every failed statement) and the text. The
// records stay until the next call on the handle, so they are read at once.
QString odbcSqlState(const QVariant &handle, SQLSMALLINT handleType)
{
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<void *>())
        return {};
    const SQLHANDLE h = *static_cast<const SQLHANDLE *>(handle.constData());
    if (!h)
        return {};
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[1] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN r = SQLGetDiagRecA(handleType, h, 1, state, &native, message, sizeof message, &length);
    if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO)
        return {};
    return QString::fromLatin1(reinterpret_cast<const char *>(state)).trimmed();
}

// An error of the ODBC driver in the form the other drivers give: the
// SQLSTATE as its code, and the server's message without the line psqlODBC
// adds after a ";" ("Error while executing the query"). Errors of the other
// drivers pass unchanged.
QSqlError asOtherDrivers(const QSqlError &error, const QSqlDriver *driver, const QVariant &handle,
                         SQLSMALLINT handleType)
{
    if (!driver || qstrcmp(driver->metaObject()->className(), "QODBCDriver") != 0 || !error.isValid())
        return error;
    const QString state = odbcSqlState(handle, handleType);
    QString text = error.databaseText();
    if (const qsizetype driverLine = text.indexOf(QLatin1String(";\n")); driverLine >= 0)
        text.truncate(driverLine);
    return QSqlError(error.driverText(), text, error.type(), state.isEmpty() ? error.nativeErrorCode() : state);
}

// The error of a failed statement, or of a failed fetch of its rows.
QSqlError errorOf(const QSqlQuery &q)
{
    const QSqlResult *result = q.result();
    return asOtherDrivers(q.lastError(), q.driver(), result ? result->handle() : QVariant(), SQL_HANDLE_STMT);
}

// The error of a failed begin, commit or rollback of a connection.
QSqlError errorOf(const QSqlDatabase &d, const QSqlError &error)
{
    const QSqlDriver *driver = d.driver();
    return asOtherDrivers(error, driver, driver ? driver->handle() : QVariant(), SQL_HANDLE_DBC);
}

} // namespace

DbError DbError::noCurrentRecord()
{
    return DbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has "
                                        "been deleted. Requested operation requires a current "
                                        "record."));
}

DbError DbError::fromSql(const QSqlError &error)
{
    bool ok = false;
    int number = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        number = GenericFailure;
    QString description = error.databaseText().trimmed();
    // A failed statement (it has a code) is described by its message alone;
    // a failed connection keeps the driver's whole explanation, on one line.
    if (!error.nativeErrorCode().isEmpty())
        description = withoutValues(description, error.nativeErrorCode());
    else
        description = oneLine(description);
    if (description.isEmpty())
        description = error.driverText().trimmed();
    if (description.isEmpty())
        description = QStringLiteral("Unknown database error");
    // A lock wait that ran out (PostgreSQL lock_not_available, SQLite busy):
    // another operator holds the data; the statement, and so its transaction,
    // wrote nothing.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("55P03") || code == QLatin1String("5"))
        description = QStringLiteral("Another operator is changing the same data. This action "
                                     "waited and was given up; nothing was saved. Please try again.");
    return DbError(number, description);
}

DbError DbError::fromQuery(const QSqlQuery &q)
{
    return fromSql(errorOf(q));
}

Db::Db(const QString &connectionName) : name_(connectionName) {}

QSqlDatabase Db::database() const
{
    return QSqlDatabase::database(name_, false);
}

bool Db::isOpen() const
{
    return !name_.isEmpty() && QSqlDatabase::contains(name_) && database().isOpen();
}

Dialect Db::dialect() const
{
    const QSqlDatabase db = database();
    if (db.driverName() == QLatin1String("QSQLITE"))
        return Dialect::Sqlite;
    if (db.driverName() == QLatin1String("QPSQL"))
        return Dialect::Postgres;
    if (db.driver() && db.driver()->dbmsType() == QSqlDriver::PostgreSQL)
        return Dialect::Postgres;
    if (db.driver() && db.driver()->dbmsType() == QSqlDriver::SQLite)
        return Dialect::Sqlite;
    return Dialect::SqlServer;
}

DbError Db::failure(const QSqlQuery &q, const QString &sql) const
{
    DbError e = DbError::fromQuery(q);
    if (!inTransaction(name_))
        checkConnectionAfterFailure(name_);
    qCInfo(lcDb).noquote() << "statement failed on" << dialectName(dialect()) << "connection"
                           << name_ << ":" << e.number() << e.description() << "--" << sql;
    return e;
}

std::shared_ptr<QSqlQuery> Db::prepared(const QString &sql) const
{
    QHash<QString, std::shared_ptr<QSqlQuery>> &kept = preparedStatements()[name_];
    auto it = kept.find(sql);
    // A statement whose earlier result is still being read (a nested run of the
    // same text) is not reused; this run gets a statement of its own.
    if (it != kept.end() && !(*it)->isActive())
        return *it;
    auto q = std::make_shared<QSqlQuery>(database());
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throw failure(*q, sql);
    if (it == kept.end()) {
        if (kept.size() >= MaxPreparedPerConnection)
            kept.clear();
        kept.insert(sql, q);
    }
    return q;
}

void Db::forgetPreparedStatements(const QString &connectionName)
{
    preparedStatements().remove(connectionName);
}

void Db::bindAndRun(QSqlQuery &q, const QString &sql, const QVariantList &params) const
{
    // What no backend takes as it is goes to none of them: the answer is the
    // same whatever the backend, and no server quotes the value back. A store
    // refuses it earlier, naming the column.
    for (const QVariant &v : params) {
        if (v.typeId() == QMetaType::QString && !store::storableText(v.toString()))
            throw DbError(GenericFailure, QStringLiteral("A text holds the character NUL, which cannot be "
                                                         "stored. Nothing was done."));
        if (v.typeId() == QMetaType::QDate && v.toDate().isValid() && !store::storableDate(v.toDate()))
            throw DbError(GenericFailure, QStringLiteral("A date lies outside the years 1 to 9999, which "
                                                         "cannot be stored. Nothing was done."));
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.bindValue(i, QStringLiteral(""));
        else
            q.bindValue(i, v);
    }
    if (!q.exec())
        throw failure(q, sql);
}

void Db::ensureOpen() const
{
    // A connection found lost after an earlier failure is opened again before the
    // next statement, outside a transaction (inside one, the change it held is gone).
    if (!inTransaction(name_))
        reopenIfLost(name_);
    if (!isOpen())
        throw DbError(GenericFailure, QStringLiteral("The database connection is not open."));
}

QSqlQuery Db::run(const QString &sql, const QVariantList &params) const
{
    ensureOpen();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        // Statements without values run as they are: PostgreSQL cannot prepare DDL.
        if (!q.exec(sql))
            throw failure(q, sql);
        return q;
    }
    if (!q.prepare(sql))
        throw failure(q, sql);
    bindAndRun(q, sql, params);
    return q;
}

Db::Kept Db::runKept(const QString &sql, const QVariantList &params) const
{
    if (params.isEmpty())
        return Kept(std::make_shared<QSqlQuery>(run(sql, params)));
    ensureOpen();
    Kept q(prepared(sql));
    bindAndRun(*q, sql, params);
    return q;
}

Db::Kept::~Kept()
{
    // Releases the result (and, on SQLite, its read lock) so that the next run
    // of the same text can use the statement again.
    if (q_)
        q_->finish();
}

int Db::exec(const QString &sql, const QVariantList &params) const
{
    const Kept q = runKept(sql, params);
    return q->numRowsAffected();
}

QList<QSqlRecord> Db::rows(const QString &sql, const QVariantList &params) const
{
    const Kept q = runKept(sql, params);
    QList<QSqlRecord> out;
    while (q->next())
        out.append(q->record());
    if (q->lastError().isValid())
        throw DbError::fromQuery(*q);
    return out;
}

QSqlQuery Db::cursor(const QString &sql, const QVariantList &params) const
{
    // The caller reads it at its own pace: a statement of its own.
    return run(sql, params);
}

std::optional<QVariant> Db::scalar(const QString &sql, const QVariantList &params) const
{
    const Kept q = runKept(sql, params);
    if (!q->next()) {
        if (q->lastError().isValid())
            throw DbError::fromQuery(*q);
        return std::nullopt;
    }
    return q->value(0);
}

QVariant Db::requiredScalar(const QString &sql, const QVariantList &params) const
{
    std::optional<QVariant> v = scalar(sql, params);
    if (!v)
        throw DbError::noCurrentRecord();
    return *v;
}

qint64 Db::insertReturningKey(const QString &insertSql, const QVariantList &params,
                              const QString &keyColumn) const
{
    switch (dialect()) {
    case Dialect::Postgres:
        return requiredScalar(insertSql + QStringLiteral(" RETURNING ") + keyColumn, params)
            .toLongLong();
    case Dialect::SqlServer: {
        // The key comes back from the insert itself: a later SCOPE_IDENTITY() would
        // run in another batch and see nothing.
        static const QRegularExpression values(QStringLiteral("\\)\\s*VALUES"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = values.match(insertSql);
        if (!m.hasMatch())
            throw DbError(GenericFailure, QStringLiteral("An insert without a VALUES list."));
        QString sql = insertSql;
        sql.insert(m.capturedStart() + 1, QStringLiteral(" OUTPUT INSERTED.") + keyColumn);
        return requiredScalar(sql, params).toLongLong();
    }
    case Dialect::Sqlite:
        break;
    }
    const Kept q = runKept(insertSql, params);
    const QVariant key = q->lastInsertId();
    if (!key.isValid())
        throw DbError(GenericFailure, QStringLiteral("The database returned no key for the new row."));
    return key.toLongLong();
}

void Db::lockTableForWrite(const QString &table) const
{
    switch (dialect()) {
    case Dialect::Sqlite:
        break; // a transaction holds the database's write lock from its start
    case Dialect::Postgres:
        exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table));
        break;
    case Dialect::SqlServer:
        exec(QStringLiteral("SELECT COUNT(*) FROM %1 WITH (TABLOCKX, HOLDLOCK)").arg(table));
        break;
    }
}

Db::Transaction::Transaction(const Db &db, Reads reads) : name_(db.connectionName())
{
    const auto open = openTransactions.constFind(name_);
    if (open != openTransactions.cend()) {
        id_ = open->id;
        return;
    }
    reopenIfLost(name_);
    if (!db.isOpen())
        throw DbError(GenericFailure, QStringLiteral("The database connection is not open."));
    QSqlDatabase d = db.database();
    const Dialect dialect = db.dialect();
    if (dialect == Dialect::Sqlite) {
        // Take the write lock at once: a deferred transaction that reads first
        // cannot wait for another writer later and would fail instead.
        QSqlQuery q(d);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            checkConnectionAfterFailure(name_);
            throw DbError::fromSql(q.lastError());
        }
    } else if (!d.transaction()) {
        const DbError e = DbError::fromSql(errorOf(d, d.lastError()));
        checkConnectionAfterFailure(name_);
        throw e;
    }
    id_ = ++lastTransactionId;
    openTransactions.insert(name_, OpenTransaction{id_, false});
    outermost_ = true;
    // On SQLite the write lock taken above keeps every other writer out, so
    // all reads already see one state of the database.
    if (reads == Reads::OneSnapshot && dialect == Dialect::Postgres) {
        QSqlQuery q(d);
        if (!q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"))) {
            const DbError e = DbError::fromQuery(q);
            finish(false);
            throw e;
        }
    }
}

Db::Transaction::~Transaction()
{
    if (done_)
        return;
    if (outermost_) {
        finish(false);
        return;
    }
    // A joined scope left without commit: the whole change may not be committed.
    const auto open = openTransactions.find(name_);
    if (open != openTransactions.end() && open->id == id_)
        open->doomed = true;
}

void Db::Transaction::commit()
{
    if (done_)
        return;
    done_ = true;
    if (!outermost_)
        return;
    if (openTransactions.value(name_).doomed) {
        finish(false);
        throw DbError(GenericFailure,
                      QStringLiteral("A part of the change failed; nothing was saved."));
    }
    finish(true);
}

void Db::Transaction::finish(bool commit)
{
    // Whatever the outcome, the transaction is over: a scope opened from now on
    // opens a new one.
    done_ = true;
    openTransactions.remove(name_);
    const Db db_(name_);
    QSqlDatabase d = db_.database();
    if (db_.dialect() == Dialect::Sqlite) {
        QSqlQuery q(d);
        if (q.exec(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")))
            return;
        const QSqlError err = q.lastError();
        if (commit)
            QSqlQuery(d).exec(QStringLiteral("ROLLBACK"));
        checkConnectionAfterFailure(name_);
        if (commit)
            throw DbError::fromSql(err);
        return;
    }
    if (!commit) {
        // The ODBC driver reports a rollback on a connection the server ended
        // as done: whether the connection still answers is tested either way,
        // so that the next action opens it again.
        if (d.isOpen())
            d.rollback();
        checkConnectionAfterFailure(name_);
        return;
    }
    if (!d.commit()) {
        const QSqlError err = errorOf(d, d.lastError());
        d.rollback();
        checkConnectionAfterFailure(name_);
        throw DbError::fromSql(err);
    }
}

QString fieldText(const QSqlRecord &rec, int index)
{
    const QVariant v = rec.value(index);
    if (v.isNull())
        return QString(QLatin1String(""));
    return v.toString().trimmed();
}

QString fieldText(const QSqlRecord &rec, const QString &name)
{
    return fieldText(rec, rec.indexOf(name));
}

} // namespace tamberlo
