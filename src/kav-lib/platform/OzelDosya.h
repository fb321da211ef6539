#pragma once

#include <QString>

// Files and folders that hold the user's data (the database, the key-value store with its
// token, the error logs): readable by the user only where the system has such permissions.
namespace OzelDosya {

// Makes the folder and any missing parent; the folders it makes are owner-only (0700).
bool klasorHazirla(const QString &yol);

// Creates the file empty when missing, then makes it owner-only (0600). An existing
// file's content is left as it is.
bool dosyaHazirla(const QString &yol);

// Makes an existing file owner-only.
bool kisitla(const QString &yol);

} // namespace OzelDosya
