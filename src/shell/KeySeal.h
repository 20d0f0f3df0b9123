// Seals the remembered developer key for the user settings file: ChaCha20-Poly1305 under a
// random per-user key kept in a file of mode 0600 in the user's data folder. GUI-free.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// $XDG_DATA_HOME/workbench/seal.key, else ~/.local/share/workbench/seal.key.
std::filesystem::path DefaultSealKeyPath();

// The sealed text of the key (printable, one line), creating the per-user key file when it
// does not exist yet; nothing when no key file can be read or made.
std::optional<std::string> SealKey(std::string_view plain, const std::filesystem::path& keyFile);

// The key back from its sealed text; nothing when the text is not one of ours, was changed,
// or was sealed under another per-user key. Never creates the key file.
std::optional<std::string> UnsealKey(std::string_view sealed, const std::filesystem::path& keyFile);
