#pragma once

#include "db/db.h"

#include <functional>
#include <vector>

namespace kx::db
{

// Reads and writes of a batch job by the thousand rows: a few hundred keys or rows go in one statement
// rather than one statement each, since a server answers each statement over the network. Failures are
// Statement's (and insertMany's).

// Keys of one field that the job compares as the engine does (whole numbers): sql holds "%1" where the
// list of marks goes, as in "SELECT * FROM Inventory WHERE Item_Number IN (%1)", one mark a key. A key
// given twice is read once. Each row is handed over as the statements give it. fixed: the values of
// "?" marks that stand before the list, the same in every statement.
void forEachRowIn(Database& db, const QString& sql, const std::vector<QVariant>& keys,
                  const std::function<void(const Row& row)>& each, const QVariantList& fixed = {});

// Keys of several fields, or texts that only the engine matches as it compares them (without regard to
// case): sql holds "%1" where a table of the keys stands, as in "SELECT k.column1, x.Item_Number FROM
// %1 AS k JOIN Inventory_Xref x ON x.Vendor = k.column2 AND x.Vendor_Item = k.column3": its column1 is
// the key's place in keys (from 0), column2 on the key's values in order. The first column selected
// must be k.column1: each row is handed over with the place of its key. The table's own column stands
// left of "=", so that its comparison (its letter case) is the one made. Every key holds as many values,
// each column of one type throughout (that of the first key's); a key holding Null finds nothing.
void forEachRowOfKeys(Database& db, const QString& sql, const std::vector<QVariantList>& keys,
                      const std::function<void(std::size_t place, const Row& row)>& each);

// Fields of rows found by the values of several key fields (a posted invoice by its customer, date and
// number): each of rows holds the keys' values, then the fields' values, in order. condition, when not
// empty, further limits the rows changed: SQL over the table's own fields whose "?" marks take fixed's
// values in order, the same for every row. On a server a few hundred rows go to a statement; SQLite
// takes a prepared statement a row faster. A key holding Null, or one no row has, changes nothing; of a
// key given twice the last row counts; keys are told apart as the table compares them (texts without
// regard to case). Each value is typed by its field. Returns the table's rows changed.
int updateRowsOfKeys(Database& db, const QString& table, const QStringList& keyFields,
                     const QStringList& fields, const std::vector<QVariantList>& rows,
                     const QString& condition = {}, const QVariantList& fixed = {});

// The same for a table of a side database written with a job of db (Database::sideUpdate): on a
// server into its schema, a few hundred rows to a statement, inside the job's transaction; on SQLite a
// sideUpdate a row, which waits in the outbox until the job has committed. On a server each value is
// typed by the side table's field, as updateRowsOfKeys types them.
void sideUpdateRowsOfKeys(Database& db, const QString& sidePath, const QString& table,
                          const QStringList& keyFields, const QStringList& fields,
                          const std::vector<QVariantList>& rows);

// A batch that sets every row of a table: rest, an UPDATE of table giving its rows a value of their
// own (the stock of every item 0), ends its WHERE with its condition in parentheses and "%1", where a
// further condition may go ("... WHERE (a OR b)%1"); rows, as Database::updateMany takes them (the key
// of keyField, then the fields' values), then set the rows they name. The table ends as rest run over
// every row and the rows set after it would leave it, so rest may set only fields among fields. On
// SQLite it is run so; on a server the rows are set first and rest then leaves out the rows they name,
// so that each row is written once: a row written twice in one transaction finds no room left beside
// it and goes whole to another page, with a new entry in each of the table's indexes. rest holds no
// marks of its own; on a server it takes one round trip either way.
void updateManyOverRest(Database& db, const QString& rest, const QString& table, const QString& keyField,
                        const QStringList& fields, const std::vector<QVariantList>& rows);

// Rows for a table, each naming the fields it sets (the others take their defaults): the rows that name
// the same fields go in together (Database::insertMany: on a server a copy), in the order first named.
void insertRows(Database& db, const QString& table, const std::vector<Row>& rows);

} // namespace kx::db
