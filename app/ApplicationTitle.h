#pragma once

#include <QString>

// The application title, as the toolkit derives it from the program file's
// name: the name after the last path separator, cut at its first ".", the
// first character kept and every later one in lower case.
QString applicationTitleFromProgramFile(const QString &programFile);
