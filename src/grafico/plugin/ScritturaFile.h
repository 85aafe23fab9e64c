// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file written whole or not at all. The bytes are made in memory first;
// they go to a new file beside the old one, each write and the last flush
// checked, and only a file written to its last byte takes the old one's name
// (QSaveFile). Whatever fails, a full disk among the rest, the old file stays
// byte for byte. A file with several names (hard links) gets a new file
// under the name chosen; its other names keep the old bytes.

#include <QByteArray>
#include <QString>

/// Writes the bytes as the file of that path. Empty when written; else why
/// not, a short phrase for the user.
QString ScriviInteramente(const QString& percorso, const QByteArray& contenuto);
