// The store's schema as a list of steps. A new table or column is a new step appended to
// the list in Migrations.cpp; a step that has run is never edited.
#pragma once

class Database;

// Runs every step above the stored version, each in its own transaction.
void MigrateSchema(Database& db);

// The version the store is at (0 for a new file).
int SchemaVersion(Database& db);

// The version after the last step.
int LatestSchemaVersion();
