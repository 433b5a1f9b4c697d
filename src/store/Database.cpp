// sqlite3_key() is only declared for builds with the codec.
#define SQLITE_HAS_CODEC 1

#include "store/Database.h"

#include "common/Cp1250.h"
#include "common/KarveloError.h"
#include "store/DbPassword.h"

#include <QFile>

#include <sqlite3.h>

#include <utility>

namespace karvelo {
namespace {

QString engineMessage(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

// ---- Database ----

// The program's password reaches only the engine: it is never shown, logged or written.
Database::Database(const QString &name)
    : Database(name, QByteArray(kDbPassword))
{
}

Database::Database(const QString &name, const QByteArray &key)
    : m_name(name)
    , m_key(key)
{
}

Database::~Database()
{
    sqlite3_close_v2(m_db);
}

void Database::setFileName(const QString &fileName)
{
    if (m_db && fileName != m_fileName)
        throw DbError(QStringLiteral("Cannot change the file of a connected database"));
    m_fileName = fileName;
}

void Database::createFile()
{
    if (m_db)
        throw DbError(QStringLiteral("Database is already connected"));
    if (QFile::exists(m_fileName))
        throw DbError(QStringLiteral("Database file already exists"));
    connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Database::disconnect()
{
    sqlite3_close_v2(std::exchange(m_db, nullptr));
}

sqlite3 *Database::handle()
{
    if (!m_db)
        connect(SQLITE_OPEN_READWRITE);
    return m_db;
}

qint64 Database::lastInsertId()
{
    return sqlite3_last_insert_rowid(handle());
}

// Opening without SQLITE_OPEN_CREATE fails on a missing file instead of making an empty
// one. The key only takes effect when the file is first read.
void Database::connect(int openFlags)
{
    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(m_fileName);
    int rc = sqlite3_open_v2(path.constData(), &db, openFlags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_key(db, m_key.constData(), int(m_key.size()));
    if (rc != SQLITE_OK) {
        const QString message = db ? engineMessage(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DbError(message);
    }
    m_db = db;
}

// ---- Statement ----

Statement::Statement(Database &database, const char *sql)
    : m_database(database)
{
    sqlite3 *db = m_database.handle();
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        const QString message = engineMessage(db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError(message);
    }
    m_bound.assign(size_t(sqlite3_bind_parameter_count(m_stmt)), false);
    const int columns = sqlite3_column_count(m_stmt);
    for (int i = 0; i < columns; ++i)
        m_columns.insert(QByteArray(sqlite3_column_name(m_stmt, i)).toLower(), i);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::fail() const
{
    throw DbError(engineMessage(sqlite3_db_handle(m_stmt)));
}

static int parameterIndex(sqlite3_stmt *stmt, const char *parameter)
{
    const int index = sqlite3_bind_parameter_index(stmt, parameter);
    if (index == 0)
        throw DbError(QStringLiteral("No parameter %1 in the statement").arg(QLatin1String(parameter)));
    return index;
}

Statement &Statement::bindInteger(const char *parameter, qint64 value)
{
    const int index = parameterIndex(m_stmt, parameter);
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        fail();
    m_bound[size_t(index - 1)] = true;
    return *this;
}

Statement &Statement::bindText(const char *parameter, const QString &text, qsizetype maxBytes)
{
    return bindBytes(parameter, toAnsi(text, maxBytes));
}

Statement &Statement::bindBytes(const char *parameter, const QByteArray &bytes)
{
    return bindBytes(parameterIndex(m_stmt, parameter), bytes);
}

Statement &Statement::bindBytes(int index, const QByteArray &bytes)
{
    if (index < 1 || size_t(index) > m_bound.size())
        throw DbError(QStringLiteral("No parameter %1 in the statement").arg(index));
    // An empty text is bound as an empty text, not as NULL.
    if (sqlite3_bind_text(m_stmt, index, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        fail();
    m_bound[size_t(index - 1)] = true;
    return *this;
}

void Statement::checkAllBound() const
{
    for (size_t i = 0; i < m_bound.size(); ++i) {
        if (!m_bound[i])
            throw DbError(QStringLiteral("Parameter %1 is not bound")
                              .arg(QLatin1String(sqlite3_bind_parameter_name(m_stmt, int(i + 1)))));
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail();
}

void Statement::start()
{
    checkAllBound();
    sqlite3_reset(m_stmt);
    m_onRow = false;
    m_position = 0;
    m_rowCount = -1;
}

void Statement::execute()
{
    start();
    while (step()) {}
    sqlite3_reset(m_stmt);
}

void Statement::open()
{
    start();
    m_onRow = step();
}

void Statement::next()
{
    if (!m_onRow)
        return;
    m_onRow = step();
    ++m_position;
}

// The engine learns the number of rows only by stepping through them: count on a
// second pass and come back to the current row.
int Statement::rowCount()
{
    if (m_rowCount >= 0)
        return m_rowCount;
    if (!m_onRow) {
        m_rowCount = m_position;
        return m_rowCount;
    }
    sqlite3_reset(m_stmt);
    int count = 0;
    while (step())
        ++count;
    sqlite3_reset(m_stmt);
    for (int i = 0; i <= m_position; ++i)
        step();
    m_rowCount = count;
    return m_rowCount;
}

int Statement::columnIndex(const char *column) const
{
    const auto found = m_columns.constFind(QByteArray(column).toLower());
    if (found == m_columns.constEnd())
        throw DbError(QStringLiteral("no such column: %1").arg(QLatin1String(column)));
    return *found;
}

qint64 Statement::integer(const char *column) const
{
    const int index = columnIndex(column);
    return m_onRow ? sqlite3_column_int64(m_stmt, index) : 0;
}

QString Statement::text(const char *column) const
{
    return fromAnsi(bytes(column));
}

QByteArray Statement::bytes(const char *column) const
{
    const int index = columnIndex(column);
    if (!m_onRow)
        return QByteArray();
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_stmt, index));
    return QByteArray(bytes, sqlite3_column_bytes(m_stmt, index));
}

Transaction::Transaction(Database &database)
    : m_database(database)
{
    Statement(m_database, "BEGIN TRANSACTION").execute();
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        Statement(m_database, "ROLLBACK TRANSACTION").execute();
    } catch (const DbError &) {
        // The engine may have ended the transaction itself; the first failure counts.
    }
}

void Transaction::commit()
{
    Statement(m_database, "COMMIT TRANSACTION").execute();
    m_open = false;
}

} // namespace karvelo
