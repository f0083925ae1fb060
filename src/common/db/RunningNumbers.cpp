#include "common/db/RunningNumbers.h"

#include "common/db/StoredText.h"

namespace tamberlo::running {

namespace {

struct Counter
{
    QString prefix;
    qint64 value;
};

// The counter's row by its code, trailing blanks not counting: the rows are
// seeded outside the program, and older databases keep the codes padded.
QString counterWhere(const Db &db)
{
    return QStringLiteral(" WHERE ") + idEqualsSql(db.dialect(), QStringLiteral("RNControl_Code"));
}

Counter read(const Db &db, const QString &counter)
{
    const QList<QSqlRecord> rows =
        db.rows(QStringLiteral("SELECT Control_String, Control_Value FROM Running_Number") + counterWhere(db),
                {counter});
    if (rows.isEmpty())
        throw DbError::noCurrentRecord();
    return {rows.first().value(0).toString(), rows.first().value(1).toLongLong()};
}

QString code(const Counter &c)
{
    // The digits follow the prefix at once, unpadded; the whole is trimmed.
    return (c.prefix + QString::number(c.value)).trimmed();
}

Counter take(const Db &db, const QString &counter)
{
    Db::Transaction tx(db);
    // Raising the value locks the row until the transaction ends, so a second
    // connection waits here and then gets the value after ours. The raised value
    // comes back from the update itself: one statement, one round trip.
    const QString raise = QStringLiteral("UPDATE Running_Number SET Control_Value = Control_Value + 1");
    const QString where = counterWhere(db);
    const QString sql = db.dialect() == Dialect::SqlServer
        ? raise + QStringLiteral(" OUTPUT INSERTED.Control_String, INSERTED.Control_Value") + where
        : raise + where + QStringLiteral(" RETURNING Control_String, Control_Value");
    const QList<QSqlRecord> rows = db.rows(sql, {counter});
    if (rows.isEmpty())
        throw DbError::noCurrentRecord();
    Counter c{rows.first().value(0).toString(), rows.first().value(1).toLongLong() - 1};
    tx.commit();
    return c;
}

} // namespace

qint64 peekValue(const Db &db, const QString &counter)
{
    return read(db, counter).value;
}

QString peekCode(const Db &db, const QString &counter)
{
    return code(read(db, counter));
}

qint64 takeValue(const Db &db, const QString &counter)
{
    return take(db, counter).value;
}

QString takeCode(const Db &db, const QString &counter)
{
    return code(take(db, counter));
}

} // namespace tamberlo::running
