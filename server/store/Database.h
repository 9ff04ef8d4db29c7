#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

/// Where the data is kept.
struct DatabaseAddress
{
    QString
        sText; ///< path of a SQLite file, or postgresql://user:password@host:port/name?host=/socket/folder
    int nBusyTimeoutMs = 2000; ///< how long a statement waits for another writer of the database
    int nMaxPages = 0; ///< SQLite only: limit of the file in pages, 0: none

    bool IsPostgres() const;
    /// For messages: without the password.
    QString Display() const;
};

/// The rows of one statement. They are read before the same statement text runs again on its connection.
class Rows
{
public:
    explicit Rows(QSqlQuery* pQuery);
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    /// Goes to the next row. Throws ServiceError like Database::Run.
    bool Next();
    int Int(int nColumn) const { return m_pQuery->value(nColumn).toInt(); }
    std::int64_t Big(int nColumn) const { return m_pQuery->value(nColumn).toLongLong(); }
    std::string Text(int nColumn) const { return m_pQuery->value(nColumn).toString().toStdString(); }
    /// A truth value, which SQLite answers as a number.
    bool Flag(int nColumn) const { return m_pQuery->value(nColumn).toBool(); }
    bool IsNull(int nColumn) const { return m_pQuery->isNull(nColumn); }
    /// Rows that a changing statement touched.
    int Affected() const { return m_pQuery->numRowsAffected(); }

private:
    QSqlQuery* m_pQuery;
};

/// One connection; belongs to the thread that made it. A failing statement throws ServiceError with
/// ErrorDatabaseBusy (locked, or the connection is lost), ErrorDatabaseFull, ErrorNameExists (a unique index)
/// or ErrorInternal.
class Database
{
public:
    /// Opens the connection; throws StartError when that fails.
    explicit Database(DatabaseAddress address);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsPostgres() const { return m_bPostgres; }
    /// True after the connection was lost; Reopen makes it usable again.
    bool IsLost() const { return m_bLost; }
    /// Throws ServiceError with ErrorDatabaseBusy when the database does not answer.
    void Reopen();

    /// Runs one statement with "?" for its values; it stays prepared for the next time.
    Rows Run(const QString& sSql, const QVariantList& values = {});
    /// Runs one statement unprepared: definitions and the like.
    void Execute(const QString& sSql);
    /// The next number of a named counter, or the first of as many as are taken at once. Only within a
    /// transaction.
    std::int64_t NextNumber(const QString& sCounter, std::int64_t nCount = 1);

    /// " IN (…)" for numbers of any count, as one value of the statement.
    QString InList(const std::vector<std::int64_t>& vecNumbers, QVariantList& values) const;

    /// "column" where the choice of the index is the database's, an expression that no index serves
    /// otherwise.
    QString Unindexed(const QString& sColumn) const;

private:
    void Open();
    void Close();
    void CheckOpen() const;
    [[noreturn]] void Fail(const QSqlQuery& query, const QString& sSql);

    DatabaseAddress m_address;
    bool m_bPostgres;
    bool m_bLost = false;
    QString m_sConnection;
    QSqlDatabase m_database;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
};

/// A transaction that is rolled back unless it was committed.
class Transaction
{
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& m_database;
    bool m_bOpen = true;
};

/// A text as a statement's value; an empty one is an empty text and not NULL.
QVariant TextValue(const std::string& sText);

} // namespace Platform
