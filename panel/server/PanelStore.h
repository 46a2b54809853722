#pragma once
// The server's storage through Qt SQL: participants with their password
// hashes and teacher flags, panels with their column titles, the members of
// each panel with their row of values, and the participants' files. SQLite
// in a file by default, PostgreSQL for several servers on one database.
// Every text in and out is cp1251; the database holds UTF-8.
// A row is written by one statement, so two servers writing at once never
// lose or mix a row.
#include "PanelProtocol.h"

#include <QByteArray>
#include <QString>

#include <QSqlQuery>
#include <QVariant>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TStoreOptions {
    QString SqliteFile; // used when Postgres is empty
    QString Postgres;   // "host=... port=... dbname=... user=... password=..."
};

struct TStoredUser {
    std::string Hash;
    bool Teacher = false;
};

struct TNewMember {
    std::string Key, Name, Hash;
    bool Teacher = false;
};

class TPanelStore final {
public:
    TPanelStore();
    ~TPanelStore();
    TPanelStore(const TPanelStore&) = delete;
    TPanelStore& operator=(const TPanelStore&) = delete;

    // Opens the database and makes its tables. The error is UTF-8 Russian.
    bool Open(const TStoreOptions& options, std::string& error);
    // The storage error of the last call, empty when it went well; for the
    // server's log (it never holds a password).
    const std::string& LastError() const { return Error; }

    std::optional<TStoredUser> User(const std::string& key);
    // Everyone in a panel that `key` belongs to, in list order.
    std::optional<std::vector<panel::TParticipant>> Participants(const std::string& key);
    // Column titles of a panel that `key` belongs to.
    std::optional<std::vector<std::string>> Titles(const std::string& panelName, const std::string& key);
    bool IsMember(const std::string& panelName, const std::string& key);
    // The stored row ("v1|v2|") of a member, for a reader in the same panel.
    std::optional<std::string> Row(const std::string& panelName, const std::string& reader,
                                   const std::string& key);
    bool StoreRow(const std::string& panelName, const std::string& key, const std::string& row);
    // nullopt when the owner has no such file (or on a storage error).
    std::optional<QByteArray> File(const std::string& owner, const std::string& name);
    bool StoreFile(const std::string& owner, const std::string& name, const QByteArray& data);

    // Creates the panel or replaces its titles, adds or updates the
    // participants and makes them members; rows already stored are kept.
    bool CreatePanel(const std::string& panelName, const std::optional<std::vector<std::string>>& titles,
                     const std::vector<TNewMember>& members);

private:
    bool Exec(QSqlQuery& q);
    // Runs a statement prepared on first use and kept; nullptr on an error.
    QSqlQuery* Run(const char* sql, std::initializer_list<QVariant> values);
    std::map<const char*, std::unique_ptr<QSqlQuery>> Prepared;
    bool MakeTables();
    QString Connection;
    bool Postgres = false;
    std::string Error;
};
