#pragma once
// The game's one SQLite file: the object store's tables and the key-value
// table live side by side in it, each user with a connection of its own.
#include <filesystem>
#include <memory>

namespace kst {

class SqliteDb;

// The layout version written to PRAGMA user_version.
inline constexpr int kStoreLayout = 5;

// Opens the file (making its folder), switches it to WAL and brings it to the
// current layout. Earlier layouts only lacked tables; a newer one is refused,
// as this game cannot know it. Throws kst::Error when the file cannot be used.
std::unique_ptr<SqliteDb> openStoreFile(const std::filesystem::path& file);

}  // namespace kst
