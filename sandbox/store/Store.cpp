/*
 * Opens the store. PrepareFolder runs before the Database member is built; it creates the folder
 * if needed and names the file. The constructor then restricts the file's permissions and migrates
 * the schema.
 */
#include "Store.h"

#include "Migrations.h"

#include <sys/stat.h>

std::filesystem::path Store::PrepareFolder(const std::filesystem::path& dataDir) {
    std::error_code error;
    if (!std::filesystem::exists(dataDir, error)) {
        std::filesystem::create_directories(dataDir, error);
        if (error) {
            throw StoreError("cannot create " + dataDir.string() + ": " + error.message());
        }
        // The store holds login keys.
        ::chmod(dataDir.c_str(), 0700);
    }
    return dataDir / "sandbox.db";
}

Store::Store(const std::filesystem::path& dataDir) : db_(PrepareFolder(dataDir)) {
    ::chmod((dataDir / "sandbox.db").c_str(), 0600);
    MigrateSchema(db_);
}
