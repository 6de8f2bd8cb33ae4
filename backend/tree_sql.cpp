/*
 * Holds one constant table of SQL texts per engine and hands out the one that fits the open
 * database. The entries are positional: they follow the member order of TreeSql, so a statement
 * added, removed or moved has to change at the same place in the struct and in both tables, or a
 * text ends up under another member's name and still compiles. Parameter numbers are a shared
 * contract as well, since the tree code binds by number. In an equality query by number or text,
 * ?3 is the rank, ?4 the limit and ?5 the value on both engines.
 */
#include "backend/tree_sql.h"

namespace zv::backend::core {

namespace {
// SQLite's LIMIT -1 means no limit; PostgreSQL refuses a negative limit and takes NULL instead.
constexpr TreeSql kSqlite{
    1,
    "SELECT parent, key, rank, val FROM nodes",
    "SELECT key, rank, val FROM nodes WHERE parent=?1",
    "SELECT parent, key, rank, val FROM nodes WHERE parent>=?1 AND parent<?2",
    "SELECT rank, val FROM nodes WHERE parent=?1 AND key=?2",
    "UPDATE nodes SET rank=?3, val=?4 WHERE parent=?1 AND key=?2",
    "UPDATE nodes SET rank=?3, val=NULL WHERE parent=?1 AND key=?2",
    // An inner node another instance made meanwhile (two players' first writes) is the same node.
    "INSERT INTO nodes(parent, key, grand, rank, val) VALUES(?1, ?2, ?3, ?4, NULL) ON CONFLICT(parent, key) DO NOTHING",
    "INSERT INTO nodes(parent, key, grand, rank, val) VALUES(?1, ?2, ?3, ?4, ?5)",
    // The children having the ordering child, from the top of the index: the leaderboard walk.
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 ORDER BY rank DESC, val DESC, parent DESC LIMIT ?3",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 AND val=?5 ORDER BY parent DESC LIMIT ?4",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 AND val=?5 ORDER BY parent DESC LIMIT ?4",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 ORDER BY parent DESC LIMIT ?4",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 ORDER BY rank, val, parent",
    "SELECT c.key FROM nodes c WHERE c.parent=?1 AND NOT EXISTS "
    "(SELECT 1 FROM nodes g WHERE g.parent=?2 || c.key AND g.key=?3) ORDER BY c.key DESC LIMIT ?4",
    "SELECT rank, val FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 ORDER BY val DESC LIMIT 1",
    "SELECT count(*) FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 AND val=?4",
    "UPDATE nodes SET val = max(?4, min(?5, val + ?3)) "
    "WHERE parent=?1 AND key=?2 AND rank=?6 AND typeof(val)='integer' RETURNING val",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 AND substr(val, 1, length(?4)) = ?4 "
    "ORDER BY val, parent LIMIT ?5",
};

// A leaf's value is split over num and txt, and the column it does not use holds a filler, 0 or
// the empty text. The equality statements test the filler too, so number, text and boolean each
// need their own form here, while SQLite's number and text forms are the same. NULLIF(?4, -1)
// turns the caller's "no limit" into NULL: -1 becomes NULL and 100 stays 100. topChildren takes
// its limit unchanged, because TreeStore::query() runs it only with a limit of 0 or more.
constexpr TreeSql kPostgres{
    2,
    "SELECT parent, key, rank, num, txt FROM nodes",
    "SELECT key, rank, num, txt FROM nodes WHERE parent=?1",
    "SELECT parent, key, rank, num, txt FROM nodes WHERE parent>=?1 AND parent<?2",
    "SELECT rank, num, txt FROM nodes WHERE parent=?1 AND key=?2",
    "UPDATE nodes SET rank=?3, num=?4, txt=?5 WHERE parent=?1 AND key=?2",
    "UPDATE nodes SET rank=?3, num=0, txt='' WHERE parent=?1 AND key=?2",
    "INSERT INTO nodes(parent, key, grand, rank, num, txt) VALUES(?1, ?2, ?3, ?4, 0, '') "
    "ON CONFLICT(parent, key) DO NOTHING",
    "INSERT INTO nodes(parent, key, grand, rank, num, txt) VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 ORDER BY rank DESC, num DESC, txt DESC, parent DESC LIMIT ?3",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 AND num=?5 AND txt='' "
    "ORDER BY parent DESC LIMIT NULLIF(?4, -1)",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 AND num=0 AND txt=?5 "
    "ORDER BY parent DESC LIMIT NULLIF(?4, -1)",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 AND num=0 AND txt='' "
    "ORDER BY parent DESC LIMIT NULLIF(?4, -1)",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 ORDER BY rank, num, txt, parent",
    "SELECT c.key FROM nodes c WHERE c.parent=?1 AND NOT EXISTS "
    "(SELECT 1 FROM nodes g WHERE g.parent=?2 || c.key AND g.key=?3) ORDER BY c.key DESC LIMIT NULLIF(?4, -1)",
    "SELECT rank, num, txt FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 ORDER BY num DESC LIMIT 1",
    "SELECT count(*) FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 AND num=0 AND txt=?4",
    // A whole number is kept with scale 0 ("42"); a real keeps its fraction's ("42.0").
    "UPDATE nodes SET num = GREATEST(?4::numeric, LEAST(?5::numeric, num + ?3::numeric)) "
    "WHERE parent=?1 AND key=?2 AND rank=?6 AND scale(num)=0 RETURNING num",
    "SELECT parent FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3 AND num=0 AND starts_with(txt, ?4) "
    "ORDER BY txt, parent LIMIT ?5",
};
}  // namespace

// Both tables are constants that live as long as the program, so the reference may be kept. Every
// engine other than Postgres gets the SQLite table.
const TreeSql& treeSqlFor(Engine engine) { return engine == Engine::Postgres ? kPostgres : kSqlite; }

}  // namespace zv::backend::core
