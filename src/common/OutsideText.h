#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Text that comes from outside the program (files a user picks, downloads, files of older editions): UTF-8 with
// or without byte-order mark, else Latin-1 (older editions wrote the ANSI code page). Every reader of such text
// decodes and splits it here, so all of them agree on what a line is.

// The bytes as text, the byte-order mark dropped.
QString DecodeOutsideText(const QByteArray& bytes);
// The lines of a text: a leading byte-order mark dropped; CR LF, CR and LF each end a line; a line end at the
// very end adds no empty line. Lines keep their blanks.
QStringList OutsideTextLines(const QString& text);

// A whole file, decoded. False, and the error's text, when it cannot be read.
bool ReadOutsideText(const QString& file, QString& text, QString& error);
// A whole file's lines.
bool ReadOutsideLines(const QString& file, QStringList& lines, QString& error);
