#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace karvelo {

// The program's database: one SQLCipher file protected by the database password (a
// build setting), reached through one connection that lives to the end of the run.
//
// The connection has a name (the main window's is "podatki"); the window that opens it
// hands it to the windows that use it. It connects by itself at the first statement and
// then stays connected; connecting only ever opens an existing file, it never creates
// one (createFile() does that, once, for a new file). A wrong password or a file that
// is not a database shows at the first statement that reads it.
//
// Every failure of the engine is thrown as karvelo::DbError with the engine's message.
// Nothing is ever retried, repaired, recreated or deleted.
class Database
{
public:
    // The file is created and opened with the program's password, the build setting
    // KARVELO_DB_PASSWORD; the second form takes another one (tests use it).
    explicit Database(const QString &name);
    Database(const QString &name, const QByteArray &key);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString name() const { return m_name; }

    // The file the connection uses. Set before the first statement; a connected
    // database keeps its file (DbError).
    void setFileName(const QString &fileName);
    QString fileName() const { return m_fileName; }
    bool isConnected() const { return m_db != nullptr; }

    // Creates a new, empty database file under fileName() with the password and
    // connects to it. DbError when the file exists already or cannot be created.
    void createFile();

    // Ends the connection; the next statement connects again. Every statement on it must
    // be gone.
    void disconnect();

    // The engine's handle, connecting to the existing file first when not yet connected.
    sqlite3 *handle();

    // The id the store gave the row of the last insert on this connection.
    qint64 lastInsertId();

private:
    void connect(int openFlags);

    QString m_name;
    QByteArray m_key;
    QString m_fileName;
    sqlite3 *m_db = nullptr;
};

// One statement on a database, with named parameters (":ime", ":s", ":id", ...). Every
// parameter must be bound before the statement runs; values travel only as bound
// parameters, never pasted into the statement text.
//
// A statement either executes without a result (execute()) or opens a query (open()).
// An open query stands on its first row, or at the end when it returned none; next()
// moves on. Reading a column while no row is current gives 0 or an empty text; it is no
// error. Rows come in the engine's stored order unless the query names an order (for
// the program's tables that is ascending id, the order of creation).
//
// Text is bound and read as Windows-1250 (common/Cp1250.h): a character the code page
// lacks becomes "?", and bindText() cuts the text to maxBytes single-byte characters.
// The statement is finalized (its query closed) when the object goes away; it must go
// before its database does. Everything runs on the user-interface thread.
class Statement
{
public:
    Statement(Database &database, const char *sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bindInteger(const char *parameter, qint64 value);
    Statement &bindText(const char *parameter, const QString &text, qsizetype maxBytes = -1);
    // Text already in the code page, bound as it is.
    Statement &bindBytes(const char *parameter, const QByteArray &bytes);
    // The same for the parameter at that place in the statement, counted from 1: a
    // statement of many parameters finds a name only by comparing it with each of them.
    Statement &bindBytes(int position, const QByteArray &bytes);

    // Runs a statement that returns no rows (CREATE, INSERT, UPDATE, DELETE).
    void execute();

    // Runs a query and stands on its first row.
    void open();
    bool eof() const { return !m_onRow; }
    void next();

    // How many rows the open query returns in all; the current row stays current.
    int rowCount();

    // The named column of the current row; 0 or "" when there is none.
    qint64 integer(const char *column) const;
    QString text(const char *column) const;
    // The column's text as stored, in the code page.
    QByteArray bytes(const char *column) const;

private:
    [[noreturn]] void fail() const;
    void checkAllBound() const;
    void start();
    bool step();
    int columnIndex(const char *column) const;

    Database &m_database;
    sqlite3_stmt *m_stmt = nullptr;
    std::vector<bool> m_bound;
    QHash<QByteArray, int> m_columns;
    bool m_onRow = false;
    int m_position = 0;  // index of the current row in the result
    int m_rowCount = -1; // counted on demand
};

// One transaction on a database, the store's only way to run one: begun when made, kept
// by commit(), rolled back when it goes without one (a statement that threw on the way, a
// commit that failed, or work given up, as a cancelled import). Its statements must be
// gone before it goes.
class Transaction
{
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_database;
    bool m_open = true;
};

} // namespace karvelo
